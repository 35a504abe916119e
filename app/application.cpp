/*
 * Runs the game from the command line to an exit status: 2 for bad options or a bad script, 1 when
 * the platform cannot start or an output file cannot be written, else 0. Global settings, the
 * saved progress and both random seeds are set before the scene is built, since the scene runs on
 * them. Each pass of the frame loop then takes window events, script input and one scene step, in
 * that order. Screenshot and dump are written while scene and platform still stand, and only then
 * does the teardown begin.
 */
#include "app/application.h"

#include <cstdio>
#include <memory>
#include <random>

#include "app/options.h"
#include "app/script_runner.h"
#include "engine/audio/audio.h"
#include "engine/audio/mixer_device.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/files.h"
#include "engine/platform/sdl_platform.h"
#include "engine/storage/store.h"
#include "game/effects/Effect_Settings.h"
#include "game/services/GameData.h"
#include "game/shell/GameControl.h"
#include "game/shell/GameScene.h"
#include "game/ui/LevelPage.h"

#ifndef PELORINTA_BUILD_RESOURCES
#define PELORINTA_BUILD_RESOURCES ""
#endif

namespace app {
namespace {

// Both failures print their own message here, so the caller only has to stop. The parser's error
// already names file and line, giving for example "pelorinta: script demo.txt:3: unknown command
// 'jump'".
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

// Packaged resources beside the executable; a build tree keeps them in its own folder.
void findResources() {
  // The folder beside the executable wins when both exist. If neither is a directory, no resource
  // folder is set here.
  const auto beside = engine::files::executableDir() / "resources";
  if (std::filesystem::is_directory(beside)) {
    engine::files::setResourceDir(beside);
  } else if (std::filesystem::is_directory(PELORINTA_BUILD_RESOURCES)) {
    engine::files::setResourceDir(PELORINTA_BUILD_RESOURCES);
  }
}

}  // namespace

int run(int argc, char** argv) {
  Options opt;
  // A value means stop now, which covers --help and --version as well as errors.
  if (auto status = parseOptions(argc, argv, opt)) return *status;

  std::optional<ScriptRunner> script;
  if (!opt.script.empty()) {
    auto commands = loadScript(opt.script);
    // A bad script ends the run before any window opens or the saved progress is touched.
    if (!commands) return 2;
    script.emplace(std::move(*commands));
  }

  engine::log::setDebug(opt.debug);
  game::GameData::IsDebug = opt.debug;
  // Has to come before the store is opened below, because its path is built from dataDir().
  if (!opt.dataDir.empty()) engine::files::setDataDir(opt.dataDir);
  findResources();
  engine::setPrefs(engine::openSqliteStore(engine::files::dataDir() / "prefs.sqlite3"));
  // An explicit --seed wins. Without one, a headless run takes 1 so that it repeats, and a window
  // run gets a new seed each time.
  const uint32_t seed = opt.seed ? *opt.seed : (opt.headless ? 1u : std::random_device{}());
  engine::random().seed(seed);
  // The decorations draw from their own generator, so they never shift the game's draws.
  game::EffectSettings::random().seed(seed);
  game::EffectSettings::Enabled = !opt.noEffects;

  // --no-render matters only when headless; parseOptions has already refused it for a window.
  const engine::Backend backend = !opt.headless ? engine::Backend::Window
                                  : opt.noRender ? engine::Backend::None
                                                 : engine::Backend::Offscreen;
  std::string error;
  auto platform = engine::Platform::create(backend, opt.windowW, opt.windowH, "Pelorinta", error);
  if (!platform) {
    std::fprintf(stderr, "pelorinta: %s\n", error.c_str());
    return 1;
  }
  // Only a window gets a sound device, and failing to open one costs a warning, not the run.
  if (backend == engine::Backend::Window) {
    if (auto device = engine::makeMixerAudioDevice(error)) {
      engine::setAudioDevice(std::move(device));
    } else {
      engine::log::warning("no sound: " + error);
    }
  }

  std::unique_ptr<engine::Clock> clock;
  if (opt.headless) {
    clock = std::make_unique<engine::FixedClock>();
  } else {
    clock = std::make_unique<engine::RealClock>();
  }
  auto scenePtr = std::make_unique<engine::Scene>(std::move(clock));
  engine::Scene& scene = *scenePtr;
  scene.setScreenSize(platform->target().width(), platform->target().height());
  // The scene holds a plain pointer to the platform's target, so the platform has to outlive the
  // scene.
  scene.setRenderTarget(&platform->target());
  engine::GameObject controlObj = game::BuildGameScene(scene);
  // --level: the menu comes up as always, then the level's page follows at once.
  long firstFrames = 0;
  if (!opt.level.empty()) {
    scene.step();
    ++firstFrames;
    if (auto* control = controlObj.getComponent<game::GameControl>()) {
      // The name is set before the page change, so that it is in place when the page comes up.
      game::LevelPage::TmpLevelName = opt.level;
      control->GoToPage(game::GameControl::MAIN_INDEX, nullptr);
    }
  }

  // Headless runs end with their script, at --frames, or after the first frame.
  const long frameLimit = opt.frames ? *opt.frames : (opt.headless && !script ? 1 : -1);
  bool quitSent = false;
  // A limit of -1 means no limit. The step already made for --level counts towards it: --frames 10
  // with --level leaves 9 steps for this loop.
  for (long frame = firstFrames; frameLimit < 0 || frame < frameLimit; ++frame) {
    if (backend == engine::Backend::Window && !platform->pumpEvents(scene)) {
      // Keeps notifyQuit from being called after the loop when the window itself ended the run.
      quitSent = true;
      break;
    }
    if (script) {
      if (!script->beforeFrame(scene)) break;
      // Tested after beforeFrame, so a screenshot or dump at the script's end is still carried
      // out. With --frames, or in a window, the run goes on past the script.
      if (script->finished() && opt.headless && !opt.frames) break;
    }
    // Read again for each frame, so that the scene follows a target whose size changes.
    scene.setScreenSize(platform->target().width(), platform->target().height());
    scene.step();
  }
  if (!quitSent) scene.notifyQuit();

  int status = 0;
  // A failed write sets the status but does not return, so that the dump is still tried and the
  // teardown still runs.
  if (!opt.screenshot.empty() && !platform->target().saveScreenshot(opt.screenshot)) {
    std::fprintf(stderr, "pelorinta: could not write screenshot %s\n", opt.screenshot.c_str());
    status = 1;
  }
  if (!opt.dumpState.empty() && !writeDump(scene, opt.dumpState)) {
    std::fprintf(stderr, "pelorinta: could not write state dump %s\n", opt.dumpState.c_str());
    status = 1;
  }
  if (script) {
    for (const std::string& f : script->failures()) {
      std::fprintf(stderr, "pelorinta: could not write %s\n", f.c_str());
      status = 1;
    }
  }
  // The scene's audio sources stop through the device, and the device closes before SDL does.
  scenePtr.reset();
  engine::setAudioDevice(nullptr);
  platform.reset();
  return status;
}

}  // namespace app
