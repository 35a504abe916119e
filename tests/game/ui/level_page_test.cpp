// The level-select map: which page opens, where the marker stands and walks, locks, stars and
// scores on the tiles, the flip buttons and a press on a tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/image.h"

#include "engine/input/pointer.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "game/display/GameButton.h"
#include "game/display/GameScoreScript.h"
#include "game/display/Num.h"
#include "game/base/LevelConfig.h"
#include "game/levels/LevelScene.h"
#include "game/levels/Levels.h"
#include "game/services/GameData.h"
#include "game/ui/GameControl.h"
#include "game/ui/LevelPage.h"
#include "game/ui/LevelSelectItems.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

// Opens the real map page inside the built game scene and compares what it shows with the player's
// saved place. The fixture's open() writes the three LevelConfig numbers, presses play on the menu
// and steps frames until the slide has settled; the tests then read the page's fields, tiles and
// marker directly, or push pointer events at them. Levels are counted from 1 and map pages from 0.
// Time passes only through frames, so each wait is a fixed number of steps, and the numbers must
// be in place before the menu is pressed.
struct Progress {
  int unlock, current, before;
};

class LevelPageTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    root = BuildGameScene(scene);
    frames(1);
  }

  // Sets the player's place on the map, then goes from the menu to the map and lets it settle.
  LevelPage& open(Progress p) {
    // All three are set on every call, so a second open() in one test takes nothing over from the
    // first.
    LevelConfig::unlock_level = p.unlock;
    LevelConfig::current_level = p.current;
    LevelConfig::before_level = p.before;
    control()->MenuPlayHandle();
    // 36 frames give the slide from the menu time to end before the current view is taken as the
    // map.
    waitSeconds(0.6);
    LevelPage* page = control()->CurGameView.getComponent<LevelPage>();
    EXPECT_NE(page, nullptr);
    return *page;
  }
  GameControl* control() { return root.getComponent<GameControl>(); }
  // Sixty frames make a second. The added half rounds to the nearest frame, so 0.7 s gives 42 even
  // if the product comes out a hair under.
  void waitSeconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  // SelectObj_ary mixes tiles with the dots of the road; the cast drops the dots. The result is
  // null when the level is not on the page now shown.
  static LevelSelectThume* tile(LevelPage& page, const std::string& name) {
    for (const auto& ref : page.SelectObj_ary) {
      auto* t = dynamic_cast<LevelSelectThume*>(ref.get());
      if (t && t->gameObject().name() == name) return t;
    }
    return nullptr;
  }
  // Levels count from 1 and the list from 0: level 13 reads entry 12.
  static std::string name(LevelPage& page, int level) { return page.levels->levelList[level - 1]; }
  // The marker's resting place, 0.4 units over the tile, which is 40 design pixels at 100 to the
  // unit.
  static engine::Vec3 above(const LevelSelectThume* t) {
    const engine::Vec3 p = t->gameObject().position();
    return {p.x, p.y + 0.4f, p.z};
  }
  static engine::Vec3 marker(LevelPage& page) { return page.YouIconObject.gameObject().position(); }
  // A built picture, read once.
  const engine::Image* picture(const std::string& name) {
    // A picture that cannot be read is kept as an empty entry, so it is not tried again and gives
    // null each time. Map entries do not move, so a pointer handed out stays good while others are
    // added.
    auto it = pictures.find(name);
    if (it == pictures.end()) {
      const auto path = engine::files::resourcePath(name);
      it = pictures.emplace(name, path ? engine::loadPng(*path) : std::nullopt).first;
    }
    return it->second ? &*it->second : nullptr;
  }
  // Climbs from the object to the root and counts the object itself, so a tile's own renderer is
  // under that tile.
  static bool under(engine::GameObject o, engine::GameObject top) {
    for (engine::GameObject up = o; up; up = up.parent()) {
      if (up == top) return true;
    }
    return false;
  }
  // Looks only at the direct children of the current page, where the lock is hung; a lock on a
  // page sliding away does not count.
  static bool pageLocked(LevelPage& page) {
    bool found = false;
    for (engine::GameObject child : page.curentpageObject.children()) found |= child.name() == "LevelPageLock";
    return found;
  }

  engine::GameObject root;
  // Pictures by resource name, filled by picture(); an empty value marks one that could not be
  // read.
  std::map<std::string, std::optional<engine::Image>> pictures;
};

