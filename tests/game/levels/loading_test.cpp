// The loading overlay driven through the whole program: spinner, the two waits, the map record
// turned into chains, shooters and holes, the picture from the host, the cache or nowhere.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/net/web_request.h"
#include "engine/platform/files.h"
#include "engine/render/components.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/Connon.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"
#include "game/levels/Loading.h"
#include "game/base/Utility.h"
#include "game/levels/LevelScene.h"
#include "game/maps/baseleveldata.h"
#include "game/services/GameData.h"
#include "game/services/UHttp.h"
#include "game/ui/GameControl.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

// What one level start looked like, tick by tick.
struct LoadRun {
  // One entry is added per change of angle, so the size of this list is the tick count from which
  // the other tick fields are taken.
  std::vector<int> angles;    // the spinner after each tick
  int eventTick = -1;         // ticks done when the picture arrived or failed
  bool pictureArrived = false;
  int parseTick = -1;         // the tick on which shooters appeared
  int playTick = -1;          // the tick that started play
  // Holding the pictures keeps them alive, so comparing the two pointers reliably tells whether
  // the background was replaced.
  std::shared_ptr<const engine::Picture> bgBefore, bgAfter;
};

class LoadingTest : public GameTest {
 protected:
  void TearDown() override {
    // The session must go before the base fixture is torn down; as a plain member it would only be
    // destroyed afterwards.
    session.reset();
    GameTest::TearDown();
  }

  void start(const std::string& level, bool debug = false) {
    // The old session is destroyed before the statics are reset. Leaving that to the assignment
    // below would build the new session while the old one still existed.
    session.reset();
    ResetGameStatics();  // as a fresh process starts
    // The host is set after the reset and before the session is built, so the reset can't undo it
    // and the session sees it from its start.
    GameData::ImageServiceHost = imageHost;
    args = {"pelorinta", "--headless", "--no-render", "--frames", "1000", "--level", level};
    if (debug) args.emplace_back("--debug");
    // The pointers refer to the strings in args, so they are collected only once args is complete:
    // a later emplace_back could move the strings.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    session = std::make_unique<app::Session>(static_cast<int>(argv.size()), argv.data());
    ASSERT_FALSE(session->failed());
  }

  // Gives null until the game control exists and its current view is a gameplay page, so callers
  // run frames until it returns something.
  MainPage* page() {
    auto* control = session->scene().findObject("GameControl").getComponent<GameControl>();
    return control ? control->CurGameView.getComponent<MainPage>() : nullptr;
  }
  std::shared_ptr<const engine::Picture> background() {
    auto* r = page()->gameObject().find(page()->BG).getComponent<engine::Renderer>();
    return r ? r->picture : nullptr;
  }

  // Runs frames from the start of `level` until it plays, watching the overlay.
  LoadRun load(const std::string& level) {
    start(level);
    LoadRun run;
    Loading* loading = nullptr;
    // The overlay appears some frames after the start; after 120 frames without one the load
    // counts as failed.
    for (int f = 0; f < 120 && !loading; ++f) {
      session->frame();
      if (MainPage* p = page()) loading = p->LoadingObj.getComponent<Loading>();
    }
    if (!loading || !loading->Http) {
      ADD_FAILURE() << "no overlay with a loader";
      // playTick is still -1 and pictureArrived false here, so the checks that the tests make
      // first stop them.
      return run;
    }
    run.bgBefore = background();
    // Makes a listener that notes the tick count when the loader reports. It fires inside a frame,
    // before that frame's tick is added to angles, so eventTick counts only the ticks completed
    // earlier.
    auto note = [&run](bool arrived) {
      return [&run, arrived](const engine::Event&) {
        run.eventTick = static_cast<int>(run.angles.size());
        run.pictureArrived = arrived;
      };
    };
    // The overlay is disposed of when play starts, so the loop goes through this reference, which
    // then yields null, and not through the raw pointer.
    engine::Ref<Loading> watched(loading);
    loading->Http->addEventListener(UHttp::EVENT_HTTP_LOCDCOMPLTE, loading->gameObject(), note(true));
    loading->Http->addEventListener(UHttp::EVENT_HTTP_ERROR, loading->gameObject(), note(false));
    int angle = loading->angle;
    for (int f = 0; f < 400 && run.playTick < 0; ++f) {
      session->frame();
      Level& lv = *page()->level;
      // Frames and ticks are not the same thing: a frame counts as a tick only if the spinner
      // moved. This can't miss a tick, as each step changes the angle, even the wrap from 360 to
      // 12.
      if (Loading* l = watched.get(); l && l->angle != angle) {
        angle = l->angle;
        run.angles.push_back(angle);
        // Taken after the push, so it includes the current tick. If the picture came after 3 ticks
        // and shooters appear on the ninth, the difference is 6.
        if (run.parseTick < 0 && !lv.cannons.empty()) run.parseTick = static_cast<int>(run.angles.size());
      }
      // The last tick hands over to play and disposes of the overlay before the spinner turns.
      if (lv.levelLoaded) run.playTick = static_cast<int>(run.angles.size()) + 1;
    }
    run.bgAfter = background();
    return run;
  }

