#include "app/session.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>

#include "app/options.h"
#include "app/script_runner.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/workers.h"
#include "engine/net/web_request.h"
#include "engine/platform/backend.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/render/draw.h"
#include "engine/render/render_target.h"
#include "engine/storage/store.h"
#include "game/effects/Effect_Settings.h"
#include "game/services/BuiltInCompanion.h"
#include "game/services/GameData.h"
#include "game/ui/GameControl.h"
#include "game/shell/GameScene.h"
#include "game/ui/LevelPage.h"
#include "game/ui/PageArt.h"

namespace app {
namespace {

std::optional<std::vector<ScriptCommand>> loadScript(const std::string& file) {
  auto text = engine::files::readFile(file);
  if (!text) {
    std::fprintf(stderr, "pelorinta: cannot read script %s\n", file.c_str());
    return std::nullopt;
  }
  std::string error;
  auto commands = parseScript(*text, file, error);
  if (!commands) std::fprintf(stderr, "pelorinta: script %s\n", error.c_str());
  return commands;
}

// Resources beside the executable (an unpacked folder), then an installed game's, found from the
// executable's own prefix (<prefix>/bin -> <prefix>/share/pelorinta) so it runs from any working
// folder, then the build tree's.
void findResources() {
  const std::filesystem::path exe = engine::files::executableDir();
  for (const std::filesystem::path& dir : {exe / "resources", (exe / PELORINTA_INSTALLED_RESOURCES).lexically_normal(),
                                           std::filesystem::path(PELORINTA_BUILD_RESOURCES)}) {
    if (!dir.empty() && std::filesystem::is_directory(dir)) {
      engine::files::setResourceDir(dir);
      return;
    }
  }
}

}  // namespace

Session::Session(int argc, char** argv) {
  if (auto status = parseOptions(argc, argv, opt_)) {
    failed_ = *status;
    return;
  }
  if (!opt_.script.empty()) {
    auto commands = loadScript(opt_.script);
    if (!commands) {
      failed_ = 2;
      return;
    }
    script_.emplace(std::move(*commands));
    // One script, one game, whatever host answers and however fast.
    engine::net::setWaitForEveryRequest(true);
  }

  engine::log::setDebug(opt_.debug);
  game::GameData::IsDebug = opt_.debug;
  if (!opt_.server.empty()) game::GameData::ServerHost = opt_.server;
  if (!opt_.textHost.empty()) game::GameData::TxtServiceHost = opt_.textHost;
  if (!opt_.imageHost.empty()) game::GameData::ImageServiceHost = opt_.imageHost;
  // Headless runs only log what the companion would do.
  game::SetCompanion(std::make_shared<game::BuiltInCompanion>(!opt_.headless));
  if (!opt_.dataDir.empty()) engine::files::setDataDir(opt_.dataDir);
  findResources();
  backend_ = !opt_.headless ? engine::Backend::Window
             : opt_.noRender ? engine::Backend::None
                             : engine::Backend::Offscreen;
  // A window's graphics driver loads, and the title menu's pictures decode, while the saved
  // progress opens and the window comes up.
  engine::WindowStyle style = backend_ == engine::Backend::Window ? engine::windowStyle() : engine::WindowStyle{};
  std::shared_ptr<void> driverAhead;
  if (backend_ == engine::Backend::Window) {
    if (style.beforeWindow) driverAhead = style.beforeWindow();
    engine::decodePicturesBeforeTarget();
    game::WarmTitleMenu();
  }
  engine::setPrefs(engine::openProgressStore());
  // A script replays the same game in a window as headless; only free play in a window draws
  // a fresh seed.
  const bool replay = opt_.headless || script_.has_value();
  const uint32_t seed = opt_.seed ? *opt_.seed : (replay ? 1u : std::random_device{}());
  engine::workers::setFixedArrival(replay);
  engine::random().seed(seed);
  // The decorations draw from their own generator, so they never shift the game's draws.
  game::EffectSettings::random().seed(seed);
  game::EffectSettings::Enabled = !opt_.noEffects;

  std::string error;
  // A window the size of which was given keeps it; the page's canvas has its own size.
  style.fitDisplay = style.fitDisplay && !opt_.windowGiven;
  platform_ = engine::Platform::create(backend_, opt_.windowW, opt_.windowH, "Pelorinta", error, style);
  driverAhead.reset();
  if (!platform_) {
    std::fprintf(stderr, "pelorinta: %s\n", error.c_str());
    failed_ = 1;
    return;
  }
  if (opt_.fullscreen) platform_->setFullscreen(true);
  // --level: the level's scene decodes while the menu comes up before it.
  if (!opt_.level.empty()) game::WarmLevelScene(opt_.level);

  // Game time is fixed steps everywhere, so a script replays the same game in a window as
  // headless; a window runs as many steps as real time brings.
  scene_ = std::make_unique<engine::Scene>(std::make_unique<engine::FixedClock>(pacer_.step()));
  if (backend_ == engine::Backend::Window) {
    const auto start = std::chrono::steady_clock::now();
    paceBy([start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); });
  }
  scene_->setScreenSize(platform_->target().width(), platform_->target().height());
  scene_->setRenderTarget(&platform_->target());
  engine::GameObject controlObj = game::BuildGameScene(*scene_);
  // --level: the menu comes up as always, then the level's page follows at once.
  if (!opt_.level.empty()) {
    scene_->step();
    ++frame_;
    if (auto* control = controlObj.getComponent<game::GameControl>()) {
      game::LevelPage::TmpLevelName = opt_.level;
      control->GoToPage(game::GameControl::MAIN_INDEX, nullptr);
    }
  }
  // Headless runs end with their script, at --frames, or after the first frame.
  frameLimit_ = opt_.frames ? *opt_.frames : (opt_.headless && !script_ ? 1 : -1);
}