// Depth is left out on purpose of the comparison; 1e-3 units is a tenth of a design pixel.
void expectNear(engine::Vec3 a, engine::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}

// The answer reads page|first level|last level. The cases sit on both sides of a page's edge, such
// as 12 and 13, and level 79, one past the last, gives page -1 with the last page's range. Without
// the fixture, the test resets the statics and loads the level settings itself.
TEST(LevelPageMapInfo, PagesCoverTheLevelsInOrder) {
  ResetGameStatics();
  LevelConfig::init();
  const std::pair<int, const char*> cases[] = {{1, "0|1|12"},   {12, "0|1|12"},  {13, "1|13|27"}, {41, "2|28|41"},
                                               {55, "3|42|55"}, {64, "4|56|64"}, {78, "5|65|78"}, {79, "-1|65|78"}};
  for (const auto& [level, info] : cases) EXPECT_EQ(LevelPage::getMapInfo(level), info) << level;
}

// Which page opens and where the marker stands at once.
struct Opening {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  Progress progress;
  // The page counts from 0; the first and last level count from 1 and both belong to the page.
  int map_id, start_id, end_id;
  int marker;  // the level the marker stands above when the page opens
  // True when the marker still has to walk to the current level; until it arrives the page is not
  // ready to flip.
  bool walks;
  // Whether each flip button is active.
  bool prev, next;
};

class LevelPageOpening : public LevelPageTest, public ::testing::WithParamInterface<Opening> {};

// Runs once for each row below. The checks come right after open(), so a marker due to walk must
// still be at the level it came from.
TEST_P(LevelPageOpening, ShowsThePageOfTheCurrentLevel) {
  const Opening& o = GetParam();
  LevelPage& page = open(o.progress);
  EXPECT_EQ(page.map_id, o.map_id);
  EXPECT_EQ(page.start_id, o.start_id);
  EXPECT_EQ(page.end_id, o.end_id);
  EXPECT_EQ(page.markerLevel, o.marker);
  // The marker's level must have a tile on the page shown, otherwise there is no place to compare
  // with.
  const LevelSelectThume* at = tile(page, name(page, o.marker));
  ASSERT_NE(at, nullptr);
  expectNear(marker(page), above(at));
  EXPECT_EQ(page.flipReady, !o.walks);
  EXPECT_EQ(page.flipPrev.gameObject().activeSelf(), o.prev);
  EXPECT_EQ(page.flipNext.gameObject().activeSelf(), o.next);
  EXPECT_FALSE(pageLocked(page));
}

