#pragma once
// Runs the whole program headless in a private folder and reads back what it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/data/json.h"
#include "engine/net/web_request.h"
#include "engine/platform/files.h"

namespace scenario {

// A state dump read with checks: a member that is missing or of another kind throws, naming the
// path walked ("$.game.windows[0].name: no member"), which fails the test with that message
// instead of crashing it. Reads look like engine::Json's: *dump.get("game")->asInt().
class Dump {
 public:
  // What a read gives: the value, or a throw when there is none.
  template <class T>
  class Read {
   public:
    explicit Read(T value) : value_(std::move(value)) {}
    T operator*() const { return value_; }
    const T* operator->() const { return &value_; }

   private:
    T value_;
  };

  Dump() : Dump(engine::Json()) {}
  Dump(engine::Json root) : root_(std::make_shared<const engine::Json>(std::move(root))), at_(root_.get()) {}

  Dump get(const std::string& key) const {
    const engine::Json* next = at_->get(key);
    if (!next) throw std::runtime_error(path_ + "." + key + ": no member");
    return Dump(root_, next, path_ + "." + key);
  }
  bool has(const std::string& key) const { return at_->get(key) != nullptr; }
  const Dump* operator->() const { return this; }
  Dump operator*() const { return *this; }

  Read<int64_t> asInt() const { return read(at_->asInt(), "a whole number"); }
  Read<double> asReal() const { return read(at_->asReal(), "a real number"); }
  Read<bool> asBool() const { return read(at_->asBool(), "true or false"); }
  Read<std::string> asText() const { return read(at_->asText(), "a text"); }
  Read<std::vector<Dump>> asArray() const {
    const engine::Json::Array* items = at_->asArray();
    if (!items) fail("an array");
    std::vector<Dump> out;
    for (size_t i = 0; i < items->size(); ++i) out.push_back(Dump(root_, &(*items)[i], path_ + "[" + std::to_string(i) + "]"));
    return Read<std::vector<Dump>>(std::move(out));
  }
  const engine::Json& json() const { return *at_; }

 private:
  Dump(std::shared_ptr<const engine::Json> root, const engine::Json* at, std::string path)
      : root_(std::move(root)), at_(at), path_(std::move(path)) {}
  [[noreturn]] void fail(const char* kind) const { throw std::runtime_error(path_ + ": not " + std::string(kind)); }
  template <class T>
  Read<T> read(const T* value, const char* kind) const {
    if (!value) fail(kind);
    return Read<T>(*value);
  }

  std::shared_ptr<const engine::Json> root_;
  const engine::Json* at_;
  std::string path_ = "$";
};

// Steps a scene in-process until no web request is under way, then the frames that hand the
// outcome over.
inline void settleWebRequests(engine::Scene& scene) {
  for (int i = 0; i < 2000 && engine::net::runningWebRequests() > 0; ++i) {
    scene.step();
    engine::net::pollWebRequests(5);
  }
  scene.step();
  scene.step();
}

class ScenarioRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');  // a parameterised test's name has one
    dir = std::filesystem::temp_directory_path() / ("pelorinta-scenario-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // A failed run keeps what it wrote (dumps, screenshots, err.txt, data/) for reading.
    if (HasFailure()) {
      std::fprintf(stderr, "scenario folder kept: %s\n", dir.c_str());
      return;
    }
    std::filesystem::remove_all(dir);
  }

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
  Dump json(const std::string& name) {
    auto text = engine::files::readFile(dir / name);
    EXPECT_TRUE(text) << name;
    auto j = text ? engine::Json::parse(*text) : std::nullopt;
    EXPECT_TRUE(!text || j) << name << " is not JSON";
    return j ? Dump(*j) : Dump();
  }
  std::string err() { return engine::files::readFile(dir / "err.txt").value_or(""); }

  std::filesystem::path dir;
};

}  // namespace scenario
