// The four server exchanges of the bridge against a scripted loopback server: addresses and
// fields, what each reply member changes, and replies that must change nothing.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "game/services/LinkSettings.h"
#include "game/services/PhoneInterface.h"
#include "game/base/GameConfig.h"
#include "game/base/LevelConfig.h"
#include "tests/game/services/online_fixture.h"

namespace game::test {
namespace {

using Levels = std::vector<int>;

// A complete reply of type 1. The extra text goes in before the closing brace and must bring its
// own leading comma, as in ,"NewFeature":{"on":true}.
std::string settingsReply(const std::string& extra = "") {
  return R"({"state":"success","type":1,"CongfigVersion":4,"iosid":"rate-123456","updateVer":3,)"
         R"("Submit_Cha":7,"InAdShow":1,"TuiRate":30,"TuiIcon":"tui_icon","TuiAppId":"com.maker.tui",)"
         R"("IAd_Show":1,"IAd_Unit":"unit-0123456789","FlowTuiIcon":"flow_icon",)"
         R"("FlowTuiAppleId":"com.maker.flow")" +
         extra + "}";
}

class SettingsTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // Each event is noted as its state and number, such as "success 1". A payload that is no
    // UpdateEvent becomes "none", so it fails the comparison instead of passing unseen.
    bridge->addEventListener(kEventUpdateComplete, bridge.gameObject(), [this](const engine::Event& e) {
      const auto* d = e.dataAs<UpdateEvent>();
      events.push_back(d ? d->state + " " + std::to_string(d->type) : "none");
    });
  }
  // The reply is queued before the request starts, so the server has it ready, and finish()
  // returns only after the outcome has been handed over.
  void fetch(std::string body, int status = 200) {
    reply(std::move(body), status);
    bridge->UpdateOnlineConfig();
    finish();
  }
  std::vector<std::string> events;
};

TEST_F(SettingsTest, AsksWithTheDeviceAndAppliesEveryMemberInTheStore) {
  GameData::updateVersion = 2;
  // The offered updateVer 3 is above the 2 held, so it is stored, while the request still carries
  // ver=2.
  fetch(settingsReply());
  EXPECT_EQ(only().target, "/app_update.php?appId=8&phoneType=android&phoneId=device-1&ver=2");
  EXPECT_EQ(events, std::vector<std::string>{"success 1"});
  EXPECT_EQ(GameData::NetAvailable, 1);
  const auto& p = engine::prefs();
  EXPECT_EQ(p.getInt("web_config_version"), 4);
  EXPECT_EQ(p.getString("RateAppId"), "rate-123456");
  EXPECT_EQ(p.getInt("updateVersion"), 3);
  EXPECT_EQ(p.getInt("updateTimeCha"), 7);
  EXPECT_EQ(p.getInt("InAdShow"), 1);
  EXPECT_EQ(p.getInt("tuijian_Rate"), 30);
  EXPECT_EQ(p.getString("tujian_icon"), "tui_icon");
  EXPECT_EQ(p.getString("tujian_appId"), "com.maker.tui");
  EXPECT_EQ(p.getInt("IAdShow"), 1);
  EXPECT_EQ(p.getString("IAdUnit"), "unit-0123456789");
  EXPECT_EQ(p.getString("flowtujian_icon"), "flow_icon");
  EXPECT_EQ(p.getString("flowtui_appleId"), "com.maker.flow");
  EXPECT_EQ(GameData::flowtui_appleId, "com.maker.flow");
  EXPECT_EQ(GameData::IAd_Unit, "unit-0123456789");
}

TEST_F(SettingsTest, DebugModeAsksForVersionZero) {
  GameData::IsDebug = true;
  GameData::updateVersion = 5;
  // The held version 5 is left out of the request and 0 sent in its place.
  fetch(settingsReply());
  EXPECT_EQ(only().target, "/app_update.php?appId=8&phoneType=android&phoneId=device-1&ver=0");
}

TEST_F(SettingsTest, TypeZeroAppliesOnlyTheVersionAndStillSucceeds) {
  fetch(R"({"state":"success","type":0,"CongfigVersion":9,"TuiIcon":"ignored"})");
  EXPECT_EQ(GameData::web_config_version, 9);
  EXPECT_EQ(GameData::tujian_icon, "");
  // The number in a success event is not the reply's type: the reply says 0 and the event still
  // says 1.
  EXPECT_EQ(events, std::vector<std::string>{"success 1"});
}