  // The image host of the next start; empty for the default one.
  void pointHostAt(const std::filesystem::path& folder) { imageHost = engine::net::fileUrl(folder) + "/"; }

  std::string imageHost;
  // Owns the text that argv points to, for as long as the session may use it.
  std::vector<std::string> args;
  std::unique_ptr<app::Session> session;
};

TEST_F(LoadingTest, SpinnerTurnsTwelveDegreesATickAndWrapsPastFullTurnToTwelve) {
  auto& loading = scene.createObject("Loading").addComponent<Loading>();
  // LoadAinim turns this child object, so it has to be set before the first call.
  loading.Load_mc = scene.createObject("Load_mc", loading.gameObject());
  std::vector<int> angles;
  // Thirty steps of 12 reach 360 exactly; the thirty-first shows the wrap.
  for (int i = 0; i < 31; ++i) {
    loading.LoadAinim();
    angles.push_back(loading.angle);
  }
  EXPECT_EQ(angles.front(), 12);
  EXPECT_EQ(angles[29], 360) << "a full turn shows 360, not 0";
  EXPECT_EQ(angles[30], 12);
  EXPECT_FLOAT_EQ(loading.Load_mc.localRotation(), 12);
}

TEST_F(LoadingTest, HandsOfDoomLoadsWithTwelveTicksShootersInOrderAndAHoleOnEachPath) {
  const LoadRun run = load("1-4");
  ASSERT_GE(run.playTick, 0) << "the level never started";
  EXPECT_TRUE(run.pictureArrived);
  EXPECT_EQ(run.parseTick - run.eventTick, 6) << "six ticks between the picture and the parse";
  EXPECT_EQ(run.playTick - run.parseTick, 6) << "six ticks between the parse and play";
  for (size_t i = 0; i < run.angles.size(); ++i) {
    // Taking 1 off before the remainder and adding it back keeps angles in 1 to 360. From 12,
    // entry 29 gives 359 % 360 + 1 = 360 and entry 30 gives 371 % 360 + 1 = 12. It counts from the
    // first recorded angle, because the spinner may have turned before the watch began.
    EXPECT_EQ(run.angles[i], (run.angles.front() + 12 * static_cast<int>(i) - 1) % 360 + 1) << i;
  }
  ASSERT_TRUE(run.bgAfter);
  EXPECT_NE(run.bgAfter, run.bgBefore) << "the map's picture is shown";

  Level& level = *page()->level;
  ASSERT_EQ(level.cannons.size(), 2u);
  const Connon& first = *level.cannons[0].get();
  const Connon& second = *level.cannons[1].get();
  EXPECT_FLOAT_EQ(first.x(), 60.55f);
  EXPECT_FLOAT_EQ(first.y(), 383.25f);
  EXPECT_EQ(first.cannonIndex, 0);
  EXPECT_FLOAT_EQ(second.x(), 443.4f);
  EXPECT_FLOAT_EQ(second.y(), 432.25f);
  EXPECT_EQ(second.cannonIndex, 1);
  EXPECT_EQ(level.activeCannon.get(), &first);
  EXPECT_FALSE(page()->LoadingObj) << "the overlay is gone";

  // Path 0 starts off the left edge at the top, path 1 off the right edge at the bottom.
  ASSERT_EQ(level.ballLines.size(), 2u);
  const BallLine& top = *level.ballLines[0];
  const BallLine& bottom = *level.ballLines[1];
  ASSERT_FALSE(top.points.empty());
  ASSERT_FALSE(bottom.points.empty());
  EXPECT_NEAR(top.points.front().x, -40, 1);
  EXPECT_NEAR(top.points.front().y, 105, 1);
  EXPECT_NEAR(bottom.points.front().x, 520, 1);
  EXPECT_NEAR(bottom.points.front().y, 710, 1);
  std::vector<const Hole*> holes;
  // Holes are collected in child order and then compared by position with the chains, so they must
  // have been added in path order.
  for (engine::GameObject o : page()->smoke_l_mc.children()) {
    if (const Hole* h = o.getComponent<Hole>()) holes.push_back(h);
  }
  ASSERT_EQ(holes.size(), 2u);
  for (size_t n = 0; n < 2; ++n) {
    // The hole sits 25 short of the point count, not at the very end: on a path of 1000 points it
    // is at index 975.
    const engine::Vec2 end = level.ballLines[n]->PointAt(static_cast<int>(level.ballLines[n]->points.size()) - 25);
    EXPECT_NEAR(holes[n]->_x, end.x, 0.01) << "hole " << n;
    EXPECT_NEAR(holes[n]->_y, end.y, 0.01) << "hole " << n;
  }
}

