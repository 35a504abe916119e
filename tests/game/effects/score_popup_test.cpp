/*
 * Steps a test scene frame by frame and checks how score pop-ups and flying scores move, scale,
 * fade, announce themselves and go away. Both fixtures share a base that registers the templates
 * and creates a page object; the effects are instantiated under that page, so destroying it stands
 * for a screen that closes early. A run is init, then scene steps, with object handles tested for
 * life before the component references are read. Expected values are tied to frame numbers at 60
 * frames a second, so a changed delay, step length or anchor frame shifts several checks together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/display/GameScoreScript.h"
#include "game/display/IntervalTimer.h"
#include "game/display/Num.h"
#include "game/display/NumberTemplates.h"
#include "game/effects/EffectTemplates.h"
#include "game/effects/FlyScore_style.h"
#include "game/effects/PopScore_style.h"
#include "game/base/GameConfig.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

// Frame length in seconds; the flight test allows arrival to be late by two of these.
constexpr double kFrame = 1.0 / 60.0;

// The digits a display shows, left to right, with the world x of the leftmost.
struct Shown {
  std::string digits;
  float leftX = 0;
};

// Hidden digits are skipped and the rest sorted by world x, because the order in NumList need not
// be the order on screen. With no visible digit the result is an empty string and leftX 0.
Shown shownDigits(const GameScoreScript& d) {
  std::vector<std::pair<float, int>> at;
  for (const auto& n : d.NumList) {
    if (n && n->visible) at.emplace_back(n->gameObject().position().x, n->currentNum);
  }
  std::sort(at.begin(), at.end());
  Shown s;
  for (const auto& [x, digit] : at) s.digits += std::to_string(digit);
  if (!at.empty()) s.leftX = at.front().first;
  return s;
}

class ScoreEffectTest : public GameTest {
 protected:
  // The templates must be registered before a test can instantiate an effect by name. The fixed
  // seed makes draws from engine::random() repeat from run to run.
  void SetUp() override {
    GameTest::SetUp();
    RegisterNumberTemplates(scene.templates());
    RegisterEffectTemplates(scene.templates());
    engine::random().seed(20240611);
    page = scene.createObject("page");
  }

  // Parent of the effects under test and owner of the arrival listener, so destroying it removes
  // both unless a test detaches the effect first.
  engine::GameObject page;
};

// ---------------------------------------------------------------------------------------------
// Score pop-ups

struct PopFrame {
  int frame;  // frames since init
  bool alive;
  // World y, local x scale and alpha; a record of a vanished pop-up holds zeros here, so check
  // alive before using them.
  float y, scale, alpha;
};

class ScorePopupTest : public ScoreEffectTest {
 protected:
  // The position is set before init, so a caller can read the starting height or place from the
  // object straight away.
  PopScore_style& makePop(float designX = 200, float designY = 300) {
    engine::GameObject o = scene.instantiate("PopScore_style", page);
    auto* pop = o.getComponent<PopScore_style>();
    EXPECT_NE(pop, nullptr);
    pop->SetDesignPosition(designX, designY);
    return *pop;
  }

  // Steps until the pop-up is gone (or `limit` frames), one record per frame.
  std::vector<PopFrame> run(PopScore_style& pop, int limit = 200) {
    // The handle tells whether the object still exists. The pop reference is unusable once the
    // object has gone, so alpha is read only while the handle is true.
    engine::GameObject o = pop.gameObject();
    std::vector<PopFrame> out;
    out.push_back({0, true, o.position().y, o.localScale().x, pop.alpha()});
    // The record at index f belongs to frame f. The loop ends after writing one record with alive
    // false, which makes the last index the frame of removal; if the limit is reached instead, the
    // last record is still alive.
    for (int f = 1; f <= limit && o; ++f) {
      scene.step();
      out.push_back(o ? PopFrame{f, true, o.position().y, o.localScale().x, pop.alpha()}
                      : PopFrame{f, false, 0, 0, 0});
    }
    return out;
  }
};

struct PopKind {
  const char* name;
  const char* label;  // nullptr: init(score)
  // Passing -1 together with a label means no number is wanted.
  int number;
};

class ScorePopupLifeTest : public ScorePopupTest, public ::testing::WithParamInterface<PopKind> {};

// One script of frames holds for the three kinds: grow-in to frame 18, rises on frames 22 to 55,
// removal on frame 73.
TEST_P(ScorePopupLifeTest, GrowsRisesTwelveSlowingStepsFlickersShrinksAndGoes) {
  const PopKind& k = GetParam();
  PopScore_style& pop = makePop();
  // Taken before init so that the grow-in frames can be compared with the untouched height.
  const float startY = pop.gameObject().position().y;
  if (k.label) {
    pop.init2(k.label, k.number);
  } else {
    pop.init(k.number);
  }
  const std::vector<PopFrame> life = run(pop);
  ASSERT_FALSE(life.back().alive) << "still there after " << life.size() << " frames";

  // Grow-in: from nothing, over its size on the way (easeOutBack), exactly its size at 0.3 s.
  EXPECT_FLOAT_EQ(life[0].scale, 0);
  float peak = 0;
  // 0.3 s at 60 frames a second is 18 frames.
  for (int f = 1; f <= 18; ++f) {
    peak = std::max(peak, life[static_cast<size_t>(f)].scale);
    EXPECT_FLOAT_EQ(life[static_cast<size_t>(f)].y, startY) << "moved during the grow-in, frame " << f;
  }
  // A plain ease that stops at full size would peak at 1 and fail here; the overshoot has to be
  // visible.
  EXPECT_GT(peak, 1.01f);
  EXPECT_FLOAT_EQ(life[18].scale, 1);

  // Rise steps: the frames on which the height changed.
  std::vector<int> steps;
  std::vector<float> rises;
  for (size_t i = 1; i < life.size() && life[i].alive; ++i) {
    // Exact comparison is enough, since the height stays put between steps and the smallest rise,
    // 0.0102, is far above float noise.
    if (life[i].y != life[i - 1].y) {
      steps.push_back(life[i].frame);
      rises.push_back(life[i].y - life[i - 1].y);
    }
  }
  ASSERT_EQ(steps.size(), 12u);
  // Anchored on the frame after the grow-in ends, then every 0.05 s (three frames).
  EXPECT_EQ(steps.front(), 18 + 1 + 3);
  // With the first step on frame 22 and three frames between steps, the twelfth falls on 22 + 11 *
  // 3 = 55.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], 3) << "step " << i + 1;
  float total = 0;
  for (size_t i = 0; i < rises.size(); ++i) {
    // Step 1 rises 0.0146 and step 12 rises 0.0102. The sum is 12 * 0.015 - 0.0004 * 78 = 0.1488,
    // the total checked below.
    EXPECT_NEAR(rises[i], 0.015f - 0.0004f * static_cast<float>(i + 1), 1e-6f) << "step " << i + 1;
    total += rises[i];
  }
  EXPECT_NEAR(total, 0.1488f, 1e-5f);
  EXPECT_NEAR(life[static_cast<size_t>(steps.back())].y - startY, 0.1488f, 1e-5f);

  // Flicker on steps 9 to 11 only: alpha 0.9..1, scale 0.9..1.05.
  auto at = [&](size_t step) { return life[static_cast<size_t>(steps[step - 1])]; };
  for (size_t s = 1; s <= 8; ++s) {
    EXPECT_FLOAT_EQ(at(s).alpha, 1) << "step " << s;
    EXPECT_FLOAT_EQ(at(s).scale, 1) << "step " << s;
  }
  // A steady 1 for alpha and scale would also satisfy the ranges below, so at least one of the
  // three steps must differ from 1.
  bool flickered = false;
  for (size_t s = 9; s <= 11; ++s) {
    EXPECT_GE(at(s).alpha, 0.9f - 1e-6f);
    EXPECT_LE(at(s).alpha, 1.0f + 1e-6f);
    EXPECT_GE(at(s).scale, 0.9f - 1e-6f);
    EXPECT_LE(at(s).scale, 1.05f + 1e-6f);
    flickered = flickered || at(s).alpha != 1 || at(s).scale != 1;
  }
  EXPECT_TRUE(flickered);

  // Shrink from the twelfth step: 0.3 s to nothing, then the pop-up is destroyed.
  const int last = steps.back();
  // The twelfth step leaves the scale where the eleventh put it, so the shrink starts from a
  // flickered size and not from 1. That is why the check near the end is relative to at(11).scale.
  EXPECT_FLOAT_EQ(life[static_cast<size_t>(last)].scale, at(11).scale);
  // The last record is the dead one, so its index is the removal frame: 55 + 18 = 73. This must be
  // an ASSERT, because the lines below index the record at last + 17.
  ASSERT_EQ(static_cast<int>(life.size()) - 1, last + 18) << "removed on the wrong frame";
  EXPECT_TRUE(life[static_cast<size_t>(last + 17)].alive);
  EXPECT_LT(life[static_cast<size_t>(last + 17)].scale, 0.5f * at(11).scale);
  EXPECT_FALSE(page.find("PopScore_style"));
}

// Covers init(score), init2 with a number and init2 without one; the timing must not depend on
// which was used.
const PopKind kPopKinds[] = {
    {"Number", nullptr, 30},
    {"LabelWithNumber", "Chain", 4},
    {"LabelAlone", "Riptide", -1},
};

// The name becomes part of the test name, so googletest needs it unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ScorePopupLifeTest, ::testing::ValuesIn(kPopKinds),
                         [](const auto& info) { return std::string(info.param.name); });

struct LabelCase {
  const char* name;
  const char* Dis;
  int Num;
  const char* labelTemplate;
  // Checked even when no digits are shown, so the number object is expected to exist and be placed
  // in that case too.
  float numberOffset;  // world units right of the pop-up
  const char* digits;  // "" when no number is shown
};

class ScorePopupLabelTest : public ScorePopupTest, public ::testing::WithParamInterface<LabelCase> {};

// Checks that the label text selects the template, that the label sits exactly on the pop-up, and
// that the number is shifted right at the same height.
TEST_P(ScorePopupLabelTest, PicksTheLabelAndPutsTheNumberBesideIt) {
  const LabelCase& c = GetParam();
  PopScore_style& pop = makePop(150, 500);
  const engine::Vec3 at = pop.gameObject().position();
  pop.init2(c.Dis, c.Num);
  frames(18);  // grown in: world places are the final ones

  ASSERT_TRUE(pop.DisTxt);
  EXPECT_EQ(pop.DisTxt.name(), c.labelTemplate);
  EXPECT_EQ(pop.DisTxt.parent(), pop.gameObject());
  EXPECT_NEAR(distance(pop.DisTxt.position(), at), 0, 1e-5f);

  ASSERT_TRUE(pop.Txt);
  const engine::Vec3 txt = pop.Txt->gameObject().position();
  EXPECT_NEAR(txt.x - at.x, c.numberOffset, 1e-5f);
  EXPECT_NEAR(txt.y, at.y, 1e-5f);
  const Shown shown = shownDigits(*pop.Txt);
  EXPECT_EQ(shown.digits, c.digits);
  if (!shown.digits.empty()) {
    // The offset places the number object, while the digits spread around it, so the leftmost
    // digit is tested on its own; a longer number such as 12 reaches further left.
    EXPECT_GT(shown.leftX, at.x + 0.5f) << "number over the label";
  }
}

// Chain uses an offset of 0.9 and the others 0.95. Both 0 and -1 give an empty number, and the
// text "Dead Calm" with its space maps to a template name without one.
const LabelCase kLabelCases[] = {
    {"Chain", "Chain", 3, "Label_Chain", 0.9f, "3"},
    {"Combo", "Combo", 12, "Label_Combo", 0.95f, "12"},
    {"CoinAlone", "Coin", -1, "Label_Coin", 0.95f, ""},
    {"RiptideAlone", "Riptide", -1, "Label_Riptide", 0.95f, ""},
    {"DeadCalmIsTheOtherLabel", "Dead Calm", -1, "Label_DeadCalm", 0.95f, ""},
    {"ZeroShowsNoNumber", "Combo", 0, "Label_Combo", 0.95f, ""},
};

INSTANTIATE_TEST_SUITE_P(Labels, ScorePopupLabelTest, ::testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// init(score) takes the path without a label, so DisTxt must stay empty while the four digits
// appear in order.
TEST_F(ScorePopupTest, NumberPopUpShowsItsPointsWithoutALabel) {
  PopScore_style& pop = makePop();
  pop.init(1250);
  frames(18);
  EXPECT_FALSE(pop.DisTxt);
  ASSERT_TRUE(pop.Txt);
  EXPECT_EQ(shownDigits(*pop.Txt).digits, "1250");
}

// The page may go while its pop-ups are still showing: in each phase nothing may reach them.
class ScorePopupOwnerGoneTest : public ScorePopupTest, public ::testing::WithParamInterface<int> {};

// The phases follow from the life above: frame 5 lies in the grow-in, 30 between the first rise on
// 22 and the last on 55, and 60 in the shrink that ends on 73.
TEST_P(ScorePopupOwnerGoneTest, LeavesNothingBehind) {
  PopScore_style& pop = makePop();
  engine::GameObject o = pop.gameObject();
  pop.init2("Combo", 5);
  frames(GetParam());
  ASSERT_TRUE(o);
  page.destroy();
  // Longer than a whole life of 73 frames, so a callback or tween left behind would have come due
  // by now.
  frames(120);
  EXPECT_FALSE(o);
  EXPECT_EQ(scene.tweens().size(), 0u);
}

// The thresholds 18 and 55 are the end of the grow-in and the frame of the twelfth step; new phase
// values have to respect them to get a fitting name.
INSTANTIATE_TEST_SUITE_P(Phases, ScorePopupOwnerGoneTest, ::testing::Values(5, 30, 60), [](const auto& info) {
  return std::string(info.param < 18 ? "GrowingIn" : info.param < 55 ? "Rising" : "ShrinkingAway");
});

// ---------------------------------------------------------------------------------------------
// Flying scores

struct Arrival {
  int calls = 0;
  int score = 0;
  double time = -1;
  // Position and scale are copied inside the handler, because the flying score no longer exists a
  // frame later.
  engine::Vec3 position;
  float scale = 0;
};

class FlyingScoreTest : public ScoreEffectTest {
 protected:
  FlyScore_style& makeFly() {
    engine::GameObject o = scene.instantiate("FlyScore_style", page);
    auto* fly = o.getComponent<FlyScore_style>();
    EXPECT_NE(fly, nullptr);
    // The page is passed as the listener's owner, so the handler is expected to stop being called
    // once the page is destroyed. If the event carries no FlyEvent, the score stays 0 and the
    // comparison with 77 fails.
    fly->addEventListener(GameEvent::FLY_SCORE_END, page, [this](const engine::Event& e) {
      ++arrival.calls;
      if (const FlyEvent* data = e.dataAs<FlyEvent>()) arrival.score = data->Score;
      arrival.time = scene.time();
      arrival.position = e.target.position();
      arrival.scale = e.target.localScale().x;
    });
    return *fly;
  }

  Arrival arrival;
};

struct FlightCase {
  const char* name;
  engine::Vec3 from, to;
  // An empty optional leaves the key out of the parameters, so the effect's own default applies.
  std::optional<double> maxTime, delay;
  double seconds;  // delay plus flight
};

class FlyingScoreFlightTest : public FlyingScoreTest, public ::testing::WithParamInterface<FlightCase> {};

// The timer must be a child of the flying score, so that both disappear together; its handle is
// kept to check that after arrival.
TEST_P(FlyingScoreFlightTest, ArrivesAtItsTimeAnnouncesItsScoreAndGoes) {
  const FlightCase& c = GetParam();
  FlyScore_style& fly = makeFly();
  engine::GameObject o = fly.gameObject();
  engine::Params para = engine::makeParams();
  if (c.maxTime) para->set("maxTime", *c.maxTime);
  if (c.delay) para->set("delay", *c.delay);
  const double start = scene.time();
  fly.init(77, c.from, c.to, para);
  ASSERT_TRUE(fly.moving2);
  const engine::GameObject timer = fly.moving2->gameObject();
  EXPECT_EQ(timer.parent(), o);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the name open.
  EXPECT_EQ(timer.name().rfind("Timer_", 0), 0u);
  EXPECT_EQ(shownDigits(*fly.Txt).digits, "77");
  EXPECT_NEAR(distance(o.position(), c.from), 0, 1e-4f);

  // Ten seconds is the bound for a flight that never arrives; the longest case takes 2 s.
  for (int i = 0; i < 600 && arrival.calls == 0; ++i) scene.step();
  ASSERT_EQ(arrival.calls, 1);
  EXPECT_EQ(arrival.score, 77);
  // The timer anchors on the frame after its start, and again after a delay.
  EXPECT_GE(arrival.time - start, c.seconds - 1e-6);
  EXPECT_LE(arrival.time - start, c.seconds + 2 * kFrame + 1e-6);
  EXPECT_NEAR(distance(arrival.position, c.to), 0, 1e-4f);
  EXPECT_FLOAT_EQ(arrival.scale, 0.8f);

  // The event is sent while the object still exists, and removal is complete by the next frame.
  frames(1);
  EXPECT_FALSE(o);
  EXPECT_FALSE(timer);
  // One more second would reveal a second announcement from a timer still running.
  frames(60);
  EXPECT_EQ(arrival.calls, 1);
}

// The expected times fit min(distance / 4, 1) * maxTime with a floor of 0.4 s. Three units give
// 0.75 s, four units with maxTime 2 give 2 s, and one unit would give 0.25 s but is raised to 0.4.
// In the last case the delay of 0.5 is added to 0.4.
const FlightCase kFlights[] = {
    {"ShortFlightTakesAtLeast04", {0, 0, 0}, {1, 0, 0}, std::nullopt, std::nullopt, 0.4},
    {"EightUnitsTakeMaxTime", {0, -4, 0}, {0, 4, 0}, std::nullopt, std::nullopt, 1.0},
    {"ThreeUnitsTakeThreeQuarters", {-1.5f, 0, 0}, {1.5f, 0, 0}, 1.0, std::nullopt, 0.75},
    {"LongerMaxTime", {-2, 0, 0}, {2, 0, 0}, 2.0, std::nullopt, 2.0},
    {"CappedAtMaxTime", {-2, -3, 0}, {2, 3, 0}, 1.5, std::nullopt, 1.5},
    {"DelayComesFirst", {0, 0, 0}, {1, 0, 0}, std::nullopt, 0.5, 0.9},
};

INSTANTIATE_TEST_SUITE_P(Flights, FlyingScoreFlightTest, ::testing::ValuesIn(kFlights),
                         [](const auto& info) { return std::string(info.param.name); });

// The path is not a straight run: at half time the score is back around its start, and the second
// half covers the distance.
TEST_F(FlyingScoreTest, SwingsBackBeyondTheStartAtHalfTheFlight) {
  FlyScore_style& fly = makeFly();
  engine::GameObject o = fly.gameObject();
  // Four world units apart: a flight of 1 s. Design start (120, 560), end (360, 240).
  fly.init(5, {-1.2f, -1.6f, 0}, {1.2f, 1.6f, 0}, nullptr);
  std::vector<engine::Vec3> design;  // after each frame
  for (int i = 0; i < 120 && arrival.calls == 0; ++i) {
    scene.step();
    // x() and y() are read only while the object lives, so the list may be one shorter than the
    // number of steps.
    if (o) design.push_back({fly.x(), fly.y(), 0});
  }
  ASSERT_EQ(arrival.calls, 1);
  ASSERT_GT(design.size(), 31u);
  // Frame 1 anchors the flight with "Percent" 0; frame 31 is half-way.
  EXPECT_NEAR(design[0].x, 120, 1e-3f);
  EXPECT_NEAR(design[0].y, 560, 1e-3f);
  const engine::Vec3 mid = design[30];
  // The factors are the share of the way still to go, where more than 1 means behind the start.
  // For x that allows about 66.7 to 163.7 around the start at 120, and for y about 508.3 to 637.3
  // around 560.
  EXPECT_GE(mid.x, 360 - 240 * 1.22f - 0.5f);
  EXPECT_LE(mid.x, 360 - 240 * 0.82f + 0.5f);
  EXPECT_GE(mid.y, 240 + 320 * 0.84f - 0.5f);
  EXPECT_LE(mid.y, 240 + 320 * 1.24f + 0.5f);
  // Its last step before arrival is close to the end.
  EXPECT_LT(std::hypot(design.back().x - 360, design.back().y - 240), 30.0f);
}

// What goes away mid-flight: the listener's owner, or the flying score with its page.
class FlyingScoreGoneTest : public FlyingScoreTest, public ::testing::WithParamInterface<bool> {};

// Two units take about 0.5 s, so frame 10 is in mid-flight and the 90 frames after it go well past
// the arrival.
TEST_P(FlyingScoreGoneTest, NothingReachesWhatIsGone) {
  const bool flyGoes = GetParam();
  FlyScore_style& fly = makeFly();
  engine::GameObject o = fly.gameObject();
  fly.init(9, {0, 0, 0}, {2, 0, 0}, nullptr);
  const engine::GameObject timer = fly.moving2->gameObject();
  frames(10);
  if (flyGoes) {
    page.destroy();  // the flying score is the page's child
  } else {
    // Detached from the page, the score survives the destruction below, finishes its flight with
    // nobody to tell and must still remove itself.
    o.setParent({});
    page.destroy();  // only the listener's owner goes
  }
  frames(90);
  EXPECT_EQ(arrival.calls, 0);
  EXPECT_FALSE(o);
  EXPECT_FALSE(timer);
}

INSTANTIATE_TEST_SUITE_P(Gone, FlyingScoreGoneTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "FlyingScore" : "ListenerOwner"); });

}  // namespace
}  // namespace game::test
