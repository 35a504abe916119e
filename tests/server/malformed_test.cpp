/*
 * Sends requests the server must refuse and checks the HTTP status, the JSON error reply and that
 * nothing was stored. The tables hold one row per fault, and a loop sends or checks the rows
 * against one running server, so a row that upset the server would show in the rows after it.
 * Faults in a field give status 400 with error_type 1, while size and routing faults have their
 * own statuses. The last test calls the level list parser directly, without a server.
 */
#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

struct BadRequest {
  const char* what;
  bool post;
  std::string target;
  std::string body;
  const char* field;  // the field the error names
};

// These build GET targets from fields in the order given. Repeated names are kept, which is how
// the cases with two phoneId values are made.
std::string update(Fields fields) { return "/app_update.php?" + formOf(fields); }
std::string restore(Fields fields) { return "/app_request.php?" + formOf(fields); }
std::string activate(Fields fields) { return "/activate.php?" + formOf(fields); }

// A level list text of so many entries, all 0 but the first.
std::string levels(int entries, const std::string& first = "0") {
  // For example, levels(3, "7") gives "7|0|0". The first entry is written even when entries is
  // below 1.
  std::string text = first;
  for (int i = 1; i < entries; ++i) text += "|0";
  return text;
}

TEST_F(ServerTest, MalformedRequestsGetAnErrorReplyNamingTheField) {
  start();
  // Each row but the last spoils one field and leaves the others valid, so the name in the message
  // shows which check refused it. In the last row everything is missing, and appId is the field
  // reported. For a GET the body is left empty and not sent.
  const BadRequest cases[] = {
      {"ver missing", false, update({{"appId", "8"}, {"phoneType", "android"}, {"phoneId", "p1"}}), "", "ver"},
      {"ver not a number", false, update({{"appId", "8"}, {"phoneType", "android"}, {"phoneId", "p1"}, {"ver", "abc"}}),
       "", "ver"},
      {"ver negative", false, update({{"appId", "8"}, {"phoneType", "android"}, {"phoneId", "p1"}, {"ver", "-1"}}), "",
       "ver"},
      {"appId not a number", false, update({{"appId", "8a"}, {"phoneType", "android"}, {"phoneId", "p1"}, {"ver", "0"}}),
       "", "appId"},
      {"unknown phone type", false,
       update({{"appId", "8"}, {"phoneType", "windows"}, {"phoneId", "p1"}, {"ver", "0"}}), "", "phoneType"},
      {"empty phone id", false, update({{"appId", "8"}, {"phoneType", "android"}, {"phoneId", ""}, {"ver", "0"}}), "",
       "phoneId"},
      {"phone id twice", false,
       update({{"appId", "8"}, {"phoneType", "android"}, {"phoneId", "p1"}, {"phoneId", "p2"}, {"ver", "0"}}), "",
       "phoneId"},
      {"phone id twice, alike", false,
       update({{"appId", "8"}, {"phoneType", "android"}, {"phoneId", "p1"}, {"phoneId", "p1"}, {"ver", "0"}}), "",
       "phoneId"},
      {"gems twice in a save, alike", true, "/app_request.php",
       saveForm("p1", "1", "1", "0|0|0|0|0|0", "1|0|0|0|0|0") + "&gems=1", "gems"},
      {"ratio not WxH", false,
       restore({{"appId", "8"}, {"phoneType", "android"}, {"phoneId", "p1"}, {"Ratio", "480*800"}, {"PName", "x"}}), "",
       "Ratio"},
      {"control character in name", false,
       restore({{"appId", "8"}, {"phoneType", "android"}, {"phoneId", "p1"}, {"Ratio", "480x800"}, {"PName", "a\x01"}}),
       "", "PName"},
      {"name too long", false,
       restore({{"appId", "8"},
                {"phoneType", "android"},
                {"phoneId", "p1"},
                {"Ratio", "480x800"},
                {"PName", std::string(300, 'n')}}),
       "", "PName"},
      {"name missing", false, activate({{"appId", "8"}, {"phoneType", "android"}, {"phoneId", "p1"}, {"Ratio", "1x1"}}),
       "", "PName"},
      {"letter in a list", true, "/app_request.php", saveForm("p1", "1", "1", "0|0|0|0|0|0", "1|x|3|0|0|0"),
       "lScoreString"},
      {"empty list entry", true, "/app_request.php", saveForm("p1", "1", "1", "0|0||0|0|0", "1|0|0|0|0|0"),
       "lStarString"},
      {"trailing bar", true, "/app_request.php", saveForm("p1", "1", "1", "0|0|0|0|0|0", "1|0|0|0|0|0|"),
       "lScoreString"},
      {"empty list", true, "/app_request.php", saveForm("p1", "1", "1", "", "1|0|0|0|0|0"), "lStarString"},
      {"negative entry", true, "/app_request.php", saveForm("p1", "1", "1", "0|0|0|0|0|0", "1|-5|0|0|0|0"),
       "lScoreString"},
      {"too many levels", true, "/app_request.php", saveForm("p1", "1", "1", "0|0|0|0|0|0", levels(1001)),
       "lScoreString"},
      {"negative gems", true, "/app_request.php", saveForm("p1", "-3", "1", "0|0|0|0|0|0", "1|0|0|0|0|0"), "gems"},
      {"score too big", true, "/app_request.php", saveForm("p1", "1", "99999999999", "0|0|0|0|0|0", "1|0|0|0|0|0"),
       "score"},
      {"empty form", true, "/app_request.php", "", "appId"},
  };
  for (const BadRequest& c : cases) {
    SCOPED_TRACE(c.what);
    const Reply r = c.post ? post(c.target, c.body) : get(c.target);
    EXPECT_EQ(r.status, 400);
    // A reply that is not JSON leaves a discarded value in body, and indexing that would throw.
    // The assertion stops the test first and prints the raw text.
    ASSERT_TRUE(r.body.is_object()) << r.raw;
    EXPECT_EQ(r.body["state"], "error");
    EXPECT_EQ(r.body["error_type"], 1);
    // rfind with position 0 can match at the start alone, so the message must begin with the
    // field's name, not merely contain it.
    EXPECT_EQ(r.body["message"].get<std::string>().rfind(c.field, 0), 0u) << r.raw;
  }
  // It starts as true so that the false checked below must have been set by restore(): the store
  // was read without trouble and holds no save for p1.
  bool failed = true;
  EXPECT_FALSE(server->saves().restore("p1", failed));
  EXPECT_FALSE(failed);
}