TEST_F(LoadingTest, UnreachableHostWithoutCacheStartsOverThePreviousBackground) {
  // The folder doesn't exist, so the loader's request fails and the error event is expected in
  // place of the picture.
  pointHostAt(std::filesystem::temp_directory_path() / "pelorinta-no-such-host");
  const LoadRun run = load("1-1");
  ASSERT_GE(run.playTick, 0) << "the level never started";
  EXPECT_GE(run.eventTick, 0) << "the loader reported";
  EXPECT_FALSE(run.pictureArrived);
  // The same six plus six ticks as with a picture: a failed download neither shortens nor
  // lengthens the waits.
  EXPECT_EQ(run.playTick - run.eventTick, 12);
  EXPECT_EQ(run.bgAfter, run.bgBefore);
  // Shooters come from the map record, not from the picture, so the level is playable without it.
  EXPECT_FALSE(page()->level->cannons.empty());
}

TEST_F(LoadingTest, SecondLoadTakesThePictureFromTheCacheWithoutTheHost) {
  const LoadRun first = load("1-1");
  ASSERT_TRUE(first.pictureArrived);
  ASSERT_TRUE(first.bgAfter);
  // The second load builds a new session after resetting the statics, with no usable host, so the
  // picture has to come from a cache that outlives both.
  pointHostAt(std::filesystem::temp_directory_path() / "pelorinta-no-such-host");
  const LoadRun second = load("1-1");
  ASSERT_GE(second.playTick, 0);
  EXPECT_TRUE(second.pictureArrived);
  ASSERT_TRUE(second.bgAfter);
  // Sizes are compared, not pointers, since the second session need not share the first one's
  // picture object.
  EXPECT_EQ(second.bgAfter->width(), first.bgAfter->width());
  EXPECT_EQ(second.bgAfter->height(), first.bgAfter->height());
}

TEST_F(LoadingTest, MalformedEntriesAreSkippedWithTheirLogLines) {
  start("1-1", true);
  for (int f = 0; f < 200 && !(page() && page()->level && page()->level->levelLoaded); ++f) session->frame();
  MainPage* p = page();
  ASSERT_TRUE(p && p->level && p->level->levelLoaded);
  Level& level = *p->level;
  // The shooters of the normal start and its log lines are cleared, so the counts below come from
  // the hand-made record alone.
  level.cannons.clear();
  logLines.clear();

  auto& loading = session->scene().createObject("Loading").addComponent<Loading>();
  loading.rootMovie = p->gameObject();
  baseleveldata record;
  // A path entry needs three fields with a numeric path index. Of these six, "0,20" is too short,
  // "0,30,100,7" too long and "x,1,1" has no number for its path, which makes three errors and
  // leaves x = 10, 40 and 200.
  record.paths = "0,10,100|0,20|0,30,100,7|x,1,1|0,40,100|0,200,100";
  // A shooter needs four fields, so only the middle entry gives one, at 300, 400.
  record.cannons = "100,200,0|300,400,45,0|bad";
  record.coins = "5,6|7";
  loading.InitLevel(&record);
  int pointErrors = 0, cannonErrors = 0;
  for (const std::string& l : logLines) {
    // The longer text must be tested first: it contains the shorter one, so in the other order
    // shooter errors would be counted as path errors.
    if (l.find("cannons Point Error================") != std::string::npos) {
      ++cannonErrors;
    } else if (l.find("Point Error================") != std::string::npos) {
      ++pointErrors;
    }
  }
  // The exact count also shows that the short coin entry "7" adds no line with this text.
  EXPECT_EQ(pointErrors, 3);
  EXPECT_EQ(cannonErrors, 2);
  ASSERT_EQ(level.cannons.size(), 1u);
  EXPECT_FLOAT_EQ(level.cannons[0].get()->x(), 300);
  EXPECT_FLOAT_EQ(level.cannons[0].get()->y(), 400);
  const BallLine& chain = *level.ballLines[0];
  ASSERT_FALSE(chain.points.empty());
  EXPECT_NEAR(chain.points.front().x, 10, 1.5);
  EXPECT_NEAR(chain.points.back().x, 200, 1.5) << "the good points make the path";

  logLines.clear();
  loading.InitLevel(nullptr);
  EXPECT_TRUE(logged("error===map class not exit===================="));
  loading.Dispose();
}