Session::~Session() {
  if (!failed_) finish();
}

ScriptRunner& Session::script() {
  if (!script_) script_.emplace(std::vector<ScriptCommand>{});
  return *script_;
}

void Session::paceBy(std::function<double()> displayClock) {
  displayClock_ = std::move(displayClock);
  pacer_ = engine::FramePacer(pacer_.step());
}

bool Session::frame() {
  if (failed_ || finished_ || quitSent_ || (frameLimit_ >= 0 && frame_ >= frameLimit_)) return false;
  if (backend_ == engine::Backend::Window && !platform_->pumpEvents(*scene_)) {
    quitSent_ = true;
    return false;
  }
  takeOpenedAudio();
  const int due = displayClock_ ? pacer_.stepsDue(displayClock_()) : 1;
  for (int i = 0; i < due; ++i) {
    if (!step(i + 1 == due)) {
      // The run ended among the catch-up steps: the screen shows where it ended.
      if (i > 0) redraw();
      return false;
    }
  }
  // A display faster than the steps shows the same picture again; drawing still waits for it.
  // One that does not wait is not drawn for again before the next step is due.
  if (due == 0) {
    if (platform_->pacedByDisplay()) {
      redraw();
    } else {
      std::this_thread::sleep_for(std::chrono::duration<double>(pacer_.secondsToNextStep(displayClock_())));
    }
  }
  if (backend_ == engine::Backend::Window && !audioAsked_) openAudio();
  return true;
}

void Session::openAudio() {
  // Asked for once the first frame is shown, so that the sound library's loading leaves the
  // first frame's cores alone; a device that opens slowly joins when it is open.
  audioAsked_ = true;
  engine::WindowAudio audio = engine::openWindowAudio();
  if (audio.now) engine::joinAudioDevice(*scene_, std::move(audio.now));
  audioOpening_ = std::move(audio.later);
}

void Session::takeOpenedAudio(bool wait) {
  if (!audioOpening_.valid()) return;
  if (!wait && audioOpening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  engine::OpenedAudio opened = audioOpening_.get();
  if (!opened.device) {
    engine::log::warning("no sound: " + opened.error);
  } else if (scene_) {
    engine::joinAudioDevice(*scene_, std::move(opened.device));
  }
}

void Session::redraw() {
  if (engine::RenderTarget* target = scene_->renderTarget()) engine::drawScene(*scene_, *target);
}

bool Session::step(bool draw) {
  if (frameLimit_ >= 0 && frame_ >= frameLimit_) return false;
  if (script_) {
    if (!script_->beforeFrame(*scene_)) return false;
    if (script_->finished() && opt_.headless && !opt_.frames) return false;
  }
  scene_->setScreenSize(platform_->target().width(), platform_->target().height());
  scene_->step(draw);
  ++frame_;
  return true;
}

int Session::finish() {
  if (failed_) return *failed_;
  if (finished_) return 0;
  finished_ = true;
  if (!quitSent_) scene_->notifyQuit();
  engine::net::setWaitForEveryRequest(false);
  engine::workers::setFixedArrival(true);
  // A progress copy sent on leaving gets a few seconds to reach the server.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (engine::net::runningWebRequests() > 0 && std::chrono::steady_clock::now() < giveUp) {
    engine::net::pollWebRequests(20);
  }

  int status = 0;
  if (!opt_.screenshot.empty() && !platform_->target().saveScreenshot(opt_.screenshot)) {
    std::fprintf(stderr, "pelorinta: could not write screenshot %s\n", opt_.screenshot.c_str());
    status = 1;
  }
  if (!opt_.dumpState.empty() && !writeDump(*scene_, opt_.dumpState)) {
    std::fprintf(stderr, "pelorinta: could not write state dump %s\n", opt_.dumpState.c_str());
    status = 1;
  }
  if (script_) {
    for (const std::string& f : script_->failures()) {
      std::fprintf(stderr, "pelorinta: could not write %s\n", f.c_str());
      status = 1;
    }
  }
  // The scene's audio sources stop through the device, and the device closes before SDL does.
  scene_.reset();
  takeOpenedAudio(true);  // a device still opening is waited for, and closed
  engine::setAudioDevice(nullptr);
  platform_.reset();
  return status;
}

int run(int argc, char** argv) {
  Session session(argc, argv);
  if (auto status = session.failed()) return *status;
  while (session.frame()) {
  }
  return session.finish();
}

}  // namespace app
