/*
 * Checks the server's replies to the game's requests over HTTP: fetching settings, saving and
 * restoring progress, and recording activations. Most tests set files and options first, because
 * these take effect at start(), then send encoded forms and compare the JSON that comes back.
 * Where no reply shows what was stored, they ask the running server's saves() directly. A restart
 * opens a new server on the same storage, which shows what was really kept. One test needs no
 * server and gives texts straight to the settings parser.
 */
#include <fstream>
#include <thread>
#include <vector>

#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

// `ver` is the settings version the client already holds. "0" brings the full settings, since a
// settings file may not give an updateVer below 1.
std::string updateQuery(const std::string& ver, const std::string& phoneType = "android") {
  return "/app_update.php?" + formOf({{"appId", "8"}, {"phoneType", phoneType}, {"phoneId", "p1"}, {"ver", ver}});
}

TEST_F(ServerTest, SettingsFetchCarriesEveryMemberTheGameReadsWithItsType) {
  start();
  const Reply r = get(updateQuery("0"));
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.contentType, "application/json");
  ASSERT_TRUE(r.body.is_object()) << r.raw;
  EXPECT_EQ(r.body["state"], "success");
  EXPECT_EQ(r.body["type"], 1);
  for (const char* name : {"CongfigVersion", "updateVer", "Submit_Cha", "InAdShow", "TuiRate", "IAd_Show"})
    EXPECT_TRUE(r.body.contains(name) && r.body[name].is_number_integer()) << name << " in " << r.raw;
  for (const char* name : {"iosid", "TuiIcon", "TuiAppId", "FlowTuiIcon", "FlowTuiAppleId"})
    EXPECT_TRUE(r.body.contains(name) && r.body[name].is_string()) << name << " in " << r.raw;
  // Asserted by itself, because null is a valid value here and a missing member must not pass for
  // one.
  ASSERT_TRUE(r.body.contains("IAd_Unit"));
  EXPECT_TRUE(r.body["IAd_Unit"].is_null() || r.body["IAd_Unit"].is_string());
  // The application id is kept in the operator's file but is not sent to the game.
  EXPECT_FALSE(r.body.contains("appId"));

  // The defaults were written out for the operator to edit.
  std::ifstream in(options.settingsFile);
  // Parsing without exceptions gives a discarded value for a missing or broken file, which the
  // object check below then reports.
  const Json written = Json::parse(in, nullptr, false);
  ASSERT_TRUE(written.is_object());
  EXPECT_EQ(written["appId"], 8);
  EXPECT_EQ(written["updateVer"], r.body["updateVer"]);
}

// The default links are the server's own pages, relative to its address, and every one answers
// with a page: with a web build the store link is the game itself, without one the page about it.
TEST_F(ServerTest, DefaultLinksLeadToPagesTheServerServes) {
  // The first pass runs without a web build, the second with one. Each pass opens its own server,
  // since webDir has to be set before start().
  for (const bool web : {false, true}) {
    if (web) {
      std::filesystem::create_directories(dir / "web");
      std::ofstream(dir / "web" / "index.html") << "<!doctype html><title>the game</title>";
      options.webDir = dir / "web";
    }
    start();
    const Reply r = get(updateQuery("0"));
    ASSERT_EQ(r.status, 200);
    for (const char* name : {"FaceBookUrl", "FeedBackUrl", "more_url"}) {
      ASSERT_TRUE(r.body.contains(name) && r.body[name].is_string()) << name << " in " << r.raw;
      const std::string link = r.body[name];
      ASSERT_FALSE(link.empty()) << name;
      // A scheme or a port would bring a colon, so its absence shows that the link names no other
      // host.
      EXPECT_EQ(link.find(':'), std::string::npos) << name << " is relative: " << link;
      // Makes a request path of the link: "./about.html#share" loses its fragment, then the
      // leading "./", and becomes "/about.html".
      const std::string path = "/" + link.substr(0, link.find('#')).substr(link.rfind("./", 0) == 0 ? 2 : 0);
      const Reply page = get(path);
      EXPECT_EQ(page.status, 200) << name << " " << path;
      EXPECT_EQ(page.contentType, "text/html; charset=utf-8") << name;
      const bool store = std::string(name) == "more_url";
      EXPECT_NE(page.raw.find(web && store ? "the game" : "About Pelorinta"), std::string::npos) << name << ": " << page.raw;
      // A fragment never reaches the server, so the page itself must hold an element with that id
      // for the link to land on.
      if (const size_t hash = link.find('#'); hash != std::string::npos) {
        EXPECT_NE(page.raw.find("id=\"" + link.substr(hash + 1) + "\""), std::string::npos) << name << " leads to its part";
      }
    }
    const Reply about = get("/about.html");
    // Compares two truths: the offer must be there with a web build and must be missing without
    // one.
    EXPECT_EQ(about.raw.find("Play in your browser") != std::string::npos, web) << "the page offers the web build it has";
    EXPECT_NE(about.raw.find("id=\"share\""), std::string::npos) << "its social part shares the game";
    // The next pass assigns a new serving thread, and assigning over one that was not joined would
    // end the whole test program.
    stop();
  }
}

