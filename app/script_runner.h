#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/core/scene.h"

namespace app {

// Plays a script against a running scene, one frame at a time.
class ScriptRunner {
 public:
  explicit ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
  // Called before each frame: carries out the commands due now and queues their input.
  // Returns false once the script asks to quit.
  bool beforeFrame(engine::Scene& scene);
  // More commands after the last one, for input decided while the run goes on.
  void append(const std::vector<ScriptCommand>& more) { commands_.insert(commands_.end(), more.begin(), more.end()); }
  bool finished() const { return next_ >= commands_.size() && pending_ == Pending::None; }
  // Files the script asked for that could not be written.
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  enum class Pending { None, Frames, Until, TapUp, Settle };
  void pushPointer(engine::Scene& scene, int action, float x, float y);
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  Pending pending_ = Pending::None;
  long framesLeft_ = 0;
  double until_ = 0;
  std::chrono::steady_clock::time_point settleEnd_;
  float tapX_ = 0, tapY_ = 0;
  std::vector<std::string> failures_;
};

// The pixel of the screen where a design point (480 x 800 units of the screen as shown) lies.
engine::Vec2 designToScreen(engine::Scene& scene, float x, float y);

// Writes the dump as JSON; false if the file cannot be written.
bool writeDump(engine::Scene& scene, const std::string& file);

}  // namespace app
