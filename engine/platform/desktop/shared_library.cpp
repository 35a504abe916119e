#include "engine/platform/desktop/shared_library.h"

#include <dlfcn.h>

namespace engine {

std::unique_ptr<SharedLibrary> SharedLibrary::open(const std::string& name, std::string& error) {
  // Never unloaded: the libraries behind a sound or network stack keep threads and handlers of
  // their own that do not survive it.
  void* handle = ::dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    const char* why = ::dlerror();  // names the library
    error = std::string("cannot load ") + (why ? why : name.c_str());
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, name));
}

SharedLibrary::~SharedLibrary() { ::dlclose(handle_); }

void* SharedLibrary::find(const char* symbol, std::string& error) const {
  ::dlerror();
  void* address = ::dlsym(handle_, symbol);
  if (!address) error = name_ + " has no " + symbol;
  return address;
}

}  // namespace engine