// The marker walks only in WonLevel5, where the level before and the current one differ and share
// a page. From 12 to 13 the page changes, so it stands on 13 at once; in WalkShown both are 6.
// AllWon has current level 79, past the end, and falls back to page 5 and level 78.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPageOpening,
    ::testing::Values(Opening{"FirstLaunch", {1, 1, -1}, 0, 1, 12, 1, false, false, true},
                      Opening{"WonLevel5", {6, 6, 5}, 0, 1, 12, 5, true, false, true},
                      Opening{"WonLevel12", {13, 13, 12}, 1, 13, 27, 13, false, true, true},
                      Opening{"WalkShown", {6, 6, 6}, 0, 1, 12, 6, false, false, true},
                      Opening{"AllWon", {79, 79, 78}, 5, 65, 78, 78, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPageTest, FirstLaunchUnlocksOnlyTheFirstTileAndItsRoadStaysDark) {
  LevelPage& page = open({1, 1, -1});
  for (const auto& ref : page.SelectObj_ary) {
    const SelectPointBase* item = ref.get();
    const bool isTile = dynamic_cast<const LevelSelectThume*>(item) != nullptr;
    // Tiles and dots carry the same flag on their background, so one check covers the whole road.
    const bool lit = item->BackGrooud_Obj->getBool("unlock");
    const bool first = item->gameObject().name() == "1-1";
    EXPECT_EQ(lit, first) << item->gameObject().name() << (isTile ? " tile" : " dot");
    if (isTile) {
      EXPECT_EQ(static_cast<const LevelSelectThume*>(item)->locked, !first);
      EXPECT_EQ(static_cast<const LevelSelectThume*>(item)->slock.activeSelf(), !first);
    }
  }
  // Twelve tiles and the dots between them; the last tile has none after it.
  EXPECT_EQ(page.SelectObj_ary.back()->gameObject().name(), name(page, 12));
}

// The marker is looked at twice: 1.3 s after the menu press, when it must not have left level 5,
// and 2.5 s later, when it must have reached level 6. The flip asked for in between must not move
// the page.
TEST_F(LevelPageTest, AfterAWinTheMarkerWalksToTheNewLevelOnceAndFlipsWaitForIt) {
  LevelPage& page = open({6, 6, 5});
  const LevelSelectThume* from = tile(page, name(page, 5));
  const LevelSelectThume* to = tile(page, name(page, 6));
  ASSERT_TRUE(from && to);
  page.NextPage();
  waitSeconds(0.7);
  expectNear(marker(page), above(from));
  EXPECT_EQ(page.map_id, 0) << "no flip while the marker walks";
  EXPECT_EQ(page.markerLevel, 5);
  waitSeconds(2.5);
  expectNear(marker(page), above(to));
  EXPECT_TRUE(page.flipReady);
  EXPECT_EQ(page.markerLevel, 6);
  EXPECT_TRUE(page.YouIconObject->light.activeSelf());
  // With before_level equal to the current level the map opens without a walk, as the WalkShown
  // case has it.
  EXPECT_EQ(LevelConfig::before_level, 6) << "the walk is shown only once";
}

// The lock over the page takes every press meant for a tile beneath and answers it as a locked
// tile does: the lock rattles with the dull knock, and no level starts.
TEST_F(LevelPageTest, AFlipToALockedPageShowsTheLockAndItsTilesCannotBePressed) {
  LevelPage& page = open({1, 1, -1});
  // Page 1 begins at level 13 while only level 1 is unlocked, so the whole page is locked.
  page.NextPage();
  waitSeconds(0.7);
  EXPECT_EQ(page.map_id, 1);
  EXPECT_TRUE(pageLocked(page));
  EXPECT_FALSE(page.YouIconObject.gameObject().activeSelf()) << "the marker stays on its own page";
  audio().clear();
  int presses = 0;
  float rattle = 0;
  for (const auto& ref : page.SelectObj_ary) {
    if (auto* t = dynamic_cast<LevelSelectThume*>(ref.get())) {
      const engine::Vec3 at = t->gameObject().position();
      // World to design pixels: 100 to the unit, the origin in the middle of 480 by 800, and y
      // turned downwards. The point (1, 1) becomes (340, 300).
      scene.pointer().push(engine::PointerRouter::Action::Down, {at.x * 100 + 240, 400 - at.y * 100});
      frames(1);
      // Read between press and release, while the press is still held by the object that took it.
      const engine::GameObject cover = scene.pointer().captured();
      EXPECT_EQ(cover.name(), "LevelPageLock") << t->gameObject().name();
      scene.pointer().push(engine::PointerRouter::Action::Up, {at.x * 100 + 240, 400 - at.y * 100});
      // Half a second for each press lets one rattle die down before the next, so that knocks and
      // presses can be counted against each other.
      for (int f = 0; f < 30; ++f) {
        frames(1);
        // The local x leaves out the page's own place; it is the lock's shift from the middle of
        // its cover.
        rattle = std::max(rattle, std::abs(cover.find("Lock").localPosition().x));
      }
      ++presses;
    }
  }
  EXPECT_EQ(plays("sound/locked.wav"), presses) << "a knock for every press";
  EXPECT_GT(rattle, 0.02f) << "the lock rattled";
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::LEVEL_INDEX) << "no level starts";
  page.PrevPage();
  waitSeconds(0.7);
  EXPECT_EQ(page.map_id, 0);
  EXPECT_FALSE(pageLocked(page));
  EXPECT_TRUE(page.YouIconObject.gameObject().activeSelf());
  page.PrevPage();
  waitSeconds(0.7);
  EXPECT_EQ(page.map_id, 0) << "page 0 has no previous page";
}

