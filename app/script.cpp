/*
 * Reads an input script into a list of commands, one a line, and checks every argument before
 * anything runs. Each line is cut at its comment, its first word picks the kind, and the small
 * readers take the arguments from the same stream, so their order matters. The first bad line ends
 * the parse.
 */
#include "app/script.h"

#include <cfloat>
#include <cmath>
#include <sstream>

#include "engine/platform/platform.h"

namespace app {
namespace {

// The whole word must be a number: "12abc" stops after 2 of 5 characters and is refused. Infinity
// and NaN do parse but fail the finite test, and the exceptions of stod for no number or one out
// of range become false.
bool readNumber(std::istringstream& in, double& out) {
  std::string word;
  if (!(in >> word)) return false;
  try {
    size_t used = 0;
    out = std::stod(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// Far beyond any run, and well inside a long.
constexpr double kMostFrames = 1e9;

bool nothingMore(std::istringstream& in) {
  std::string rest;
  return !(in >> rest);
}

}  // namespace

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, const std::string& file,
                                                      std::string& error) {
  using K = ScriptCommand::Kind;
  std::vector<ScriptCommand> out;
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    error = file + ":" + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(lines, raw)) {
    ++lineNo;
    // The cut is made at any '#', so a file name in a script cannot contain one.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream in(raw);
    std::string word;
    // Blank and comment lines are skipped but already counted, so messages match the file's own
    // line numbers.
    if (!(in >> word)) continue;
    ScriptCommand c;
    c.line = lineNo;
    if (word == "frames" || word == "wait") {
      c.kind = word == "frames" ? K::Frames : K::Wait;
      if (!readNumber(in, c.number) || c.number < 0) return fail(word + " needs a number of 0 or more");
      // Only frames must be whole: "wait 2.5" is fine, "frames 2.5" is not. The upper bound keeps
      // the later cast to long in range.
      if (c.kind == K::Frames && (c.number != std::floor(c.number) || c.number > kMostFrames)) {
        return fail("frames needs a whole number from 0 to " + std::to_string(static_cast<long>(kMostFrames)));
      }
    } else if (word == "down" || word == "move" || word == "up" || word == "tap") {
      c.kind = word == "down" ? K::Down : word == "move" ? K::Move : word == "up" ? K::Up : K::Tap;
      double x, y;
      if (!readNumber(in, x) || !readNumber(in, y)) return fail(word + " needs two numbers, X Y");
      // Converting a double beyond the float range is undefined, so it is refused before the
      // casts.
      if (std::fabs(x) > FLT_MAX || std::fabs(y) > FLT_MAX) return fail(word + " needs a point that fits a float");
      c.x = static_cast<float>(x);
      c.y = static_cast<float>(y);
    } else if (word == "key" || word == "screenshot" || word == "dump") {
      c.kind = word == "key" ? K::Key : word == "screenshot" ? K::Screenshot : K::Dump;
      // The text is a single word. In "dump my file.json" the rest is left over, and the check
      // after the branches refuses it.
      if (!(in >> c.text)) return fail(word + " needs " + (word == "key" ? "a key name" : "a file"));
      if (c.kind == K::Key && !engine::isKeyName(c.text)) {
        return fail("unknown key '" + c.text + "' (key names as the window gives them: Escape, M, Space...)");
      }
    } else if (word == "quit") {
      c.kind = K::Quit;
    } else if (word == "settle") {
      c.kind = K::Settle;
    } else {
      return fail("unknown command '" + word + "'");
    }
    if (!nothingMore(in)) return fail("unexpected words after '" + word + "'");
    out.push_back(std::move(c));
  }
  // A script without commands gives an empty list, not nullopt.
  return out;
}

}  // namespace app