// Sea monster's rectangle leaves the most screen bare: the level's scene fills it, and the map's
// picture lands on the scene's centre.
TEST_F(LoadingTest, TheMapPictureLandsOnTheCentreOfTheLevelsScene) {
  const LoadRun run = load("15-1");
  ASSERT_TRUE(run.pictureArrived);
  const auto record = Utility::GetLevelDataClass("sea_monster");
  ASSERT_TRUE(record);
  engine::GameObject scenery = page()->gameObject().find("Scenery");
  const auto* r = scenery.getComponent<engine::Renderer>();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->sprite.texture, LevelScenePicture(record->bgName));
  EXPECT_TRUE(r->sprite.valid()) << "the scene is packaged";
  const engine::Vec3 at = scenery.position(), bg = page()->gameObject().find(page()->BG).position();
  EXPECT_NEAR(at.x, bg.x, 1e-4);
  EXPECT_NEAR(at.y, bg.y, 1e-4);
}

// What the gameplay page shows under everything, by what the resources hold of the scene.
TEST_F(LoadingTest, ALevelShowsItsSceneOrItsRingAndPictureOrElseThePlainFloor) {
  const std::string bg = Utility::GetLevelDataClass("sea_monster")->bgName;
  const std::string whole = LevelScenePicture(bg), ring = LevelSceneRing(bg), middle = LevelHostPicture(bg);
  EXPECT_EQ(LevelSceneOf("15-1").picture, whole);
  EXPECT_EQ(LevelSceneOf("15-1").middle, "") << "a whole scene needs no middle";
  // bandsOf is the expected whole field, set only where a ring is chosen. A ring needs the map's
  // picture for its middle, so alone it falls back to the default scene, and a whole scene wins
  // over both.
  const struct {
    const char* what;
    std::vector<std::string> files;
    std::string picture, middle, bandsOf;
  } cases[] = {
      {"nothing yet", {}, LevelScene{}.picture, "", ""},
      {"the ring alone", {ring}, LevelScene{}.picture, "", ""},
      {"the ring and the map's picture", {ring, middle}, ring, middle, whole},
      {"all three", {whole, ring, middle}, whole, "", ""},
  };
  const std::filesystem::path bare = std::filesystem::temp_directory_path() / "pelorinta-partial-scenes";
  for (const auto& c : cases) {
    // Emptying the folder first makes sure that each case sees only its own files.
    std::filesystem::remove_all(bare);
    for (const std::string& f : c.files) {
      std::filesystem::create_directories((bare / f).parent_path());
      // The ring's file gets the bytes of the whole scene. That is enough here, because the checks
      // compare the chosen names and not the pixels.
      std::filesystem::copy_file(std::filesystem::path(PELORINTA_BUILD_RESOURCES) / (f == ring ? whole : f), bare / f);
    }
    engine::files::setResourceDir(bare);
    const LevelScene look = LevelSceneOf("15-1");
    EXPECT_EQ(look.picture, c.picture) << c.what;
    EXPECT_EQ(look.middle, c.middle) << c.what;
    EXPECT_EQ(look.whole, c.bandsOf) << c.what << ": a ring is carried on by its scene's parts";
  }
  // The resource folder is a setting shared with later tests, so it is put back before the
  // temporary one is deleted. The loop uses EXPECT, which lets a failed case still reach this
  // line.
  engine::files::setResourceDir(PELORINTA_BUILD_RESOURCES);
  std::filesystem::remove_all(bare);
}

}  // namespace
}  // namespace game::test