// The second flip comes 0.2 s into the first slide. It must start from page 1 as if that had
// arrived, and so end on page 2, with page 0 already gone.
TEST_F(LevelPageTest, AFlipDuringASlideEndsItAndLeavesOnePage) {
  LevelPage& page = open({1, 1, -1});
  page.NextPage();
  waitSeconds(0.2);
  page.NextPage();
  waitSeconds(0.1);
  EXPECT_EQ(page.roadParent.children().size(), 3u) << "the marker, the page left and the page coming";
  waitSeconds(0.7);
  EXPECT_EQ(page.map_id, 2);
  EXPECT_EQ(page.start_id, 28);
  EXPECT_EQ(page.roadParent.children().size(), 2u) << "the marker and the page shown";
  // The slide moves the page by its parents, so both must be back at zero or later positions would
  // be off.
  EXPECT_NEAR(page.roadParent.position().x, 0, 1e-4);
  EXPECT_NEAR(page.curentpageObject.position().x, 0, 1e-4);
  // An item left from an earlier page would still have that page as its parent.
  for (const auto& item : page.SelectObj_ary) EXPECT_EQ(item->gameObject().parent(), page.curentpageObject);
}

TEST_F(LevelPageTest, TilesShowSavedStarsAndHideAMissingScore) {
  // Entry 0 belongs to level 1. Level 2 gets no score, though it is unlocked too, and so shows
  // neither score nor stars.
  GameData::levelScoreAry[0] = 1500;
  GameData::levelStarAry[0] = 2;
  LevelPage& page = open({3, 3, -1});
  const LevelSelectThume* won = tile(page, "1-1");
  const LevelSelectThume* open2 = tile(page, name(page, 2));
  ASSERT_TRUE(won && open2);
  EXPECT_TRUE(won->star1->getBool("light"));
  EXPECT_TRUE(won->star2->getBool("light"));
  EXPECT_FALSE(won->star3->getBool("light"));
  // The star not won is still shown, only dark.
  EXPECT_TRUE(won->star3.gameObject().activeSelf());
  EXPECT_TRUE(won->ScoreNum.gameObject().activeSelf());
  EXPECT_EQ(won->ScoreNum->crrrentScore, 1500);
  EXPECT_FALSE(open2->ScoreNum.gameObject().activeSelf());
  EXPECT_FALSE(open2->star1.gameObject().activeSelf());
}

// The level's scene is announced for decoding at the press, while the tile still shakes, so
// that the level's first frame finds it decoded.
TEST_F(LevelPageTest, APressedTileShakesThenStartsItsLevel) {
  // Notes the names asked for and decodes nothing.
  struct Announced : engine::PictureWarmer {
    std::vector<std::string> names;
    void warm(const std::string& name) override { names.push_back(name); }
  } announced;
  LevelPage& page = open({1, 1, -1});
  LevelSelectThume* first = tile(page, "1-1");
  ASSERT_NE(first, nullptr);
  // The recorder lives on this test's stack, so the earlier warmer must be back before the test
  // ends. No fatal check stands between the two calls, so the second is reached.
  engine::PictureWarmer* const before = engine::pictureWarmer();
  engine::setPictureWarmer(&announced);
  const engine::Vec3 p = first->gameObject().position();
  const float x = p.x * 100 + 240, y = 400 - p.y * 100;
  scene.pointer().push(engine::PointerRouter::Action::Down, {x, y});
  frames(1);
  const std::string scenery = LevelSceneOf("1-1").picture;
  EXPECT_NE(std::find(announced.names.begin(), announced.names.end(), scenery), announced.names.end())
      << scenery << " announced at the press";
  scene.pointer().push(engine::PointerRouter::Action::Up, {x, y});
  // 16 frames after the press the map must still be there; 12 frames later the level must have
  // started.
  waitSeconds(0.25);
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::LEVEL_INDEX);
  waitSeconds(0.2);
  engine::setPictureWarmer(before);
  EXPECT_EQ(LevelPage::TmpLevelName, "1-1");
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::MAIN_INDEX);
}

