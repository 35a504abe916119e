#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// One line of an input script. Points are design units of the screen as shown.
struct ScriptCommand {
  enum class Kind { Frames, Wait, Settle, Down, Move, Up, Tap, Key, Screenshot, Dump, Quit } kind = Kind::Quit;
  double number = 0;  // frames or seconds
  float x = 0, y = 0;
  std::string text;   // key name or file
  int line = 0;
};

// Parses a whole script; on the first bad line returns nullopt with `error` naming the file,
// the line and what is wrong.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, const std::string& file,
                                                      std::string& error);

}  // namespace app