TEST_F(ServerTest, OversizedAndUnroutedRequestsGetAnErrorReplyAndTheServerGoesOn) {
  start();
  // The requests are sent while this array is being filled, in row order, so all four have been
  // answered before the first check runs.
  const struct {
    const char* what;
    Reply reply;
    int status;
    int errorType;
  } cases[] = {
      {"body over the limit", post("/app_request.php", saveForm("p1", "1", "1", "0", std::string(20000, '1'))), 413,
       4},
      {"address over the limit", get("/app_update.php?ver=" + std::string(10000, '0')), 414, 4},
      {"unknown page", get("/nothing.php?appId=8"), 404, 1},
      {"settings posted", post("/app_update.php", "appId=8"), 404, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.reply.status, c.status);
    ASSERT_TRUE(c.reply.body.is_object()) << c.reply.raw;
    EXPECT_EQ(c.reply.body["state"], "error");
    EXPECT_EQ(c.reply.body["error_type"], c.errorType);
  }
  const Reply after =
      get("/app_update.php?" + formOf({{"appId", "8"}, {"phoneType", "android"}, {"phoneId", "p1"}, {"ver", "0"}}));
  EXPECT_EQ(after.body["state"], "success");
}

TEST(LevelList, OnlyWholeNumbersJoinedByBarsAreTaken) {
  // The limits are tested on both sides: 1000 entries pass and 1001 do not, 2147483647 passes and
  // 2147483648 does not.
  const std::string thousand = levels(1000, "7");
  const struct {
    std::string text;
    bool taken;
  } cases[] = {
      {"1200|850|0|0|0|0", true}, {"0", true},           {"2147483647", true},  {"007|1", true},
      {thousand, true},           {thousand + "|0", false}, {"2147483648", false}, {"+1|0", false},
      {" 1|0", false},            {"1.5|0", false},       {"|1", false},         {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(server::parseLevelList(c.text).has_value(), c.taken) << c.text.substr(0, 40);
  // Leading zeros are accepted but not kept, because joining writes the parsed numbers: "007|1"
  // comes back as "7|1".
  EXPECT_EQ(server::joinLevelList(*server::parseLevelList("007|1")), "7|1");
}

}  // namespace
}  // namespace server_test
