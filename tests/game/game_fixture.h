#pragma once
// Every game test starts from the start-up values of the game's statics, with an in-memory
// store, a silent audio device, a private data folder and the built pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/files.h"
#include "engine/render/components.h"
#include "engine/storage/store.h"
#include "game/base/LevelConfig.h"
#include "game/shell/GameScene.h"

namespace game::test {

// What a new process holds before it reads the store, with a catalogue of six levels.
inline void FreshSixLevelProcess() {
  ResetGameStatics();
  LevelConfig::total_level = 6;
  LevelConfig::min_level = 6;
  LevelConfig::unlock_level = -1;
  LevelConfig::current_level = -1;
  LevelConfig::before_level = -1;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    engine::setPrefs(engine::makeMemoryStore());
    engine::setAudioDevice(std::make_unique<engine::NullAudioDevice>());
    // The process id keeps test processes that run side by side apart, and the test name separates
    // tests within one process.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("pelorinta-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir_);
    engine::files::setDataDir(dataDir_);
    engine::files::setResourceDir(PELORINTA_BUILD_RESOURCES);
    // The sink captures this fixture, so it must be replaced before the fixture dies; TearDown
    // does that.
    previousSink_ = engine::log::setSink([this](engine::log::Level, std::string_view line) {
      logLines.emplace_back(line);
    });
  }
  void TearDown() override {
    engine::log::setSink(previousSink_);
    engine::log::setDebug(false);
    std::filesystem::remove_all(dataDir_);
  }

  // A 480 x 800 screen and a camera over the design area, so that one pixel is one design unit.
  void designCamera() {
    scene.setScreenSize(480, 800);
    engine::GameObject cam = scene.createObject("Camera");
    cam.setPosition({0, 0, -10});
    auto& c = cam.addComponent<engine::Camera>();
    c.orthographicSize = 4;
    c.aspect = 0.6f;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.step();
  }
  engine::NullAudioDevice& audio() { return dynamic_cast<engine::NullAudioDevice&>(engine::audioDevice()); }
  // How often a clip was played since the device was last cleared.
  int plays(const std::string& clip) {
    int n = 0;
    for (const auto& p : audio().played()) n += p.clip == clip;
    return n;
  }
  bool logged(const std::string& line) const {
    for (const auto& l : logLines) {
      if (l.find(line) != std::string::npos) return true;
    }
    return false;
  }

  engine::Scene scene;
  std::vector<std::string> logLines;

 private:
  std::filesystem::path dataDir_;
  engine::log::Sink previousSink_;
};

}  // namespace game::test