TEST_F(ServerTest, SettingsComeFromTheFileGivenAndOnlyToClientsWithAnotherVersion) {
  std::filesystem::create_directories(options.dataDir);
  options.settingsFile = dir / "live.json";
  std::ofstream(options.settingsFile) << R"({"updateVer": 3, "CongfigVersion": 7, "iosid": "rate-1",
      "TuiRate": 4, "TuiAppId": "com.example.rec", "IAd_Unit": "unit-7",
      "FlowTuiIcon": "star", "FlowTuiAppleId": "com.example.star"})";
  start();

  for (const char* phoneType : {"android", "iphone"}) {
    const Reply fresh = get(updateQuery("0", phoneType));
    ASSERT_EQ(fresh.status, 200) << fresh.raw;
    EXPECT_EQ(fresh.body["type"], 1);
    EXPECT_EQ(fresh.body["updateVer"], 3);
    EXPECT_EQ(fresh.body["CongfigVersion"], 7);
    EXPECT_EQ(fresh.body["iosid"], "rate-1");
    EXPECT_EQ(fresh.body["TuiRate"], 4);
    EXPECT_EQ(fresh.body["TuiAppId"], "com.example.rec");
    EXPECT_EQ(fresh.body["IAd_Unit"], "unit-7");
    EXPECT_EQ(fresh.body["FlowTuiIcon"], "star");
    EXPECT_EQ(fresh.body["FlowTuiAppleId"], "com.example.star");
    EXPECT_EQ(fresh.body["Submit_Cha"], 1);  // not in the file: its default
  }

  // The client's version is compared with updateVer, here 3, and not with CongfigVersion, here 7.
  // When they are equal the reply has type 0 and leaves the settings out, but still names the
  // CongfigVersion.
  const Reply current = get(updateQuery("3"));
  ASSERT_EQ(current.status, 200);
  EXPECT_EQ(current.body, Json::parse(R"({"state": "success", "type": 0, "CongfigVersion": 7})"));
}

TEST(Settings, FileThatIsNotUsableIsRefusedWithTheReason) {
  // Each reason is a part of the expected message, not all of it. Values are not converted, so "1"
  // and 1.5 are refused as whole numbers; 3000000000 lies above the largest 32-bit int,
  // 2147483647. The 11 and the 0 lie just outside their ranges.
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"{", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"TuiIcon": "a", "FlowIcon": "b"})", "unknown member \"FlowIcon\""},
      {R"({"InAdShow": "1"})", "\"InAdShow\" must be a whole number"},
      {R"({"InAdShow": 1.5})", "\"InAdShow\" must be a whole number"},
      {R"({"InAdShow": -1})", "\"InAdShow\" must be a whole number"},
      {R"({"InAdShow": 3000000000})", "\"InAdShow\" must be a whole number"},
      {R"({"TuiRate": 11})", "\"TuiRate\" must be a whole number from 0 to 10"},
      {R"({"updateVer": 0})", "\"updateVer\" must be a whole number from 1"},
      {R"({"TuiIcon": null})", "\"TuiIcon\" must be a string"},
      {R"({"IAd_Unit": 5})", "\"IAd_Unit\" must be a string or null"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(server::Settings::parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
  }
}

