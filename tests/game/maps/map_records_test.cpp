/*
 * Checks every built-in map record against a hand-kept table of sizes, backgrounds, point counts
 * and shooter counts. Each test gets its records from Utility::GetLevelDataClass by key, and the
 * packed texts inside a record are cut up by split and pathsOf, so the assertions compare single
 * entries and not whole strings. The table is in the order of MapKeys, and that position is also
 * the expected bgIndex. The tests share no changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/base/Utility.h"
#include "game/maps/MapRecords.h"

namespace game {
namespace {

// The result starts with one empty piece, so it never has size zero: "" gives one empty piece and
// "a|" gives "a" and "". An empty cannons text would therefore count as one shooter, not none.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == sep) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

// The path entries of one path, in order, as "X,Y" texts.
std::vector<std::vector<std::string>> pathsOf(const baseleveldata& r) {
  // Each stored entry reads "P,X,Y", with P the number of its path. Entries 0, 0, 1 give two paths
  // of two points and one point.
  std::vector<std::vector<std::string>> out;
  for (const std::string& entry : split(r.paths, '|')) {
    const auto f = split(entry, ',');
    EXPECT_EQ(f.size(), 3u) << entry;
    // The failed check above does not stop the test, so a malformed entry is skipped before f[1]
    // and f[2] are read.
    if (f.size() != 3) continue;
    const size_t p = std::stoul(f[0]);
    // A path number equal to the count so far opens the next path. Numbers running 0, 1, 0 fail
    // the check below, because the last entry expects one path where two are already open.
    if (p == out.size()) out.emplace_back();
    EXPECT_EQ(p + 1, out.size()) << "path " << p << " is not stored in one piece";
    out.back().push_back(f[1] + "," + f[2]);
  }
  return out;
}

// One expected map. The length of points is the number of paths, and each value is the number of
// entries in that path, so {127, 122} means two paths. shooters counts the entries of the cannons
// text.
struct Row {
  const char* key;
  int Width, Heigh;
  const char* bgPos;
  const char* bgName;
  std::vector<size_t> points;
  size_t shooters;
};

// Rows must stay in the order of MapKeys, because the catalogue test pairs them by index.
const std::vector<Row>& table() {
  static const std::vector<Row> rows = {
      {"ye_death_spiral", 479, 678, "240,408", "201602031253", {176}, 2},
      {"Brethren_Of_The_Coast", 480, 674, "240,400", "201602031254", {151}, 2},
      {"crossbones", 477, 659, "240,400", "201602031255", {142}, 2},
      {"hands_of_doom", 480, 670, "240,402", "201602031256", {127, 122}, 2},
      {"shipping_lanes", 469, 638, "234,400", "201602031257", {109}, 2},
      {"scurvy_serpent", 467, 568, "234,360", "201602031258", {75}, 3},
      {"high_seas", 478, 656, "240,400", "201602031259", {138}, 2},
      {"whirlpools", 480, 657, "240,400", "201602031260", {63, 56}, 2},
      {"raid_of_terror", 467, 677, "234,396", "201602031261", {123}, 2},
      {"dead_reckoning", 479, 666, "238,408", "201602031262", {107}, 2},
      {"bermuda_triangle", 472, 651, "244,408", "201602031263", {73}, 2},
      {"come_about", 442, 631, "220,390", "201602031264", {67}, 2},
      {"Shiver_Me_Timbers", 480, 649, "240,402", "201602031265", {47, 47}, 2},
      {"treasure_hunt", 475, 659, "242,394", "201602031266", {103}, 2},
      {"hold_the_line", 443, 550, "258,362", "201602031267", {29}, 4},
      {"behind_these_pirate_eyes", 480, 663, "240,390", "201602031268", {91}, 3},
      {"treacherous_reef", 470, 641, "245,400", "201602031269", {98}, 2},
      {"sea_monster", 454, 538, "252,455", "201602031270", {98}, 2},
      {"Isthmus_of_Panama", 477, 656, "242,401", "201602031271", {71, 71}, 2},
      {"trade_winds", 474, 661, "238,400", "201602031272", {112}, 2},
      {"sands_of_time", 476, 669, "238,396", "201602031273", {101}, 2},
      {"slimey_pete", 471, 655, "236,396", "201602031274", {97}, 2},
      {"landfall", 470, 642, "245,396", "201602031275", {80}, 2},
      {"plunder_path", 473, 658, "243,401", "201602031276", {36, 37}, 2},
      {"powder_monkey", 475, 656, "240,402", "201602031277", {69}, 2},
      {"shipwreck_cove", 480, 650, "240,400", "201602031278", {67, 69}, 2},
  };
  return rows;
}

TEST(MapRecordsTest, EveryMapMatchesTheCatalogueRow) {
  // The sizes must match before the loop, which indexes both lists with the same i.
  ASSERT_EQ(MapKeys().size(), table().size());
  for (size_t i = 0; i < table().size(); ++i) {
    const Row& row = table()[i];
    SCOPED_TRACE(row.key);
    EXPECT_EQ(MapKeys()[i], row.key);
    const auto r = Utility::GetLevelDataClass(row.key);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->bgIndex, static_cast<int32_t>(i));
    EXPECT_EQ(r->Width, row.Width);
    EXPECT_EQ(r->Heigh, row.Heigh);
    EXPECT_EQ(r->bgPos, row.bgPos);
    EXPECT_EQ(r->bgName, row.bgName);
    EXPECT_FALSE(r->isResources);
    // Only the first record has a name that differs from its key; it has spaces where the key has
    // underscores.
    EXPECT_EQ(r->name, i == 0 ? std::string("ye death spiral") : std::string(row.key));
    EXPECT_EQ(split(r->cannons, '|').size(), row.shooters);
    EXPECT_EQ(split(r->coins, '|').size(), 2u);

    const auto paths = pathsOf(*r);
    // A wrong path count ends the test here, because the loop indexes row.points by path number.
    ASSERT_EQ(paths.size(), row.points.size());
    for (size_t p = 0; p < paths.size(); ++p) {
      EXPECT_EQ(paths[p].size(), row.points[p]) << "path " << p;
      // The shortest path in the table is hold_the_line with 29 points. This lower bound holds
      // apart from the row, so a table edit that shortens a path further also fails.
      EXPECT_GE(paths[p].size(), 29u);
      const float x = std::stof(split(paths[p].front(), ',')[0]);
      // A path has to begin left of 0 or right of 480. The first path of ye_death_spiral starts at
      // -68.8 and the second of Shiver_Me_Timbers at 556.
      EXPECT_TRUE(x < 0 || x > 480) << "path " << p << " starts at " << paths[p].front();
    }
  }
}

// The rejected keys are the display name of the first map, two changes of letter case, the empty
// text and a trailing space. None of them is trimmed or folded into a match.
TEST(MapRecordsTest, LookupTakesOnlyExactKeys) {
  for (const char* key :
       {"ye death spiral", "YE_DEATH_SPIRAL", "Ye_death_spiral", "", "ye_death_spiral "}) {
    EXPECT_EQ(Utility::GetLevelDataClass(key), nullptr) << '"' << key << '"';
  }
  const auto spiral = Utility::GetLevelDataClass("ye_death_spiral");
  ASSERT_NE(spiral, nullptr);
  EXPECT_EQ(spiral->name, "ye death spiral");
}

TEST(MapRecordsTest, EachLookupBuildsAFreshEqualRecord) {
  for (const std::string& key : MapKeys()) {
    const auto a = Utility::GetLevelDataClass(key);
    const auto b = Utility::GetLevelDataClass(key);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Both records are still held here, so different addresses prove two separate objects and not
    // one address used twice.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->paths, b->paths) << key;
    EXPECT_EQ(a->cannons, b->cannons) << key;
    EXPECT_EQ(a->coins, b->coins) << key;
    EXPECT_EQ(a->bgIndex, b->bgIndex) << key;
  }
}

TEST(MapRecordsTest, ANewBaseRecordIsEmpty) {
  // A const object without an initialiser compiles only while the class itself gives its plain
  // members a starting value.
  const baseleveldata r;
  EXPECT_TRUE(r.paths.empty() && r.cannons.empty() && r.coins.empty() && r.name.empty() &&
              r.bgPos.empty() && r.bgName.empty());
  EXPECT_EQ(r.bgIndex, 0);
  EXPECT_EQ(r.Width, 0);
  EXPECT_EQ(r.Heigh, 0);
  EXPECT_FALSE(r.isResources);
}

// The order of the entries is part of the data, so the whole list is compared in sequence.
TEST(MapRecordsTest, HandsOfDoomListsShooterOneFirst) {
  const auto r = Utility::GetLevelDataClass("hands_of_doom");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(split(r->cannons, '|'),
            (std::vector<std::string>{"443.4,432.25,-135,1", "60.55,383.25,0,0"}));
}

TEST(MapRecordsTest, SixMapsHaveTwoPaths) {
  // A set makes the comparison independent of the order in which MapKeys lists the maps.
  std::set<std::string> twoPaths;
  for (const std::string& key : MapKeys()) {
    if (pathsOf(*Utility::GetLevelDataClass(key)).size() == 2) twoPaths.insert(key);
  }
  EXPECT_EQ(twoPaths,
            (std::set<std::string>{"hands_of_doom", "whirlpools", "Shiver_Me_Timbers",
                                   "Isthmus_of_Panama", "plunder_path", "shipwreck_cove"}));
}

TEST(MapRecordsTest, QuotedTrackEndsAreKept) {
  // begin holds the first points of the path and end the last ones, both in stored order. Neither
  // may be longer than the path itself.
  struct Case {
    const char* key;
    size_t path;
    std::vector<std::string> begin, end;
  };
  const std::vector<Case> cases = {
      {"Shiver_Me_Timbers",
       0,
       {"-53.55,100.3", "-34.55,100.3", "-18.55,100.3", "0.4,100.3", "19.4,100.3"},
       {"120.4,351.3", "119.4,322.3", "120.4,290.3"}},
      {"Shiver_Me_Timbers",
       1,
       {"556,673.3", "533,686.3", "509,695.3"},
       {"349.4,522.3", "347.4,553.3"}},
      {"hold_the_line",
       0,
       {"548.4,106.3", "532.4,106.3", "511.4,106.3", "478.4,106.25", "440.4,106.25"},
       {"409.4,614.25", "409.4,515.25", "296.4,515.25", "173.45,515.25"}},
      {"ye_death_spiral",
       0,
       {"-68.8,448.5", "-54.4,435.85", "-40.5,422.7"},
       {"139.9,462.6", "141.9,446.6", "147.9,429.05"}},
  };
  for (const Case& c : cases) {
    const auto paths = pathsOf(*Utility::GetLevelDataClass(c.key));
    ASSERT_GT(paths.size(), c.path) << c.key;
    const auto& pts = paths[c.path];
    // Points are compared as text and not as numbers, so even a rewritten decimal such as 100.30
    // for 100.3 would fail.
    EXPECT_EQ(
        std::vector<std::string>(pts.begin(), pts.begin() + static_cast<long>(c.begin.size())),
        c.begin)
        << c.key << " path " << c.path;
    EXPECT_EQ(std::vector<std::string>(pts.end() - static_cast<long>(c.end.size()), pts.end()),
              c.end)
        << c.key << " path " << c.path;
  }
}

}  // namespace
}  // namespace game
