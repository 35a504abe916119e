#pragma once
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "app/options.h"
#include "app/script_runner.h"
#include "engine/core/frame_pacer.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/backend.h"
#include "engine/platform/platform.h"

namespace app {

// One run of the program: options, window or headless back end, the scene and its scripted
// input. `run` drives it to the end; a test can drive it frame by frame.
class Session {
 public:
  Session(int argc, char** argv);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Set when the session could not start: the exit status to return at once.
  std::optional<int> failed() const { return failed_; }
  // One displayed frame: the events, then the game steps due, the last one drawn. In a window
  // the steps follow real time (fixed 1/60 s steps, as many as have passed); headless, every
  // frame is one step. False when the run is over.
  bool frame();
  // Paces the frames by this clock (seconds) from now on, as a window does by the real clock.
  void paceBy(std::function<double()> displayClock);
  // Screenshot and dump of the end, then the back end closes. Returns the exit status.
  int finish();

  engine::Scene& scene() { return *scene_; }
  // The scripted input; a session without a script gets an empty one on first use.
  ScriptRunner& script();
  // Game steps run so far.
  long frameNumber() const { return frame_; }

 private:
  // One game step; false, without stepping, once the run is over.
  bool step(bool draw);
  // Draws the scene as it stands, without a step.
  void redraw();
  // Starts opening the window's sound device.
  void openAudio();
  // The sound device, once it has opened beside the first frames (or at once, with `wait`).
  void takeOpenedAudio(bool wait = false);

  Options opt_;
  std::optional<int> failed_;
  std::optional<ScriptRunner> script_;
  std::unique_ptr<engine::Platform> platform_;
  std::unique_ptr<engine::Scene> scene_;
  bool audioAsked_ = false;
  std::future<engine::OpenedAudio> audioOpening_;
  engine::Backend backend_ = engine::Backend::None;
  std::function<double()> displayClock_;  // unset: one step a frame
  engine::FramePacer pacer_;
  long frame_ = 0;
  long frameLimit_ = -1;
  bool quitSent_ = false;
  bool finished_ = false;
};

// The whole program. Returns the exit status.
int run(int argc, char** argv);

}  // namespace app