TEST_F(ServerTest, SaveThenRestoreRoundTripsAndSurvivesARestart) {
  // The settings file lies in the data folder, which the fixture only names. Without the folder
  // the stream would fail silently and the server would not see this iosid.
  std::filesystem::create_directories(options.dataDir);
  std::ofstream(options.settingsFile) << R"({"iosid": "rate-1"})";
  start();
  const Reply saved = post("/app_request.php", saveForm("p1", "12", "2050", "0|0|0|0|0|0|0", "1200|850|0|0|0|0|0"));
  ASSERT_EQ(saved.status, 200) << saved.raw;
  EXPECT_EQ(saved.body, Json::parse(R"({"state": "success", "iosid": "rate-1"})"));

  // The gems were sent as text and come back as a number, while the score stays a string. Whole
  // bodies are compared, so an extra member or a changed type fails too.
  const Json expected = Json::parse(R"({"state": "success", "type": 2, "iosid": "rate-1", "score": "2050",
      "LevelScoreString": "1200|850|0|0|0|0|0", "LevelStarString": "0|0|0|0|0|0|0", "Gems": 12})");
  const Reply restored = get("/app_request.php?" + deviceQuery("p1"));
  ASSERT_EQ(restored.status, 200) << restored.raw;
  EXPECT_EQ(restored.body, expected);

  // The new server has nothing in memory from the old one, so the same reply must come from
  // storage.
  restart();
  EXPECT_EQ(get("/app_request.php?" + deviceQuery("p1")).body, expected);
}

TEST_F(ServerTest, ASaveNeverLowersTheKeptProgress) {
  start();
  ASSERT_EQ(post("/app_request.php", saveForm("p1", "12", "2050", "1|0|0|0|0|0", "1200|850|0|0|0|0")).status, 200);
  // The same phone starting afresh after a lost restore, and a longer catalogue.
  ASSERT_EQ(post("/app_request.php", saveForm("p1", "5", "1200", "0|2|0|0|0|0|0", "0|900|300|0|0|0|40")).status,
            200);
  const Reply r = get("/app_request.php?" + deviceQuery("p1"));
  // Each level keeps its higher value: 1200 against 0 stays 1200, and 850 against 900 becomes 900.
  // The seventh level, which the first save did not have, comes in as 40.
  EXPECT_EQ(r.body["LevelScoreString"], "1200|900|300|0|0|0|40");
  EXPECT_EQ(r.body["LevelStarString"], "1|2|0|0|0|0|0");
  // The second save brought 1200, so the higher total of the first one stands.
  EXPECT_EQ(r.body["score"], "2050");
  EXPECT_EQ(r.body["Gems"], 5);  // gems are spent, so the latest count stands
}

TEST_F(ServerTest, SavesArrivingTogetherAreAllMerged) {
  start();
  // Each sender raises its own level; a lost update would leave one of them at 0.
  std::vector<std::thread> senders;
  // Six threads save for the same phone, each sending 0 for the levels of the others. The end
  // result is right only if reading the kept copy, merging and writing it back cannot interleave
  // with another save.
  for (int level = 0; level < 6; ++level) {
    senders.emplace_back([this, level] {
      for (int round = 1; round <= 5; ++round) {
        std::string scores = "0|0|0|0|0|0";
        // Every score is one digit followed by a separator, so level 2 sits at index 4. This holds
        // only while the rounds stay below 10.
        scores[static_cast<size_t>(level) * 2] = static_cast<char>('0' + round);
        EXPECT_EQ(post("/app_request.php", saveForm("p1", "1", "1", "0|0|0|0|0|0", scores)).status, 200);
      }
    });
  }
  for (std::thread& t : senders) t.join();
  // The highest round each sender reached is 5, whatever the order in which the saves arrived.
  EXPECT_EQ(get("/app_request.php?" + deviceQuery("p1")).body["LevelScoreString"], "5|5|5|5|5|5");
}