TEST_F(SettingsTest, VersionsOnlyGrow) {
  // One offer lies below the held 5 and one equals it. The value is set again in each round, so
  // neither depends on the other.
  for (int offered : {3, 5}) {
    GameData::web_config_version = 5;
    fetch(R"({"state":"success","type":0,"CongfigVersion":)" + std::to_string(offered) + "}");
    EXPECT_EQ(GameData::web_config_version, 5) << offered;
  }
}

TEST_F(SettingsTest, NewPromotionsClearTheMarksOfTheOldOnes) {
  GameData::tujian_appId = "com.old.tui";
  GameData::flowtui_appleId = "com.old.flow";
  GameData::SaveIntPrefs("com.old.tui_tui", 1);
  GameData::SaveIntPrefs("LastPopTuiTimes", 1234);
  GameData::SaveIntPrefs("com.old.flow_flowtui", 1);
  fetch(settingsReply());
  // The default of -1 tells a mark that was written back to 0 from one that is missing. The marks
  // are stored under the old ids, so they must be cleared by the ids held before the reply
  // replaces them.
  EXPECT_EQ(engine::prefs().getInt("com.old.tui_tui", -1), 0);
  EXPECT_EQ(engine::prefs().getInt("LastPopTuiTimes", -1), 0);
  EXPECT_EQ(engine::prefs().getInt("com.old.flow_flowtui", -1), 0);
}

TEST_F(SettingsTest, NullOrEmptyAdvertUnitKeepsTheOldOne) {
  for (const char* unit : {"null", R"("")"}) {
    GameData::IAd_Unit = "unit-kept-000";
    std::string body = settingsReply();
    // The 17 characters are the 15 of the unit and its two quotes. Taking the quotes too lets the
    // first round put in a JSON null rather than the text "null".
    body.replace(body.find(R"("unit-0123456789")"), 17, unit);
    fetch(body);
    EXPECT_EQ(GameData::IAd_Unit, "unit-kept-000") << unit;
    EXPECT_EQ(GameData::IAd_Show, 1) << "the rest of the reply is applied";
  }
}

// The number of an error event comes from error_type, here 2. A state that is neither success nor
// error raises no event, yet its version is still taken: 6 grows to 7.
TEST_F(SettingsTest, ErrorStateReportsTheServersTypeAndOtherStatesReportNothing) {
  fetch(R"({"state":"error","error_type":2,"CongfigVersion":6})");
  EXPECT_EQ(events, std::vector<std::string>{"error 2"});
  EXPECT_EQ(GameData::web_config_version, 6) << "the version counts whatever the state";
  events.clear();
  fetch(R"({"state":"busy","CongfigVersion":7})");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(GameData::web_config_version, 7);
}

// Replies that must leave the settings as they were, the game going on. A reply that came, even
// one that is not JSON (a maintenance page), shows that the network works.
TEST_F(SettingsTest, UnreadableRepliesChangeNothing) {
  // The padding alone is as long as the limit, so with the text around it the reply is past it
  // whatever kTextLimit is.
  const std::string oversized = R"({"state":"success","type":0,"pad":")" + std::string(engine::net::kTextLimit, 'x') + "\"}";
  struct Case {
    const char* what;
    std::string body;
    int status;
    int netAfter;  // NetAvailable afterwards, from the other value
  };
  // The first three give the game no text to read and count as a network that is down. The other
  // five deliver text, so the network counts as up although none of them changes a setting. A
  // state that is not a text rejects the whole reply, version included.
  const std::vector<Case> cases = {
      {"empty reply", "", 200, 0},
      {"server failure", R"({"state":"success","type":0,"CongfigVersion":8})", 500, 0},
      {"oversized reply", oversized, 200, 0},
      {"maintenance page", "<html><body>Back soon</body></html>", 200, 1},
      {"invalid JSON", R"({"state":"success",)", 200, 1},
      {"nested 100000 deep", std::string(100000, '[') + std::string(100000, ']'), 200, 1},
      {"not an object", R"(["state","success"])", 200, 1},
      {"state not a text", R"({"state":1,"CongfigVersion":8})", 200, 1},
  };
  for (const Case& c : cases) {
    // Starting from the opposite value makes the check prove that the reply set the mark, not that
    // it was left alone.
    GameData::NetAvailable = 1 - c.netAfter;
    GameData::web_config_version = 1;
    fetch(c.body, c.status);
    EXPECT_EQ(GameData::web_config_version, 1) << c.what;
    EXPECT_EQ(GameData::updateVersion, 0) << c.what;
    EXPECT_EQ(GameData::NetAvailable, c.netAfter) << c.what;
  }
  EXPECT_TRUE(events.empty());
}