// A locked tile answers a press: it shakes sideways with the dull knock (once, however often it
// is pressed while shaking), comes back to its place and starts nothing.
TEST_F(LevelPageTest, APressedLockedTileShakesWithADullKnockAndStartsNothing) {
  LevelPage& page = open({1, 1, -1});
  LevelSelectThume* locked = tile(page, name(page, 2));
  ASSERT_NE(locked, nullptr);
  const engine::Vec3 home = locked->gameObject().position();
  const float x = home.x * 100 + 240, y = 400 - home.y * 100;
  audio().clear();
  float widest = 0;
  // Each round takes 7 frames, so the second press lands while the first shake is still going and
  // must add no knock.
  for (int press = 0; press < 2; ++press) {
    scene.pointer().push(engine::PointerRouter::Action::Down, {x, y});
    frames(1);
    scene.pointer().push(engine::PointerRouter::Action::Up, {x, y});
    for (int f = 0; f < 6; ++f) {
      frames(1);
      // The widest shift over all frames is kept, since a single frame could catch the tile as it
      // passes its home.
      widest = std::max(widest, std::abs(locked->gameObject().position().x - home.x));
      EXPECT_NEAR(locked->gameObject().position().y, home.y, 1e-4) << "only sideways";
    }
  }
  EXPECT_GT(widest, 0.02f) << "the tile shook";
  EXPECT_EQ(plays("sound/locked.wav"), 1) << "one knock for one shake";
  EXPECT_EQ(plays("sound/button.wav"), 0);
  waitSeconds(0.6);
  expectNear(locked->gameObject().position(), home);
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::LEVEL_INDEX) << "no level starts";
  // The count is not cleared, so the new knock makes two.
  scene.pointer().push(engine::PointerRouter::Action::Down, {x, y});
  frames(1);
  scene.pointer().push(engine::PointerRouter::Action::Up, {x, y});
  frames(2);
  EXPECT_EQ(plays("sound/locked.wav"), 2) << "a later press knocks again";
}

// No frame passes between the two key presses, so the second finds the page already on its way out
// and must not start another change.
TEST_F(LevelPageTest, EscapeLeadsBackToTheMenuOnce) {
  LevelPage& page = open({1, 1, -1});
  page.onKeyDown("Escape");
  page.onKeyDown("Escape");
  waitSeconds(0.6);
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::MENU_INDEX);
  EXPECT_EQ(control()->CurGameView.getComponent<PageInterface>()->PageName, "MenuPage");
}

// The best score under a tile reads at a glance on a phone 360 pixels wide: every digit, ink and
// outline, stands at least 11 pixels tall there.
TEST_F(LevelPageTest, TileScoresStandElevenPixelsTallOnASmallPhone) {
  GameData::levelScoreAry[0] = 1500;
  LevelPage& page = open({2, 2, -1});
  const LevelSelectThume* won = tile(page, "1-1");
  ASSERT_NE(won, nullptr);
  int digits = 0;
  // The walk hands over each active object with its place and scale in the world, so the scales of
  // all parents are already counted in.
  scene.forEachActive([&](engine::GameObject o, const engine::WorldTransform& w, int) {
    const auto* r = under(o, won->ScoreNum.gameObject()) ? o.getComponent<engine::Renderer>() : nullptr;
    if (!r || !r->sprite.valid() || r->sprite.texture.rfind("digits/", 0) != 0) return;
    if (w.position.y >= Num::HiddenY) return;  // a digit not shown waits far off the screen
    const engine::Image* img = picture(r->sprite.texture);
    ASSERT_NE(img, nullptr) << r->sprite.texture;
    // Starting values for an empty span. A digit without one solid pixel ends with a negative
    // height and fails the check.
    int top = r->sprite.h, bottom = -1;
    for (int py = 0; py < r->sprite.h; ++py) {
      for (int px = 0; px < r->sprite.w; ++px) {
        // The low byte is the pixel's opacity; less than half does not count as ink.
        if ((img->pixel(r->sprite.x + px, r->sprite.y + py) & 0xff) < 128) continue;
        top = std::min(top, py);
        bottom = std::max(bottom, py);
      }
    }
    const float tall = static_cast<float>(bottom - top + 1) * w.scale.y;  // design units
    // 480 design units fill 360 pixels, so a digit needs about 14.7 units: 15 give 11.25 pixels.
    EXPECT_GE(tall * 360 / 480, 11.0f) << r->sprite.texture;
    ++digits;
  });
  // Also guards against a filter that matches nothing, which would pass every check above.
  EXPECT_EQ(digits, 4) << "1500";
}

