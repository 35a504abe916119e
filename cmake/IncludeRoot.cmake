# pelorinta_include_root(VAR NAME FOLDER...) makes the folder include-roots/NAME in the build
# tree, holding symbolic
# links to just the named source folders (relative to the source root, e.g. engine or
# game/display) and sets VAR to it. A target whose only include root it is can include from
# those folders and from no other, so an include that reaches elsewhere fails to build.
function(pelorinta_include_root var name)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${name}")
  foreach(folder IN LISTS ARGN)
    # A folder below another named one is reached through that one's link.
    set(covered FALSE)
    foreach(other IN LISTS ARGN)
      string(FIND "${folder}/" "${other}/" at)
      if(at EQUAL 0 AND NOT other STREQUAL folder)
        set(covered TRUE)
      endif()
    endforeach()
    if(covered)
      continue()
    endif()
    set(link "${root}/${folder}")
    if(NOT IS_SYMLINK "${link}" AND NOT EXISTS "${link}")
      get_filename_component(parent "${link}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC)
    endif()
  endforeach()
  set(${var} "${root}" PARENT_SCOPE)
endfunction()
