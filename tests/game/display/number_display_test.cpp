/*
 * Checks a digit display: where it puts its digit sprites, and how its effects bring it to a new
 * value over time. makeDisplay() builds a display from a DisplaySetup, and shown() turns sprite
 * positions back into readable digits. In the counting tests TweenToNumber() starts a change,
 * runCountUp() steps the scene and logs value changes until the CallbackProbe is reached, and the
 * logged times are compared in frames. A display's fields are set before init(), and a probe that
 * has been called must be cleared before another run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "game/display/ChangeTweenNum.h"
#include "game/display/GameScoreScript.h"
#include "game/display/Num.h"
#include "game/display/NumEffect.h"
#include "game/display/NumberTemplates.h"
#include "game/display/SaleTweenNum.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

// Time differences divided by this are rounded to whole frames, because the clock adds up inexact
// fractions.
constexpr double kFrame = 1.0 / 60.0;

// Remembers when "Done" and "Other" reached it.
class CallbackProbe : public engine::Component {
 public:
  std::string_view className() const override { return "CallbackProbe"; }
  std::vector<std::pair<std::string, double>> calls;
  // Returns true for the two names it records and passes the rest to the base class. "Other" is
  // recorded too, so that a wrongly chosen callback shows up in calls.
  bool Answer(std::string_view name, const engine::Params& p) override {
    if (name == "Done" || name == "Other") {
      calls.emplace_back(std::string(name), scene().time());
      return true;
    }
    return Component::Answer(name, p);
  }
};

// The defaulted comparison is exact, even for x. That works because the expected places are
// multiples of 0.25, which a float holds exactly, also after the display's own x of 1 is added and
// taken away again.
struct ShownDigit {
  int digit;
  float x;  // world x relative to the display
  friend bool operator==(const ShownDigit&, const ShownDigit&) = default;
};

void PrintTo(const ShownDigit& d, std::ostream* os) { *os << d.digit << "@" << d.x; }

// layout() and animated() fill this by position, so the order of the fields matters. The wei field
// sets how many digit positions are built, and an empty effect means the display has none.
struct DisplaySetup {
  int wei = 3;
  bool showAll = false;
  std::string align = "center";
  std::string effect;
  std::string style = "LevelScore";
};

DisplaySetup layout(int wei, bool showAll = false, const char* align = "center", const char* style = "LevelScore") {
  return {wei, showAll, align, "", style};
}
DisplaySetup animated(const char* effect, int wei = 3) { return {wei, false, "center", effect, "LevelScore"}; }

class NumberDisplayTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The templates have to exist before makeDisplay(), because a display picks its effect by
    // template name.
    RegisterNumberTemplates(scene.templates());
    // An effect of neither kind.
    scene.templates().add("PlainEffect", [](engine::GameObject root) { root.addComponent<NumEffect>(); });
    probeObject = scene.createObject("probe");
    probe = &probeObject.addComponent<CallbackProbe>();
  }

  GameScoreScript& makeDisplay(const DisplaySetup& s) {
    engine::GameObject o = scene.createObject("display");
    // Away from the origin, so digits placed at fixed world positions would fail in shown().
    o.setPosition({1.0f, 2.0f, 0});
    auto& d = o.addComponent<GameScoreScript>();
    d.num = "Num";
    d.Effect_Link = s.effect;
    d.Name = s.style;
    d.wei = s.wei;
    d.showAll = s.showAll;
    d.align = s.align;
    d.init();
    return d;
  }

  // The digit sprites on the display's line, left to right; every other sprite must be parked.
  std::vector<ShownDigit> shown(GameScoreScript& d) {
    // NumList has one entry per digit position, and the index in NumberArray is the digit a sprite
    // shows. Height alone decides: a sprite within 0.0001 of the display's y counts as shown, and
    // the others must be at Num::HiddenY. A display placed at that height itself would make parked
    // sprites count as shown.
    const engine::Vec3 anchor = d.gameObject().position();
    std::vector<ShownDigit> out;
    for (const auto& n : d.NumList) {
      for (size_t digit = 0; digit < n->NumberArray.size(); ++digit) {
        const engine::Vec3 p = n->NumberArray[digit].position();
        if (std::abs(p.y - anchor.y) < 1e-4f) {
          out.push_back({static_cast<int>(digit), p.x - anchor.x});
        } else {
          EXPECT_FLOAT_EQ(p.y, Num::HiddenY);
        }
      }
    }
    // Sorting by x makes the result independent of the order in which NumList holds the positions.
    std::sort(out.begin(), out.end(), [](const ShownDigit& a, const ShownDigit& b) { return a.x < b.x; });
    return out;
  }

  // Builds a new parameter set per call, so a test can add a key such as "delay" without changing
  // another call's set.
  engine::Params countUp(int addNum, const std::string& callback = "Done") {
    return engine::makeParams({{"addNum", int64_t{addNum}},
                               {"callback", callback},
                               {"callbackTarget", probeObject}});
  }

  // Frames until the shown value stops changing and the callback came, recording each change.
  struct Run {
    std::vector<int> values;
    std::vector<double> times;
  };
  // A probe that already holds a call makes this return at once with an empty Run. Without a
  // callback it gives up after maxFrames, 600 being 10 s. The comparison follows the step, so a
  // change in the same frame as the callback is still recorded.
  Run runCountUp(GameScoreScript& d, int maxFrames = 600) {
    Run run;
    int last = d.crrrentScore;
    for (int i = 0; i < maxFrames && probe->calls.empty(); ++i) {
      scene.step();
      if (d.crrrentScore != last) {
        last = d.crrrentScore;
        run.values.push_back(last);
        run.times.push_back(scene.time());
      }
    }
    return run;
  }

  engine::GameObject probeObject;
  CallbackProbe* probe = nullptr;
};

struct LayoutCase {
  const char* name;
  DisplaySetup setup;
  std::vector<int> values;  // shown one after the other; the last one is checked
  std::vector<ShownDigit> expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class NumberLayoutTest : public NumberDisplayTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(NumberLayoutTest, ShowsTheDigitsAtTheirPlaces) {
  const LayoutCase& c = GetParam();
  GameScoreScript& d = makeDisplay(c.setup);
  // The values go to the same display in turn, so digits left over from a longer number would
  // appear as extra entries: after 105 and then 8, just the 8 may remain.
  for (int v : c.values) d.setNumber(v);
  EXPECT_EQ(d.crrrentScore, c.values.back());
  EXPECT_EQ(shown(d), c.expected);
}

// Digits are 0.5 apart. Centred, n digits start at -(n - 1) * 0.25, so 45 gives -0.25 and 0.25.
// Left alignment puts the first digit at 0.25, right alignment the last one at -0.25. With showAll
// a number is padded with zeros to wei digits, 7 becoming 007; without it, zeros appear inside or
// at the end of a number and for 0 alone.
const LayoutCase kLayouts[] = {
    {"Centred7", layout(3), {7}, {{7, 0}}},
    {"Centred45", layout(3), {45}, {{4, -0.25f}, {5, 0.25f}}},
    {"Centred105", layout(3), {105}, {{1, -0.5f}, {0, 0}, {5, 0.5f}}},
    {"ZeroInsideAfterRising", layout(3), {45, 105}, {{1, -0.5f}, {0, 0}, {5, 0.5f}}},
    {"ZerosInsideWide", layout(4), {1005}, {{1, -0.75f}, {0, -0.25f}, {0, 0.25f}, {5, 0.75f}}},
    {"LeadingZeros7", layout(3, true), {7}, {{0, -0.5f}, {0, 0}, {7, 0.5f}}},
    {"LeadingZeros0", layout(3, true), {0}, {{0, -0.5f}, {0, 0}, {0, 0.5f}}},
    {"LeadingZerosAfterLowering", layout(3, true), {345, 12}, {{0, -0.5f}, {1, 0}, {2, 0.5f}}},
    {"ZeroAlone", layout(3), {0}, {{0, 0}}},
    {"Lowering105To8", layout(3), {105, 8}, {{8, 0}}},
    {"LoweringTo0", layout(3), {45, 0}, {{0, 0}}},
    {"Left45", layout(3, false, "left"), {45}, {{4, 0.25f}, {5, 0.75f}}},
    {"Left105", layout(3, false, "left"), {105}, {{1, 0.25f}, {0, 0.75f}, {5, 1.25f}}},
    {"Right45", layout(3, false, "right"), {45}, {{4, -0.75f}, {5, -0.25f}}},
    {"Right7", layout(3, false, "right"), {7}, {{7, -0.25f}}},
    {"WinStyle", layout(5, false, "center", "WinNum"), {30520}, {{3, -1}, {0, -0.5f}, {5, 0}, {2, 0.5f}, {0, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, NumberLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumberDisplayTest, EveryStyleBuildsTenSpritesPerPositionAtTheDisplaysScale) {
  for (const char* style : {"LevelNum", "LevelScore", "LevelHScore", "WinNum"}) {
    engine::GameObject o = scene.createObject(style);
    auto& d = o.addComponent<GameScoreScript>();
    d.num = "Num";
    d.Name = style;
    d.wei = 2;
    d.Sale = 0.8f;
    d.init();
    // Ends the test on a wrong count, since the loops below would pass without checking anything
    // on an empty list.
    ASSERT_EQ(d.NumList.size(), 2u) << style;
    for (const auto& n : d.NumList) {
      ASSERT_EQ(n->NumberArray.size(), 10u) << style;
      for (const engine::GameObject& digit : n->NumberArray) {
        EXPECT_EQ(digit.parent(), n->gameObject());
        EXPECT_FLOAT_EQ(digit.localScale().x, 0.8f);
        auto* r = digit.getComponent<engine::Renderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->sprite.valid()) << style << " " << r->sprite.texture;
      }
    }
  }
  EXPECT_FALSE(logged("missing picture"));
}

struct CountUpCase {
  const char* name;
  int amount;
  int addNum;
  std::vector<int> values;
  int minFrames, maxFrames;  // frames between steps, and from the last step to the callback
};

void PrintTo(const CountUpCase& c, std::ostream* os) { *os << c.name; }

class CountUpTest : public NumberDisplayTest, public ::testing::WithParamInterface<CountUpCase> {};

// Step and interval depend on the amount. 20 keeps its step of 5 at 12 or 13 frames. 40 turns the
// same 5 into 15 at two frames, and the last step is cut to the remaining 10: 15, 30, 40. 200
// counts by 30 and ends with 20 after 180, while 3000 keeps its requested 100.
TEST_P(CountUpTest, StepsAtTheIntervalOfTheAmountThenCallsBackOneIntervalLater) {
  const CountUpCase& c = GetParam();
  GameScoreScript& d = makeDisplay(animated("ChangeTweenNum", 5));
  // Moves the clock off zero, so an interval measured from the scene's start instead of from the
  // call would be noticed.
  frames(3);
  const double start = scene.time();
  d.TweenToNumber(c.amount, countUp(c.addNum));
  Run run = runCountUp(d);

  EXPECT_EQ(run.values, c.values);
  ASSERT_EQ(probe->calls.size(), 1u);
  EXPECT_EQ(probe->calls[0].first, "Done");
  ASSERT_FALSE(run.times.empty());
  // The first step waits one frame for the callback to anchor, then one interval.
  const int first = static_cast<int>(std::lround((run.times[0] - start) / kFrame));
  // For 20 by 5 this allows 13 or 14 frames: one to anchor plus 12 or 13.
  EXPECT_GE(first, 1 + c.minFrames);
  EXPECT_LE(first, 1 + c.maxFrames);
  // With the callback's time appended, the loop checks the wait from the last step to the callback
  // like the gaps between steps.
  run.times.push_back(probe->calls[0].second);
  for (size_t i = 1; i < run.times.size(); ++i) {
    const int gap = static_cast<int>(std::lround((run.times[i] - run.times[i - 1]) / kFrame));
    EXPECT_GE(gap, c.minFrames) << "after step " << i;
    EXPECT_LE(gap, c.maxFrames) << "after step " << i;
  }
  EXPECT_EQ(d.crrrentScore, c.amount);
  // 3000 on five positions has to show four digits, so no leading zero may appear.
  EXPECT_EQ(shown(d).size(), std::to_string(c.amount).size());
}

// Multiples of step: stepsOf(100, 30) runs from 100 to 3000, the full amount of its case.
std::vector<int> stepsOf(int step, int count) {
  std::vector<int> v;
  for (int i = 1; i <= count; ++i) v.push_back(step * i);
  return v;
}

// 0.2 s is 12 frames; the sprite wrapper's exact comparison of inexact clock times sometimes
// makes it 13.
const CountUpCase kCountUps[] = {
    {"Small20By5", 20, 5, {5, 10, 15, 20}, 12, 13},
    {"Large3000By100", 3000, 100, stepsOf(100, 30), 1, 1},
    {"Middle40BecomesSteps15", 40, 5, {15, 30, 40}, 2, 2},
    {"Above150StepAtLeast30", 200, 5, {30, 60, 90, 120, 150, 180, 200}, 1, 1},
    {"MissingStepMeans5", 10, 0, {5, 10}, 12, 13},
};

INSTANTIATE_TEST_SUITE_P(CountUps, CountUpTest, ::testing::ValuesIn(kCountUps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumberDisplayTest, QuickSecondChangeAddsToWhatIsPendingAndKeepsTheFirstCallback) {
  GameScoreScript& d = makeDisplay(animated("ChangeTweenNum"));
  d.setNumber(100);
  d.TweenToNumber(20, countUp(5));
  frames(2);
  // Two frames in, no step has been made, as the first takes at least 13. The pending 20 and this
  // 20 make 40, which selects the larger step and the shorter interval. The callback named here is
  // dropped in favour of the first.
  d.TweenToNumber(20, countUp(5, "Other"));
  Run run = runCountUp(d);
  // 40 pending: steps of 15 every 0.02 s.
  EXPECT_EQ(run.values, (std::vector<int>{115, 130, 140}));
  ASSERT_EQ(probe->calls.size(), 1u);
  EXPECT_EQ(probe->calls[0].first, "Done");
  frames(30);
  EXPECT_EQ(probe->calls.size(), 1u) << "the callback comes once";
  EXPECT_FALSE(d.NumTween->isRunning());
}

TEST_F(NumberDisplayTest, DelayHoldsTheCountAndALaterChangeWaitsTheSameDelayAgain) {
  GameScoreScript& d = makeDisplay(animated("ChangeTweenNum"));
  engine::Params value = countUp(5);
  value->set("delay", engine::Value{0.5});
  const double start = scene.time();
  d.TweenToNumber(20, value);
  frames(15);  // 0.25 s
  EXPECT_EQ(d.crrrentScore, 0);
  const double again = scene.time();
  // Carries no delay of its own, yet waits the 0.5 s given with the first change, counted from
  // here. The first wait would have ended 0.25 s from now and must not start the count.
  d.TweenToNumber(20, countUp(5));
  frames(30);  // 0.5 s since the second change: its wait has just run out
  EXPECT_EQ(d.crrrentScore, 0) << "waiting afresh, from the second change";
  Run run = runCountUp(d);
  EXPECT_EQ(run.values, (std::vector<int>{15, 30, 40}));
  ASSERT_FALSE(run.times.empty());
  // The wait, a frame to anchor, a 0.02 s interval (two frames), and a frame of slack.
  EXPECT_GE(run.times[0] - again, 0.5 + 2 * kFrame - 1e-9);
  // Together with the bound above, the first step falls 0.533 to 0.567 s after the second change;
  // 1e-9 absorbs rounding in the summed clock.
  EXPECT_LE(run.times[0] - again, 0.5 + 4 * kFrame + 1e-9);
  EXPECT_GT(run.times[0] - start, 0.75);
}

TEST_F(NumberDisplayTest, ReInitRestartsTheCountUpAtAValue) {
  GameScoreScript& d = makeDisplay(animated("ChangeTweenNum"));
  d.TweenToNumber(20, countUp(5));
  runCountUp(d);
  ASSERT_EQ(d.crrrentScore, 20);
  d.ReInit(7);
  EXPECT_EQ(d.crrrentScore, 7);
  EXPECT_EQ(shown(d), (std::vector<ShownDigit>{{7, 0}}));
  auto* count = dynamic_cast<ChangeTweenNum*>(d.NumTween.get());
  ASSERT_NE(count, nullptr);
  // ReInit() has to reset the effect's own counter along with the digits. Had score stayed at 20,
  // the next count would go on from there instead of giving 12 and 17.
  EXPECT_EQ(count->score, 7);
  EXPECT_EQ(count->tmp_add, 5);
  d.TweenToNumber(10, countUp(5));
  // The call left from the first count would make runCountUp() return at once. Clearing it after
  // TweenToNumber() loses nothing, because no frame has run since.
  probe->calls.clear();
  EXPECT_EQ(runCountUp(d).values, (std::vector<int>{12, 17}));
}

TEST_F(NumberDisplayTest, PulseShowsTheValueAtOnceThenGrowsToOneAndAHalfAndBack) {
  GameScoreScript& d = makeDisplay(animated("SaleTweenNum", 5));
  frames(2);
  const double start = scene.time();
  // Without parameters there is no callback to wait for, so the scales are sampled over a fixed 60
  // frames instead of with runCountUp().
  d.TweenToNumber(1234, nullptr);
  EXPECT_EQ(d.crrrentScore, 1234);
  EXPECT_EQ(shown(d), (std::vector<ShownDigit>{{1, -0.75f}, {2, -0.25f}, {3, 0.25f}, {4, 0.75f}}));

  std::vector<std::pair<double, float>> scales;
  for (int i = 0; i < 60; ++i) {
    scene.step();
    scales.emplace_back(scene.time() - start, d.gameObject().localScale().x);
  }
  // Of equal maxima max_element returns the first, so peak is the earliest moment at full size.
  const auto peak = std::max_element(scales.begin(), scales.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_FLOAT_EQ(peak->second, 1.5f);
  EXPECT_GE(peak->first, 0.3);
  EXPECT_LE(peak->first, 0.3 + 3 * kFrame + 1e-9);
  // The scale may not dip on the way up nor grow on the way down. Equal neighbours pass, which
  // covers the rest at 1 before and after the pulse.
  for (auto it = scales.begin(); it != peak; ++it) EXPECT_LE(it->second, std::next(it)->second);
  for (auto it = peak; std::next(it) != scales.end(); ++it) EXPECT_GE(it->second, std::next(it)->second);
  // The search starts at the peak because the scale is also 1 before the growth. The exact
  // comparison requires the pulse to land on 1 without a remainder.
  const auto back = std::find_if(peak, scales.end(), [](const auto& s) { return s.second == 1.0f; });
  ASSERT_NE(back, scales.end());
  EXPECT_GE(back->first, 0.6);
  EXPECT_LE(back->first, 0.6 + 4 * kFrame + 1e-9);
  EXPECT_FALSE(d.NumTween->isRunning());
  EXPECT_EQ(d.crrrentScore, 1234);
}

struct BadEffectCase {
  const char* name;
  const char* effect;
};

void PrintTo(const BadEffectCase& c, std::ostream* os) { *os << c.name; }

class BadEffectTest : public NumberDisplayTest, public ::testing::WithParamInterface<BadEffectCase> {};

// Covers an effect template that neither counts nor pulses, and an empty effect name. In both
// cases a message is expected for the setup and another for the change, matched exactly as spelled
// here.
TEST_P(BadEffectTest, LogsBothStepsAndLeavesTheValue) {
  GameScoreScript& d = makeDisplay(animated(GetParam().effect));
  d.setNumber(12);
  d.TweenToNumber(30, countUp(5));
  // The slowest first step in the count-up table comes by frame 14, so 30 frames would reveal a
  // count that ran anyway.
  frames(30);
  EXPECT_EQ(d.crrrentScore, 12);
  EXPECT_TRUE(logged("eroor=====init========================="));
  EXPECT_TRUE(logged("eroor=====cahnge========================="));
  EXPECT_TRUE(probe->calls.empty());
}

const BadEffectCase kBadEffects[] = {{"PlainEffect", "PlainEffect"}, {"NoEffect", ""}};

INSTANTIATE_TEST_SUITE_P(BadEffects, BadEffectTest, ::testing::ValuesIn(kBadEffects),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumberDisplayTest, DisposeDuringACountEndsItQuietly) {
  // After 20 frames the delays leave the count at different stages. With 0 the first step, due by
  // frame 14, has been made; with 0.3, or 18 frames, the wait is over but no step is due yet.
  for (double delay : {0.0, 0.3}) {
    GameScoreScript& d = makeDisplay(animated("ChangeTweenNum"));
    engine::Params value = countUp(5);
    value->set("delay", engine::Value{delay});
    d.TweenToNumber(20, value);
    frames(20);
    // Both handles are taken before Dispose(), after which d is not used again.
    engine::GameObject o = d.gameObject();
    engine::GameObject effect = d.NumTween.gameObject();
    d.Dispose();
    // The whole count takes about 84 frames even with the delay, so a callback that survived would
    // arrive within this time.
    frames(120);
    EXPECT_FALSE(o.alive());
    EXPECT_FALSE(effect.alive());
    EXPECT_TRUE(probe->calls.empty()) << "delay " << delay;
  }
}

}  // namespace
}  // namespace game::test