TEST_F(ServerTest, RestoreOfAnUnknownPhoneIsAnErrorThatCreditsNothing) {
  start();
  // Another phone has a copy, so the error below is about p2 and not about empty storage.
  ASSERT_EQ(post("/app_request.php", saveForm("p1", "12", "2050", "0|0|0|0|0|0", "1200|850|0|0|0|0")).status, 200);
  const Reply r = get("/app_request.php?" + deviceQuery("p2"));
  // The refusal is in the body: the HTTP status stays 200, and the state and error_type tell the
  // game what happened.
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.body["state"], "error");
  EXPECT_EQ(r.body["error_type"], 3);
  EXPECT_TRUE(r.body["iosid"].is_string());
  // The game credits gems whenever the text merely holds the name.
  EXPECT_EQ(r.raw.find("Gems"), std::string::npos);
  EXPECT_EQ(r.raw.find("LevelScoreString"), std::string::npos);
}

TEST_F(ServerTest, RequestsForAnotherApplicationAreRefused) {
  start();
  // Apart from the application id these fields are what the game would send, so the id alone
  // explains the refusal.
  const std::string other = formOf({{"appId", "9"}, {"phoneType", "android"}, {"phoneId", "p1"}});
  const std::string device = "&" + formOf({{"Ratio", "480x800"}, {"PName", "x"}});
  const Reply replies[] = {
      get("/app_update.php?" + other + "&ver=0"),
      get("/app_request.php?" + other + device),
      post("/app_request.php", other + "&gems=1&score=1&lStarString=0&lScoreString=1" + device),
      get("/activate.php?" + other + device),
  };
  for (const Reply& r : replies) {
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body["state"], "error") << r.raw;
    EXPECT_EQ(r.body["error_type"], 2) << r.raw;
  }
  // Starts as true so that the check below proves restore() cleared it. An empty result with
  // `failed` false means that there is no copy, not that reading it went wrong.
  bool failed = true;
  EXPECT_FALSE(server->saves().restore("p1", failed));
  EXPECT_FALSE(failed);
  EXPECT_FALSE(server->saves().activation("p1"));
}

TEST_F(ServerTest, ActivationIsRecordedAndCountedAcrossRestarts) {
  start();
  const Reply r = get("/activate.php?" + deviceQuery("p1", "First name"));
  ASSERT_EQ(r.status, 200) << r.raw;
  EXPECT_EQ(r.body["state"], "success");
  EXPECT_TRUE(r.body["CongfigVersion"].is_number_integer());
  // No reply carries the count or the device, so they are read from the server's own storage.
  auto first = server->saves().activation("p1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->times, 1);
  EXPECT_EQ(first->device.phoneType, "android");
  EXPECT_EQ(first->device.ratio, "480x800");
  EXPECT_EQ(first->device.phoneName, "First name");

  restart();
  ASSERT_EQ(get("/activate.php?" + deviceQuery("p1", "Second name")).status, 200);
  auto again = server->saves().activation("p1");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->times, 2);
  EXPECT_EQ(again->device.phoneName, "Second name");
  // A repeated activation raises the count and takes over the new name, but keeps the time of the
  // first.
  EXPECT_EQ(again->firstAt, first->firstAt);
  // Equal times are allowed, since both activations may fall within one step of the clock.
  EXPECT_GE(again->lastAt, first->lastAt);
  EXPECT_FALSE(server->saves().activation("p2"));
}

TEST_F(ServerTest, DeviceNamesArriveAsOneFieldAndAreKeptByteForByte) {
  start();
  // Phones send their names in whatever encoding they have: Latin-1, UTF-8 cut short.
  for (const std::string name :
       {"Kim's phone & co = 1? #2", "x&phoneId=evil", "a+b%20c", "Ωmega phone", "J\xFCrgen", "Ren\xC3"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(get("/activate.php?" + deviceQuery("p1", name)).status, 200);
    // The same phone is used in every pass, so each name must also replace the one before it.
    EXPECT_EQ(server->saves().activation("p1")->device.phoneName, name);

    // A save stores the device apart from the activation, so the name is checked along this way as
    // well.
    ASSERT_EQ(post("/app_request.php", saveForm("p1", "1", "1", "0|0|0|0|0|0", "1|0|0|0|0|0", name)).status, 200);
    bool failed = false;
    EXPECT_EQ(server->saves().restore("p1", failed)->device.phoneName, name);
  }
  bool failed = false;
  // Had the "&" in the second name split the field, a record could have been made under this id.
  EXPECT_FALSE(server->saves().activation("evil"));
  EXPECT_FALSE(server->saves().restore("evil", failed));
}

}  // namespace
}  // namespace server_test