// A member that is missing, of another JSON type or too large for an int costs only itself.
TEST_F(SettingsTest, EachMemberIsTakenOnItsOwn) {
  // The member must be spelled exactly as settingsReply() writes it, since the search is on plain
  // text. An empty replacement removes it, which is why the Submit_Cha case takes its comma along.
  auto with = [](const std::string& member, const std::string& replacement) {
    std::string body = settingsReply();
    body.replace(body.find(member), member.size(), replacement);
    return body;
  };
  struct Case {
    const char* what;
    std::string body;
    const int* field;  // the one setting left as it was
    int kept;
  };
  // Each row damages one member and names the setting that must keep its starting value. For
  // example, 4294967296 is 2^32, more than a 32-bit int holds, so tuijian_Rate stays 0. The last
  // row damages nothing and has no such setting.
  const Case cases[] = {
      {"member of another type", with("\"updateVer\":3", "\"updateVer\":\"3\""), &GameData::updateVersion, 0},
      {"member missing", with("\"Submit_Cha\":7,", ""), &GameData::update_time_cha, 1},
      {"integer too large", with("\"TuiRate\":30", "\"TuiRate\":4294967296"), &GameData::tuijian_Rate, 0},
      {"optional member of another type", with("\"CongfigVersion\":4", "\"CongfigVersion\":\"4\""),
       &GameData::web_config_version, 1},
      {"extra member", settingsReply(R"(,"NewFeature":{"on":true})"), nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before has applied nearly the whole reply, so the settings go back to known values
    // first. These must agree with the kept column: 1 for update_time_cha and web_config_version,
    // 0 for the others named there.
    GameData::updateVersion = GameData::tuijian_Rate = GameData::InAdShow = 0;
    GameData::update_time_cha = GameData::web_config_version = 1;
    GameData::RateAppId = GameData::tujian_icon = GameData::flowtui_appleId = "";
    events.clear();
    fetch(c.body);
    if (c.field) {
      EXPECT_EQ(*c.field, c.kept);
    }
    // These members are intact in each case, so they must arrive even when a neighbour was
    // refused, and the exchange still counts as a success.
    EXPECT_EQ(GameData::RateAppId, "rate-123456");
    EXPECT_EQ(GameData::tujian_icon, "tui_icon");
    EXPECT_EQ(GameData::flowtui_appleId, "com.maker.flow");
    EXPECT_EQ(GameData::InAdShow, 1);
    EXPECT_EQ(events, std::vector<std::string>{"success 1"});
  }
}

// The pages the companion opens. Before the first settings reply (a first start leaves them for
// the next) they are the server's own pages; a reply's links, a relative one below the server, an
// empty one meaning that nothing opens, are kept for later starts.
TEST_F(SettingsTest, LinksAreTheServersPagesUntilItsSettingsNameOthersAndAreKept) {
  const std::string host = GameData::ServerHost;
  struct Links {
    std::string social, feedback, store;
  };
  // The links a start reads, with this server or none.
  auto start = [](const std::string& server) {
    // The placeholder goes in before the stored links are read, so a link that ReadStored() does
    // not set shows up as "built-in".
    GameData::ServerHost = server;
    GameData::FaceBookUrl = GameData::FeedBackUrl = GameData::more_url = "built-in";
    LinkSettings::ReadStored();
    return Links{GameData::FaceBookUrl, GameData::FeedBackUrl, GameData::more_url};
  };
  const Links first = start(host);
  EXPECT_EQ(first.social, host + "about.html#social");
  EXPECT_EQ(first.feedback, host + "about.html#feedback");
  EXPECT_EQ(first.store, host);
  EXPECT_EQ(start("").social, "built-in") << "without a server the maker's pages stay";

  GameData::ServerHost = host;
  // The three links cover the three forms: relative, empty and absolute.
  fetch(settingsReply(R"(,"FaceBookUrl":"players.html","FeedBackUrl":"","more_url":"https://shop.example/p")"));
  // The second round has no server address, yet the social link still carries the host. A relative
  // link therefore has to be joined to the host when the reply is applied, not when a later start
  // reads it.
  for (const std::string& server : {host, std::string()}) {
    const Links later = start(server);
    EXPECT_EQ(later.social, host + "players.html");
    EXPECT_EQ(later.feedback, "") << "an empty link stays empty";
    EXPECT_EQ(later.store, "https://shop.example/p");
  }
}

// A missing type acts like type 0 for a success, so TuiIcon is ignored. An error without
// error_type still raises the version but has no number to report, so no event follows.
TEST_F(SettingsTest, StatesWithoutTheirTypeApplyOnlyTheVersion) {
  fetch(R"({"state":"success","CongfigVersion":8,"TuiIcon":"ignored"})");
  EXPECT_EQ(GameData::web_config_version, 8);
  EXPECT_EQ(GameData::tujian_icon, "");
  EXPECT_EQ(events, std::vector<std::string>{"success 1"}) << "a success whatever the type";
  events.clear();
  fetch(R"({"state":"error","CongfigVersion":9})");
  EXPECT_EQ(GameData::web_config_version, 9);
  EXPECT_TRUE(events.empty()) << "an error without its type reports nothing";
}

TEST_F(SettingsTest, WithoutAServerNothingIsSentAndTheExchangeFailsAtOnce) {
  // The server would answer any request with a full success, so a request sent by mistake would
  // show in the settings and the events.
  server->setDefault({.body = settingsReply()});
  GameData::ServerHost.clear();
  GameData::NetAvailable = 1;
  logLines.clear();
  bridge->UpdateOnlineConfig();
  // Two frames are enough because no request is started; there is only an outcome to hand over.
  frames(2);
  EXPECT_EQ(engine::net::runningWebRequests(), 0u);
  EXPECT_EQ(GameData::NetAvailable, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(logLines.empty()) << "silent outside debug mode";

  // All four exchanges run without an address here, but only the settings exchange raises an
  // event, hence a single "error 1". Debug mode is needed for both the event and the log line.
  GameData::IsDebug = true;
  engine::log::setDebug(true);
  bridge->UpdateOnlineConfig();
  bridge->RequestGameData();
  bridge->SaveLeveStarAndScore(1, "0|0|0|0|0|0", "0|0|0|0|0|0");
  bridge->Activate();
  frames(2);
  EXPECT_EQ(events, std::vector<std::string>{"error 1"});
  EXPECT_TRUE(logged("error :no server address"));
  EXPECT_TRUE(server->received().empty());
  EXPECT_EQ(GameData::activate_bool, 0);
}

TEST_F(SettingsTest, RefusedConnectionMarksTheNetworkDownAndReportsOnlyInDebugMode) {
  // Nothing listens on this port, so the connection is refused at once, unlike the silent server,
  // which accepts the request and never answers.
  GameData::ServerHost = "http://127.0.0.1:" + std::to_string(Server::closedPort()) + "/";
  GameData::NetAvailable = 1;
  bridge->UpdateOnlineConfig();
  finish();
  EXPECT_EQ(GameData::NetAvailable, 0);
  EXPECT_TRUE(events.empty());

  GameData::IsDebug = true;
  engine::log::setDebug(true);
  // The same failure again, now in debug mode: only here does it become an event and a log line.
  // The network mark drops either way.
  bridge->UpdateOnlineConfig();
  finish();
  EXPECT_EQ(events, std::vector<std::string>{"error 1"});
  EXPECT_TRUE(logged("error :"));
}

TEST_F(SettingsTest, AReplyThatNeverComesLeavesTheGameRunning) {
  server->script(Server::silent());
  bridge->UpdateOnlineConfig();
  // A fixed number of frames, because finish() would keep stepping up to its limit of 4000 rounds.
  // The request is still open afterwards, and TearDown() ends it by destroying the server.
  for (int i = 0; i < 60; ++i) {
    scene.step();
    engine::net::pollWebRequests(5);
  }
  EXPECT_EQ(server->received().size(), 1u);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(GameData::web_config_version, 1);
}

class RestoreTest : public OnlineTest {
 protected:
  // A device that has never been registered, as after the fixture's set-up.
  void fresh() {
    // The store is emptied before the values in memory are set back. Registration, lists and gems
    // live in both, so clearing one side alone would let a case see the progress of the one
    // before.
    engine::prefs().deleteAll();
    GameData::activate_bool = 0;
    GameData::RateAppId.clear();
    GameConfig::GemsNum = 0;
    GameData::InitAry();
    GameData::InitLevelAry("", "star");
    GameData::InitLevelAry("", "score");
    LevelConfig::unlock_level = 1;
  }
  void restore(std::string body) {
    reply(std::move(body));
    bridge->RequestGameData();
    finish();
  }
};

TEST_F(RestoreTest, DeviceNameTravelsAsOneValue) {
  // The name holds characters that would split or end a query if sent raw: & and = part the
  // fields, ? and # part the address. A space travels as %20, not as a plus sign.
  GameData::Phone_Name = "Anna's phone & co = ?#1";
  restore(R"({"state":"error","error_type":3})");
  EXPECT_EQ(only().target,
            "/app_request.php?appId=8&phoneType=android&phoneId=device-1&Ratio=480x800"
            "&PName=Anna%27s%20phone%20%26%20co%20%3D%20%3F%231");
}

TEST_F(RestoreTest, CopyReplacesTheListsRaisesTheHighScoreAndRegisters) {
  GameConfig::GemsNum = 2;
  // The scores reach level 2 and the stars level 3, so level 4 is unlocked. The 5 gems are added
  // to the 2 on the device, giving 7, whereas the lists are merged and the high score raised.
  restore(R"({"state":"success","type":2,"iosid":"rate-777777","score":"2050",)"
          R"("LevelScoreString":"1200|850|0|0|0|0","LevelStarString":"3|2|1|0|0|0","Gems":5})");
  EXPECT_EQ(GameData::levelScoreAry, (std::vector<int>{1200, 850, 0, 0, 0, 0}));
  // Each list is measured against what the device has by then: the star list reaches further.
  EXPECT_EQ(GameData::levelStarAry, (std::vector<int>{3, 2, 1, 0, 0, 0}));
  EXPECT_EQ(engine::prefs().getString("levelStarString"), "3|2|1|0|0|0");
  EXPECT_EQ(LevelConfig::unlock_level, 4);
  EXPECT_EQ(GameData::HIGHSCORE[0], 2050);
  EXPECT_EQ(GameData::SubmitHighScore[0], 2050);
  EXPECT_EQ(engine::prefs().getInt("HIGHSCORES_0"), 2050);
  EXPECT_EQ(GameData::activate_bool, 1);
  EXPECT_EQ(engine::prefs().getInt("activate"), 1);
  EXPECT_EQ(GameConfig::GemsNum, 7);
  EXPECT_EQ(engine::prefs().getInt("GemNum"), 7);
  EXPECT_EQ(GameData::RateAppId, "rate-777777");
  EXPECT_EQ(GameData::NetAvailable, 1);
}

TEST_F(RestoreTest, ErrorStillRegistersAndCreditsGemsOnlyOnce) {
  restore(R"({"state":"error","error_type":3,"iosid":"rate-888888","Gems":4})");
  EXPECT_EQ(GameData::activate_bool, 1);
  EXPECT_EQ(GameData::RateAppId, "rate-888888");
  EXPECT_EQ(GameConfig::GemsNum, 4);
  // The first reply has registered the device although it was an error. The same 4 gems again must
  // therefore leave the total at 4, not 8.
  restore(R"({"state":"error","error_type":3,"Gems":4})");
  EXPECT_EQ(GameConfig::GemsNum, 4) << "a registered device gets no more gems";
}

// A copy only ever raises: level by level the higher score and the higher stars, the two lists
// taken together, and the unlock that the further of them reaches.
TEST_F(RestoreTest, ACopyIsMergedLevelByLevel) {
  struct Case {
    const char* what;
    std::string localScores;
    const char* scores;
    const char* stars;
    Levels scoreList;
    Levels starList;
    int unlock;
  };
  // In the second row the device has 500 and 400 and the copy 9 and 900. Each level keeps its
  // higher score, giving 500 and 900, and two levels reached unlock the third. In the last row the
  // empty score list changes nothing, while stars on four levels unlock the fifth.
  const Case cases[] = {
      {"a first start takes both lists", "", "1200|850|400|0|0|0", "3|2|1|0|0|0", {1200, 850, 400, 0, 0, 0},
       {3, 2, 1, 0, 0, 0}, 4},
      {"a copy that reaches no further still raises", "500|400|0|0|0|0", "9|900|0|0|0|0", "3|3|0|0|0|0",
       {500, 900, 0, 0, 0, 0}, {3, 3, 0, 0, 0, 0}, 3},
      {"a copy behind the device lowers nothing", "500|400|300|0|0|0", "100|0|0|0|0|0", "0|0|0|0|0|0",
       {500, 400, 300, 0, 0, 0}, Levels(6, 0), 4},
      {"stars that reach further unlock", "500|0|0|0|0|0", "", "1|1|1|1|0|0", {500, 0, 0, 0, 0, 0},
       {1, 1, 1, 1, 0, 0}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    // This is the device's own progress, so it must be loaded after fresh() and before the reply
    // arrives.
    if (!c.localScores.empty()) GameData::LoadGameData(0, "score", c.localScores);
    restore(std::string(R"({"state":"success","type":2,"score":"0","LevelScoreString":")") + c.scores +
            R"(","LevelStarString":")" + c.stars + R"("})");
    EXPECT_EQ(GameData::levelScoreAry, c.scoreList);
    EXPECT_EQ(GameData::levelStarAry, c.starList);
    // The stored text is compared with the merged list, not with the copy, so a merge done in
    // memory but not saved would fail here.
    EXPECT_EQ(engine::prefs().getString("levelScoreString"), GameData::LevelListText(c.scoreList));
    EXPECT_EQ(engine::prefs().getString("levelStarString"), GameData::LevelListText(c.starList));
    EXPECT_EQ(LevelConfig::unlock_level, c.unlock);
    EXPECT_EQ(LevelConfig::current_level, c.unlock);
  }
}

// A reply may come long after the request: a level won meanwhile keeps its score, and the copy
// sent afterwards carries it.
TEST_F(RestoreTest, ALateReplyKeepsAWinMadeMeanwhile) {
  server->script({.body = R"({"state":"success","type":2,"score":"2450","LevelScoreString":"1200|850|400|0|0|0",)"
                          R"("LevelStarString":"3|2|1|0|0|0"})",
                  .delay = std::chrono::milliseconds(300)});
  bridge->RequestGameData();
  // The loop ends once the server has the request, while the delay of 300 ms holds the reply back.
  // The win that follows thus falls between the two.
  for (int i = 0; i < 4000 && server->received().empty(); ++i) {
    scene.step();
    engine::net::pollWebRequests(5);
  }
  ASSERT_EQ(engine::net::runningWebRequests(), 1) << "the reply is still on its way";
  // The copy offers 1200 for this level, so the 6753 won here has to survive, while the 3 stars
  // still come from the copy.
  GameData::SaveLeveStarAndScore(1, 0, 6753);
  finish();
  EXPECT_EQ(GameData::levelScoreAry, (Levels{6753, 850, 400, 0, 0, 0}));
  EXPECT_EQ(GameData::levelStarAry, (Levels{3, 2, 1, 0, 0, 0}));
  EXPECT_EQ(engine::prefs().getString("levelScoreString"), "6753|850|400|0|0|0");
  EXPECT_EQ(LevelConfig::unlock_level, 4);

  reply(R"({"state":"success"})");
  GameData::SaveDataToServer();
  finish();
  const auto sent = server->received();
  ASSERT_EQ(sent.size(), 2u);
  // The score sent is the sum of the merged list, 6753 + 850 + 400 = 8003, and not the 2450 that
  // the copy named.
  EXPECT_NE(sent[1].body.find("&score=8003&lStarString=3%7C2%7C1%7C0%7C0%7C0&lScoreString=6753%7C850%7C400%7C0%7C0%7C0&"),
            std::string::npos)
      << sent[1].body;
}

TEST_F(RestoreTest, ZeroOrNonNumericScoreChangesNothing) {
  // Zero, trailing letters, an empty text, a negative number and one too large for an int are each
  // ignored as a whole; "12ab" does not count as 12.
  for (const char* score : {"0", "12ab", "", "-40", "99999999999"}) {
    restore(std::string(R"({"state":"success","type":2,"score":")") + score +
            R"(","LevelScoreString":"","LevelStarString":""})");
    EXPECT_EQ(GameData::HIGHSCORE[0], 0) << score;
    EXPECT_EQ(GameData::SubmitHighScore[0], 0) << score;
  }
}

// A peer's copy is taken for what it carries: a score sent as a number, a list or an optional
// member missing or of another type costs only that member; the device is registered.
TEST_F(RestoreTest, CopiesAreTakenForWhatTheyCarry) {
  struct Case {
    const char* body;
    int high;
    int unlock;
    int gems;
  };
  // In the third row the score 20.5 is no integer and the score list no text, so both are dropped.
  // The star list has only its third entry set and still unlocks level 4, because the furthest
  // level counts, not an unbroken run. Gems sent as text credit nothing, while the fourth row
  // credits 3 without any type.
  const Case cases[] = {
      {R"({"state":"success","type":2,"score":2050,"LevelScoreString":"1|1|0|0|0|0","LevelStarString":"1|1|1|0|0|0"})",
       2050, 4, 0},
      {R"({"state":"success","type":2,"score":"2050","LevelScoreString":"1|1|1|1|0|0"})", 2050, 5, 0},
      {R"({"state":"success","type":2,"score":20.5,"LevelScoreString":5,"LevelStarString":"0|0|1|0|0|0","Gems":"5"})",
       0, 4, 0},
      {R"({"state":"success","iosid":5,"Gems":3,"Extra":[1,2]})", 0, 1, 3},
      {R"({"state":"error","Gems":"5"})", 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    fresh();
    restore(c.body);
    EXPECT_EQ(GameData::activate_bool, 1);
    EXPECT_EQ(GameData::NetAvailable, 1);
    EXPECT_EQ(GameData::HIGHSCORE[0], c.high);
    EXPECT_EQ(LevelConfig::unlock_level, c.unlock);
    EXPECT_EQ(GameConfig::GemsNum, c.gems);
    EXPECT_EQ(GameData::RateAppId, "");
  }
}

TEST_F(RestoreTest, UnreadableRepliesOnlyShowTheNetworkWorks) {
  // The last one is valid JSON but has no state, and so, unlike an error reply, does not register
  // the device.
  for (const char* body : {"not json", R"(["state"])", R"({"type":2,"score":"50"})"}) {
    GameData::NetAvailable = 0;
    restore(body);
    EXPECT_EQ(GameData::NetAvailable, 1) << body;
    EXPECT_EQ(GameData::activate_bool, 0) << body;
  }
}

// A copy bigger than the game: its lists are cut to the catalogue, its values to what the game
// holds, and what is stored is the list as kept.
TEST_F(RestoreTest, AnOversizedCopyIsCutToWhatTheGameHolds) {
  // The first three entries are a plain value, a negative one that becomes 0 and one that is cut
  // to kMostLevelScore. The entries added below run far past the six levels, so the list must be
  // shortened as well.
  std::string scores = "500|-7|99999999";
  for (int i = 0; i < 200'000; ++i) scores += "|1";
  restore(R"({"state":"success","type":2,"score":"2147483647","Gems":2147483647,"LevelScoreString":")" + scores +
          R"(","LevelStarString":"0|0|0|0|0|0|0|0|0|9"})");
  EXPECT_EQ(GameData::levelScoreAry, (std::vector<int>{500, 0, GameData::kMostLevelScore, 1, 1, 1}));
  EXPECT_EQ(engine::prefs().getString("levelScoreString"), "500|0|9999999|1|1|1");
  EXPECT_EQ(LevelConfig::unlock_level, 7) << "one past the catalogue's last level";
  EXPECT_EQ(GameData::levelStarAry, std::vector<int>(6, 0)) << "stars past the catalogue unlock nothing";
  // The offered high score is the largest 32-bit int. It is cut to the best that six levels can
  // add up to, 6 * 9999999 = 59999994.
  EXPECT_EQ(GameData::HIGHSCORE[0], 6 * GameData::kMostLevelScore);
  EXPECT_EQ(GameConfig::GemsNum, GameData::kMostGems);
  EXPECT_EQ(engine::prefs().getInt("GemNum"), GameData::kMostGems);
}

// An empty reply counts as no reply and takes the mark from 1 to 0, unlike unreadable text, which
// sets it to 1.
TEST_F(RestoreTest, EmptyReplyMarksTheNetworkDown) {
  GameData::NetAvailable = 1;
  restore("");
  EXPECT_EQ(GameData::NetAvailable, 0);
  EXPECT_EQ(GameData::activate_bool, 0);
}

class SaveTest : public OnlineTest {};

TEST_F(SaveTest, PostsTheFormInItsOrderAndTakesTheRatingId) {
  GameConfig::GemsNum = 12;
  GameData::Phone_Name = "a&b=c";
  reply(R"({"state":"success","iosid":"rate-999999"})");
  // The bridge takes the total, then the stars, then the scores, and the form keeps that order.
  // The gems are not passed in but read from GameConfig, and each bar between levels travels as
  // %7C.
  bridge->SaveLeveStarAndScore(2050, "3|2|0|0|0|0", "1200|850|0|0|0|0");
  finish();
  const Server::Received got = only();
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.target, "/app_request.php");
  EXPECT_EQ(got.body,
            "appId=8&phoneType=android&phoneId=device-1&gems=12&score=2050&lStarString=3%7C2%7C0%7C0%7C0%7C0"
            "&lScoreString=1200%7C850%7C0%7C0%7C0%7C0&Ratio=480x800&PName=a%26b%3Dc");
  EXPECT_EQ(GameData::RateAppId, "rate-999999");
}

// A failing status turns the mark to 0 in the settings exchange, but a save must not touch it.
TEST_F(SaveTest, AFailedSaveLeavesTheNetworkMarkAlone) {
  GameData::NetAvailable = 1;
  reply("", 503);
  bridge->SaveLeveStarAndScore(1, "0|0|0|0|0|0", "0|0|0|0|0|0");
  finish();
  EXPECT_EQ(GameData::NetAvailable, 1);
}

class ActivateTest : public OnlineTest {};

TEST_F(ActivateTest, RegistersWithoutGemsAndRaisesTheVersion) {
  // The offered 9 gems are not credited here, although RequestGameData() would credit them to an
  // unregistered device. The version rises from the starting 1 to 3.
  reply(R"({"state":"success","CongfigVersion":3,"Gems":9})");
  bridge->Activate();
  finish();
  EXPECT_EQ(only().target, "/activate.php?appId=8&phoneType=android&phoneId=device-1&Ratio=480x800&PName=");
  EXPECT_EQ(GameData::activate_bool, 1);
  EXPECT_EQ(GameConfig::GemsNum, 0);
  EXPECT_EQ(GameData::web_config_version, 3);
}

// An error leaves the device unregistered here, while the same state in reply to RequestGameData()
// registers it.
TEST_F(ActivateTest, ErrorRegistersNothing) {
  reply(R"({"state":"error","error_type":2})");
  bridge->Activate();
  finish();
  EXPECT_EQ(GameData::activate_bool, 0);
}

TEST(AdaptationHost, DropsOneTrailingSlashAndAddsThePart) {
  EXPECT_EQ(PhoneInterface::adaptationHost("http://h.example/", "8080"), "http://h.example:8080");
  EXPECT_EQ(PhoneInterface::adaptationHost("http://h.example", "8080"), "http://h.example:8080");
  EXPECT_EQ(PhoneInterface::adaptationHost("http://h.example//", "1"), "http://h.example/:1");
}

}  // namespace
}  // namespace game::test
