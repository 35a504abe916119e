#pragma once
// A bridge on "AndroidManager" talking to a scripted loopback server, with a recording companion
// and a catalogue of six levels.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/web_request.h"
#include "game/base/LevelConfig.h"
#include "game/services/AndroidInterface.h"
#include "game/services/Companion.h"
#include "game/services/GameData.h"
#include "tests/game/game_fixture.h"
#include "tests/http_test_server.h"

namespace game::test {

// Records every event; answers an event with the callbacks queued for its name, delivered when
// the test says (a companion answers in a later frame).
class RecordingCompanion : public Companion {
 public:
  std::vector<std::pair<std::string, std::string>> events;
  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> answers;  // event -> callback, arg
  std::vector<std::pair<std::string, std::string>> due;

  void onEvent(const std::string& name, const std::string& arg) override {
    events.emplace_back(name, arg);
    for (const auto& [event, callback] : answers) {
      if (event == name) due.push_back(callback);
    }
  }
  void answer(const std::string& event, const std::string& callback, const std::string& arg) {
    answers.push_back({event, {callback, arg}});
  }
  void deliver(engine::Scene& scene) {
    for (const auto& [callback, arg] : std::exchange(due, {})) DeliverCompanionCallback(scene, callback, arg);
  }
};

class OnlineTest : public GameTest {
 protected:
  using Server = pelorinta::test::HttpTestServer;

  void SetUp() override {
    GameTest::SetUp();
    LevelConfig::total_level = 6;
    LevelConfig::min_level = 6;
    GameData::InitAry();
    GameData::InitLevelAry("", "star");
    GameData::InitLevelAry("", "score");
    LevelConfig::unlock_level = 1;
    companion = std::make_shared<RecordingCompanion>();
    SetCompanion(companion);
    bridge = &scene.createObject("AndroidManager").addComponent<AndroidInterface>();
    bridge->init();
    GameData::GameInterface = bridge.get();
    server = std::make_unique<Server>();
    GameData::ServerHost = server->url("/");
    GameData::Phone_UUID = "device-1";
    GameData::PhoneRatio = "480x800";
  }
  void TearDown() override {
    server.reset();  // ends a reply that never came
    finish();
    SetCompanion(nullptr);
    GameTest::TearDown();
  }

  // Frames until no request runs, then the frames that hand the outcome over.
  void finish() {
    for (int i = 0; i < 4000 && engine::net::runningWebRequests() > 0; ++i) {
      scene.step();
      engine::net::pollWebRequests(5);
    }
    frames(2);
  }
  void reply(std::string body, int status = 200) { server->script({.status = status, .body = std::move(body)}); }
  Server::Received only() {
    const auto all = server->received();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? Server::Received{} : all.front();
  }

  std::unique_ptr<Server> server;
  std::shared_ptr<RecordingCompanion> companion;
  engine::Ref<AndroidInterface> bridge;
};

}  // namespace game::test