// Every tile of every page with its stars and a five-digit score shown: no pixel of one tile's
// pictures lies on another tile's.
TEST_F(LevelPageTest, NoTwoTilesOfAPageOverlap) {
  for (size_t i = 0; i < GameData::levelScoreAry.size(); ++i) {
    GameData::levelScoreAry[i] = 88888;
    GameData::levelStarAry[i] = 3;
  }
  // The first level of each page, as getMapInfo divides them.
  const int firstOfPage[] = {1, 13, 28, 42, 56, 65};
  for (const int first : firstOfPage) {
    // With everything unlocked no page is locked, and with -1 before, no marker walks.
    LevelPage& page = open({79, first, -1});
    // One cell for each design pixel, holding the index in names of the tile that drew there, or
    // -1. Each page begins with a fresh grid.
    std::vector<int> owner(480 * 800, -1);
    std::vector<std::string> names;
    for (const auto& ref : page.SelectObj_ary) {
      auto* t = dynamic_cast<LevelSelectThume*>(ref.get());
      if (!t) continue;
      const int id = static_cast<int>(names.size());
      names.push_back(t->gameObject().name());
      t->gameObject().scene()->forEachActive([&](engine::GameObject o, const engine::WorldTransform& w, int) {
        const auto* r = under(o, t->gameObject()) ? o.getComponent<engine::Renderer>() : nullptr;
        const engine::Image* img = r && r->enabled() && r->sprite.valid() ? picture(r->sprite.texture) : nullptr;
        if (!img) return;
        const float sx = w.scale.x, sy = w.scale.y;
        // The pivot is a share of the picture's size: a picture 60 wide at scale 0.5 with pivot
        // 0.5, standing at x 0, starts at 240 - 15 = 225.
        const float left = w.position.x * 100 + 240 - r->sprite.pivot.x * r->sprite.w * sx;
        const float top = 400 - w.position.y * 100 - r->sprite.pivot.y * r->sprite.h * sy;
        for (int py = 0; py < r->sprite.h; ++py) {
          for (int px = 0; px < r->sprite.w; ++px) {
            // Nearly clear pixels, such as soft edges, may touch a neighbour.
            if ((img->pixel(r->sprite.x + px, r->sprite.y + py) & 0xff) < 40) continue;
            const int x = static_cast<int>(left + px * sx), y = static_cast<int>(top + py * sy);
            // Keeps the index below inside the grid.
            if (x < 0 || y < 0 || x >= 480 || y >= 800) continue;
            int& cell = owner[static_cast<size_t>(y * 480 + x)];
            // A tile may paint over its own cells, as its stars and score do over its background.
            if (cell >= 0 && cell != id) {
              ADD_FAILURE() << names[static_cast<size_t>(cell)] << " and " << names.back() << " overlap at " << x
                            << "," << y;
              // Leaves only this picture, so an overlap is reported once and not for each pixel.
              return;
            }
            cell = id;
          }
        }
      });
    }
    // The shortest page, levels 56 to 64, has nine tiles; fewer would mean that little was
    // compared.
    EXPECT_GE(names.size(), 9u) << "page of level " << first;
    // The map is left after each round, because open() comes in through the menu's play button.
    control()->BackToPage(1, nullptr);
    waitSeconds(0.6);
  }
}

}  // namespace
}  // namespace game::test
