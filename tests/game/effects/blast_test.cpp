/*
 * Exercises the bomb blast, its explosion pictures and the coin by stepping scenes and noting when
 * things happen. A blast is made from its template and set up by an init message with the page, a
 * chain index and a centre; in eleven steps it takes balls within the current reach out of the
 * chains, pops them and scores ten each. It then has the chain of that index look for gaps and
 * removes itself. The sheet tests run scenes with different clock steps, and the coin tests time
 * its closing animations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/tween/tween.h"
#include "game/display/NumberTemplates.h"
#include "game/gameplay/BoomEffect.h"
#include "game/effects/EffectTemplates.h"
#include "game/effects/Explosion.h"
#include "game/gameplay/coinScript.h"
#include "tests/game/gameplay/chain_fixture.h"

namespace game::test {
namespace {

constexpr float kCx = 240, kCy = 400;  // blast centre, design units
// Steps that catch balls count from 1, so 0 is free to mean that a ball is not caught.
constexpr int kNever = 0;

class BlastTest : public ChainTest {
 protected:
  void SetUp() override {
    // The base fixture comes first because the calls below use its scene. The templates must be
    // registered before a test creates a blast or coin, since these are instantiated by name.
    ChainTest::SetUp();
    RegisterNumberTemplates(scene.templates());
    RegisterEffectTemplates(scene.templates());
    BoomEffect::RegisterTemplate(scene.templates());
    coinScript::RegisterTemplate(scene.templates());
    freeze();
  }

  // A chain ball standing at a design point; the chains are not ticked, so it stays there.
  engine::Ref<Ball> ballAt(BallLine& line, float x, float y, int color = 0) {
    // Each ball gets its own place on the path, 36 units behind the one before: 900, 864, 828 and
    // so on. The design position set afterwards is what the blast measures.
    line.AddBall(color, 900.0f - 36.0f * static_cast<float>(line.count()));
    engine::Ref<Ball> b = line.balls.back();
    b->SetDesignPosition(x, y);
    return b;
  }
  // A caught ball leaves line.balls at once while its object can live on to play its pop, so
  // membership, not the reference, tells whether it was caught.
  static bool inChain(const BallLine& line, const engine::Ref<Ball>& b) {
    for (const auto& r : line.balls) {
      if (r == b) return true;
    }
    return false;
  }

  // Starts a blast the way the chain does: by name, with the page's object.
  engine::Ref<BoomEffect> blast(int lineIndex, float xx = kCx, float yy = kCy) {
    engine::GameObject obj = scene.instantiate("BoomEffect");
    engine::SendMessage(obj, "init",
                        engine::makeParams({{"rootMovie", page->gameObject()},
                                            {"LineIndex", int64_t{lineIndex}},
                                            {"xx", double{xx}},
                                            {"yy", double{yy}}}));
    obj.setParent(page->explosion_l_mc);
    return obj.getComponent<BoomEffect>();
  }

  // Steps until the blast is gone; `each` runs after every frame with the steps done so far.
  template <class F>
  void runBlast(const engine::Ref<BoomEffect>& b, F each, int limit = 200) {
    // The component reference stops resolving once the blast is gone, so the object is held
    // separately to end the loop.
    const engine::GameObject obj = b.gameObject();
    int lastStep = 0;
    for (int i = 0; i < limit && obj; ++i) {
      frames(1);
      if (const BoomEffect* e = b.get()) lastStep = e->GoTimes;
      // Frames before the first step report 0, a step can be reported on several frames, and the
      // frame on which the blast vanishes repeats the last step seen.
      each(lastStep);
    }
    EXPECT_FALSE(obj) << "the blast removes itself";
  }
};

// ---------------------------------------------------------------------------------------------
// The blast

TEST_F(BlastTest, EachBallIsCaughtAtTheFirstStepWhoseReachStrictlyExceedsItsDistance) {
  struct Case {
    float dx, dy;
    int step;  // first step that catches it
  };
  // Reach per step: 48, 63, 73, 80.5, 88, 93, 100.5, 103, 108, 93, 88.
  const std::vector<Case> cases{
      {0, 0, 1},        {-47.5f, 0, 1},   {48, 0, 2},     {0, -48, 2},       {0, 63, 3},
      {48, -55, 4},     {-73, 0, 4},      {80.5f, 0, 5},  {0, 88, 6},        {-93, 0, 7},
      {0, -100.5f, 8},  {103, 0, 9},      {0, 107.9f, 9}, {-108, 0, kNever}, {0, 150, kNever},
  };
  BallLine& line = straightLine(1000);
  std::vector<engine::Ref<Ball>> balls;
  for (const Case& c : cases) balls.push_back(ballAt(line, kCx + c.dx, kCy + c.dy));

  std::vector<int> caughtAt(cases.size(), kNever);
  runBlast(blast(0), [&](int step) {
    for (size_t i = 0; i < balls.size(); ++i) {
      // Only the first frame on which the ball is missing is kept; later frames must not overwrite
      // it.
      if (caughtAt[i] == kNever && !inChain(line, balls[i])) caughtAt[i] = step;
    }
  });

  int caught = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(caughtAt[i], cases[i].step) << "ball at (" << cases[i].dx << ", " << cases[i].dy << ")";
    if (cases[i].step != kNever) ++caught;
  }
  // Thirteen of the fifteen balls are caught, which makes 130 points and thirteen entries of 10.
  EXPECT_EQ(level().levelPoints, 10 * caught);
  ASSERT_EQ(page->shown.size(), static_cast<size_t>(caught));
  for (const ShownPoints& s : page->shown) {
    EXPECT_EQ(s.score, 10);
    EXPECT_EQ(s.label, "");
    EXPECT_EQ(s.number, -1);
  }
}

TEST_F(BlastTest, BallThatRollsInIsCaughtAtTheStepItArrivesAndTheShrinkingStepsReachLess) {
  struct Case {
    int movedAfter;  // steps done when the ball arrives
    float distance;
    int step;
  };
  // The reach peaks at 108 in step 9 and then falls to 93 and 88. A ball at 90 that arrives after
  // step 9 is caught by step 10, but one that arrives after step 10 is out of reach. After step 11
  // even a ball at the centre stays.
  const std::vector<Case> cases{
      {1, 60, 2},  {4, 85, 5},       {8, 105, 9},       {9, 90, 10},
      {9, 95, kNever}, {10, 90, kNever}, {10, 87, 11}, {11, 0, kNever},
  };
  for (const Case& c : cases) {
    // The blast searches the level's chains, so those of the previous case have to go first.
    level().ballLines.clear();
    BallLine& line = straightLine(1000);
    // Waits 300 away, beyond the largest reach, until the callback moves it.
    engine::Ref<Ball> b = ballAt(line, kCx + 300, kCy);
    bool moved = false;
    int caughtAt = kNever;
    runBlast(blast(0), [&](int step) {
      // The move happens after the frame has run, so the earliest step that can catch the ball is
      // movedAfter + 1.
      if (!moved && step == c.movedAfter) {
        b->SetDesignPosition(kCx, kCy - c.distance);
        moved = true;
      }
      if (caughtAt == kNever && !inChain(line, b)) caughtAt = step;
    });
    EXPECT_TRUE(moved);
    EXPECT_EQ(caughtAt, c.step) << "arrived after step " << c.movedAfter << " at " << c.distance;
  }
}

TEST_F(BlastTest, BallsOfEveryChainInReachPopAndScoreTenEachWithoutRunPointsOrGapClosing) {
  BallLine& first = straightLine(1000);
  BallLine& second = makeLine({"240,0", "240,800"});
  first.lastRemovedWaypoint = 123;
  second.lastRemovedWaypoint = 456;
  // Four balls lie 20 or 30 from the centre, inside the first reach of 48; a2 and b3, at 200 and
  // 250, stay beyond the largest one of 108.
  const engine::Ref<Ball> a1 = ballAt(first, kCx - 20, kCy);
  const engine::Ref<Ball> a2 = ballAt(first, kCx + 200, kCy);  // out of reach
  const engine::Ref<Ball> a3 = ballAt(first, kCx + 20, kCy);
  const engine::Ref<Ball> b1 = ballAt(second, kCx, kCy - 30);
  const engine::Ref<Ball> b2 = ballAt(second, kCx, kCy + 30);
  const engine::Ref<Ball> b3 = ballAt(second, kCx, kCy + 250);  // out of reach
  b2->_currentframe = 48;  // already popping: taken out, not popped again

  // The bomb of a run of the first chain sets the blast off, with what the chain hands over.
  page->makeBlasts = true;
  // These three form a run of one colour at the end of the chain, and the bomb rides on the middle
  // one, at count - 2. Removing the run scores 3 * 10 and makes the page record a spy blast, whose
  // init table is then handed to a real one.
  fill(first, {{1, 200}, {1, 164}, {1, 128}});
  engine::Ref<PowerBall> bomb = page->AddPower();
  bomb->init("BoomBall");
  Ball& carrier = first.at(first.count() - 2);
  bomb->gameObject().setParent(carrier.gameObject());
  carrier.powerUp = bomb;
  carrier.SetDesignPosition(kCx, kCy);
  ASSERT_TRUE(first.CheckRemove(first.balls.back(), "PushBalls"));
  ASSERT_EQ(page->blasts.size(), 1u);
  const engine::Params handed = page->blasts[0].getComponent<BlastSpy>()->inits.at(0);
  const int pointsOfTheRun = 30;
  // Drops the entries shown for the run so that they cannot mix with those of the blast.
  page->shown.clear();

  engine::GameObject obj = scene.instantiate("BoomEffect");
  engine::SendMessage(obj, "init", handed);
  const engine::Ref<BoomEffect> boom = obj.getComponent<BoomEffect>();
  ASSERT_TRUE(boom);
  EXPECT_EQ(boom->rootMovie.get(), page.get());
  EXPECT_EQ(boom->ballLineIndex, first.myIndex);
  EXPECT_FLOAT_EQ(boom->xx, kCx);
  EXPECT_FLOAT_EQ(boom->yy, kCy);

  bool checkedPops = false;
  // Step 1 can be reported on more than one frame while the pops move _currentframe on, so the
  // states are read once, on the first of those frames.
  runBlast(boom, [&](int step) {
    if (step != 1 || checkedPops) return;
    checkedPops = true;
    for (const auto& popped : {a1, a3, b1}) EXPECT_EQ(popped->_currentframe, 50);
    EXPECT_EQ(b2->_currentframe, 48);
  });
  EXPECT_TRUE(checkedPops);
  frames(30);  // every pop has ended

  EXPECT_EQ(first.balls, (std::vector<engine::Ref<Ball>>{a2}));
  EXPECT_EQ(second.balls, (std::vector<engine::Ref<Ball>>{b3}));
  // 30 for the run and 40 for the blast; b2 scores although its pop had already begun.
  EXPECT_EQ(level().levelPoints, pointsOfTheRun + 4 * 10);
  std::vector<std::pair<float, float>> at;
  for (const ShownPoints& s : page->shown) {
    if (s.score == 10) at.emplace_back(s.x, s.y);
  }
  EXPECT_EQ(at.size(), 4u);
  // Whole-number coordinates are exact in float, so the pairs can be compared directly. The search
  // leaves open the order in which the balls are taken.
  for (const auto& p : {std::pair{kCx - 20, kCy}, std::pair{kCx + 20, kCy}, std::pair{kCx, kCy - 30},
                        std::pair{kCx, kCy + 30}}) {
    EXPECT_NE(std::find(at.begin(), at.end(), p), at.end()) << p.first << ", " << p.second;
  }
  EXPECT_FLOAT_EQ(second.lastRemovedWaypoint, 456) << "blast hits are not run removals";
  EXPECT_TRUE(second.snapBalls.empty()) << "only the bomb's chain looks for gaps";
}

TEST_F(BlastTest, PopsStartOnlyForBallsNotAlreadyPopping) {
  BallLine& line = straightLine(1000);
  const engine::Ref<Ball> fresh = ballAt(line, kCx + 10, kCy);
  const engine::Ref<Ball> state47 = ballAt(line, kCx - 10, kCy);
  const engine::Ref<Ball> state48 = ballAt(line, kCx, kCy + 10);
  // 47 and 48 lie on either side of the limit: 47 is sent to 50 like a fresh ball, while 48 is
  // left in the pop it has begun. All three still leave the chain.
  state47->_currentframe = 47;
  state48->_currentframe = 48;
  blast(0);
  frames(3);  // the first step
  EXPECT_TRUE(line.balls.empty());
  EXPECT_EQ(fresh->_currentframe, 50);
  EXPECT_EQ(state47->_currentframe, 50);
  EXPECT_EQ(state48->_currentframe, 48);
}

TEST_F(BlastTest, AfterTheEleventhStepTheBombsChainLooksForGapsAndTheBlastGoes) {
  // Red, blue, red in each chain: taking the blue out leaves a gap between equal colours.
  BallLine& first = straightLine(1000);
  BallLine& second = straightLine(1000);
  for (BallLine* line : {&first, &second}) {
    fill(*line, {{0, 600}, {1, 564}, {0, 528}});
    // The reds stand 300 to either side, out of reach, and the blue at the centre falls to the
    // first step in both chains.
    line->balls[0]->SetDesignPosition(kCx + 300, kCy);
    line->balls[1]->SetDesignPosition(kCx, kCy);
    line->balls[2]->SetDesignPosition(kCx - 300, kCy);
  }
  // Index 1 makes the second chain the bomb's own, so only that one may gain a snap ball although
  // both end up with the same gap.
  const engine::Ref<BoomEffect> b = blast(1);
  const engine::GameObject obj = b.gameObject();
  int stepsSeen = 0;
  bool snappedWhileRunning = false;
  runBlast(b, [&](int step) {
    stepsSeen = step;
    // Looked at only while the blast is alive: the search for gaps must wait for its end, although
    // the blue is already gone after step 1.
    if (obj && !second.snapBalls.empty()) snappedWhileRunning = true;
  });
  EXPECT_EQ(stepsSeen, 11) << "eleven steps, then the next callback ends it";
  EXPECT_FALSE(snappedWhileRunning);
  EXPECT_EQ(first.count(), 2);
  EXPECT_EQ(second.count(), 2);
  EXPECT_EQ(second.snapBalls.size(), 1u);
  EXPECT_TRUE(first.snapBalls.empty());
}

TEST_F(BlastTest, BlastShowsItsExplosionPictureAtItsCentre) {
  blast(0, 100, 700);
  const engine::GameObject picture = scene.findObject("BombExplosion");
  ASSERT_TRUE(picture);
  EXPECT_FALSE(picture.parent());
  // (100 - 240) / 100 gives -1.4, and (400 - 700) / 100 gives -3.
  EXPECT_NEAR(picture.position().x, -1.4f, 1e-5f);
  EXPECT_NEAR(picture.position().y, -3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(picture.rotation(), 0);
  const auto* r = picture.getComponent<engine::Renderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->sortingLayer, "particle");
  EXPECT_EQ(r->kind, engine::Renderer::Kind::Mesh);
}

// ---------------------------------------------------------------------------------------------
// Frame sheets

struct SheetCase {
  double step;       // clock step, seconds
  int framesApart;   // frames between two pictures of the sheet
};

class SheetTest : public GameTest, public ::testing::WithParamInterface<SheetCase> {};

// Texture offsets in play order: row by row from the bottom-left frame.
std::vector<engine::Vec2> playOrder() {
  std::vector<engine::Vec2> out;
  for (int row = 0; row < 4; ++row) {
    // The sheet is 4 by 4, so an offset moves by 0.25. Index 5, for example, is row 1, column 1,
    // at (0.25, 0.25).
    for (int col = 0; col < 4; ++col) out.push_back({0.25f * static_cast<float>(col), 0.25f * static_cast<float>(row)});
  }
  return out;
}

TEST_P(SheetTest, StepsThroughTheSheetRowByRowFromTheBottomLeftStrictlyAfterEachDueTime) {
  const SheetCase c = GetParam();
  for (const std::string& name : {ExplosionTemplate(5), std::string("BombExplosion")}) {
    // Uses a scene of its own instead of the fixture's, because the clock step is fixed when the
    // scene is built.
    engine::Scene s(std::make_unique<engine::FixedClock>(c.step));
    RegisterEffectTemplates(s.templates());
    const engine::GameObject obj = s.instantiate(name);
    ASSERT_TRUE(obj) << name;
    const auto* r = obj.getComponent<engine::Renderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->materials.front().textureScale, (engine::Vec2{0.25f, 0.25f}));

    // Frame number of each picture change; the first picture is there from the start.
    std::vector<engine::Vec2> shown{r->materials.front().textureOffset};
    std::vector<int> changedAt{1};
    int goneAt = -1;
    for (int f = 1; f <= 400 && goneAt < 0; ++f) {
      s.step();
      // The object has to be tested before its renderer is fetched, since it vanishes on the frame
      // that sets the sixteenth picture.
      if (!obj) {
        goneAt = f;
        break;
      }
      const engine::Vec2 now = obj.getComponent<engine::Renderer>()->materials.front().textureOffset;
      if (!(now == shown.back())) {
        shown.push_back(now);
        changedAt.push_back(f);
      }
    }
    // The last picture is set on the frame the object goes, so fifteen are ever drawn.
    const std::vector<engine::Vec2> order = playOrder();
    EXPECT_EQ(shown, std::vector<engine::Vec2>(order.begin(), order.begin() + 15)) << name;
    for (size_t i = 1; i < changedAt.size(); ++i) {
      EXPECT_EQ(changedAt[i] - changedAt[i - 1], c.framesApart) << name << " picture " << i;
    }
    // With pictures 2 frames apart this is frame 31: the first picture counts from frame 1, and
    // the fifteenth change coincides with the removal.
    EXPECT_EQ(goneAt, 1 + 15 * c.framesApart) << name;
  }
}

// The pairs fit a picture time of 0.03 s that must be exceeded: two steps of 1/60 s make 0.0333,
// two of 0.02 make 0.04, three of 0.01 only equal 0.03 so a fourth is needed, and one of 0.05 is
// enough.
INSTANTIATE_TEST_SUITE_P(ClockSteps, SheetTest,
                         ::testing::Values(SheetCase{1.0 / 60.0, 2}, SheetCase{0.02, 2},
                                           // Exactly on the due time is not past it.
                                           SheetCase{0.01, 4}, SheetCase{0.05, 1}),
                         [](const auto& info) { return "Step" + std::to_string(static_cast<int>(info.param.step * 1e4)); });

TEST_F(BlastTest, RemoveExplisionTakesItsObjectOneAndAHalfSecondsAfterItBecomesActive) {
  const engine::GameObject obj = scene.createObject("smoke");
  obj.addComponent<RemoveExplision>();
  frames(1);  // it becomes active
  frames(89);
  EXPECT_TRUE(obj) << "1.4833 s";
  frames(1);
  EXPECT_FALSE(obj) << "1.5 s";
}

TEST_F(BlastTest, RemoveScriptTakesItsObjectWhenTheAnimationEndingCallsIt) {
  const engine::GameObject obj = scene.createObject("effect");
  obj.addComponent<RemoveScript>();
  engine::TweenOptions o;
  // 0.25 s is fifteen frames counted from the call itself: the object is there after fourteen and
  // gone with the fifteenth.
  o.time = 0.25f;
  // The finished tween sends Dispose by name to the object it scaled, which is how the end of an
  // animation reaches RemoveScript.
  o.onComplete = engine::TweenCall{"Dispose", obj, nullptr};
  scene.tweens().scaleTo(obj, {2, 2, 2}, o);
  frames(14);
  EXPECT_TRUE(obj);
  frames(1);
  EXPECT_FALSE(obj);
}

// ---------------------------------------------------------------------------------------------
// The coin

class CoinTest : public BlastTest {
 protected:
  void SetUp() override {
    BlastTest::SetUp();
    // The one location added here is where the tests expect the coin to appear.
    level().AddCoinLocation(120, 300);
    frames(12);  // the stopwatch has ticked
  }
  // One gameplay tick of the level's coin handling, then the two frames between ticks.
  void tick() {
    level().TimeoutCoin();
    frames(2);
  }
  // Null when the level holds no live coin, so tests check it before use.
  coinScript* coin() { return level().coin ? level().coin.getComponent<coinScript>() : nullptr; }
};

TEST_F(CoinTest, CoinMadeByTheLevelStandsForThirtySecondsThenShrinksAwayOnce) {
  level().AddCoin();
  ASSERT_NE(coin(), nullptr);
  const engine::GameObject obj = level().coin;
  const engine::GameObject picture = coin()->ConinObj;
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture.parent(), obj);
  EXPECT_FLOAT_EQ(coin()->x(), 120);
  EXPECT_FLOAT_EQ(coin()->y(), 300);
  const double added = page->StopWatchTime();
  ASSERT_GT(added, 0);

  std::optional<double> shrinkFrom, goneAt;
  // 1000 ticks of two frames are about 33.3 s, enough for the 30 s of standing and the shrink
  // after it.
  for (int i = 0; i < 1000 && !goneAt; ++i) {
    tick();
    const double now = page->StopWatchTime();
    // The picture is a child of the coin, so whether the coin is alive is settled before the
    // picture's scale is read.
    if (!obj) {
      goneAt = now;
    } else if (!shrinkFrom && std::fabs(picture.localScale().x - 1) > 1e-6f) {
      shrinkFrom = now;
    }
  }
  ASSERT_TRUE(shrinkFrom && goneAt);
  EXPECT_GT(*shrinkFrom - added, 30000) << "not before it is 30 s old";
  EXPECT_LE(*shrinkFrom - added, 30000 + 200);
  // Asked again on every tick, the shrink still ends 0.4 s after it first began.
  EXPECT_NEAR(*goneAt - *shrinkFrom, 400, 100);
  EXPECT_FALSE(level().coin);
}

TEST_F(CoinTest, CoinGoesWhenTheFirstClosingAnimationEndsAndCanBeHitWhileShrinking) {
  struct Case {
    double timeoutAt, hitAt;  // seconds after the coin appeared; < 0 for never
    double goneAfter;
  };
  // The fade ends 0.52 s after the hit and the shrink 0.4 s after the timeout; whichever ends
  // first removes the coin. With the timeout at 0.3 and the hit at 0 they would end at 0.7 and
  // 0.52, so 0.52 counts.
  const std::vector<Case> cases{
      {-1, 0, 0.52},    // the hit ends with its fade
      {0, -1, 0.4},     // the timeout's shrink
      {0, 0.2, 0.4},    // hit while shrinking: the shrink still ends first
      {0.3, 0, 0.52},   // shrink asked after a hit ends later than the fade
      {0.1, 0.05, 0.5}, // the shrink ends at 0.5, before the fade at 0.57
  };
  for (const Case& c : cases) {
    level().coin = {};
    level().AddCoin();
    ASSERT_NE(coin(), nullptr);
    const engine::GameObject obj = level().coin;
    const double start = scene.time();
    bool timedOut = false, hit = false;
    double goneAt = -1;
    // 120 frames are 2 s. A coin still there by then leaves goneAt at -1, which fails the
    // comparison below.
    for (int f = 0; f < 120 && goneAt < 0; ++f) {
      // Summed frame times can fall a hair short of a value such as 0.1; the small addition keeps
      // the message from going out a frame late.
      const double t = scene.time() - start + 1e-9;
      if (!timedOut && c.timeoutAt >= 0 && t >= c.timeoutAt) {
        engine::SendMessage(obj, "gotoAndPlay", engine::makeParams({{"Frame", std::string("coinTimeout")}}));
        timedOut = true;
      }
      if (!hit && c.hitAt >= 0 && t >= c.hitAt) {
        engine::SendMessage(obj, "gotoAndPlay", engine::makeParams({{"Frame", std::string("hitCoin")}}));
        hit = true;
      }
      frames(1);
      if (!obj) goneAt = scene.time() - start;
    }
    // The end is noticed only on whole frames, hence a tolerance of one frame.
    EXPECT_NEAR(goneAt, c.goneAfter, 1.0 / 60) << "timeout " << c.timeoutAt << ", hit " << c.hitAt;
    EXPECT_FALSE(level().coin);
  }
}

}  // namespace
}  // namespace game::test
