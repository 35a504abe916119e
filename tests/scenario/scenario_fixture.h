#pragma once
// Runs the whole program headless in a private folder and reads back what it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/data/json.h"
#include "engine/platform/files.h"

namespace scenario {

class ScenarioRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');  // a parameterised test's name has one
    dir = std::filesystem::temp_directory_path() / ("pelorinta-scenario-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Exit status of the game run in `dir` with these arguments; its stderr goes to err.txt.
  int game(const std::string& args) {
    const std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                            std::string(PELORINTA_EXE) + "' --data-dir data " + args + " 2> err.txt";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  static std::string script(const std::string& name) {
    return "--script '" + std::string(PELORINTA_TEST_DATA) + "/scenario/" + name + "'";
  }
  engine::Json json(const std::string& name) {
    auto text = engine::files::readFile(dir / name);
    EXPECT_TRUE(text) << name;
    auto j = text ? engine::Json::parse(*text) : std::nullopt;
    return j ? *j : engine::Json();
  }
  std::string err() { return engine::files::readFile(dir / "err.txt").value_or(""); }

  std::filesystem::path dir;
};

}  // namespace scenario
