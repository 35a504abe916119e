/*
 * Pins the easing curves to known values by calling them as plain functions of start, end and t.
 * Most values are rows of one table, each run as its own case of a single parameterised test. What
 * one sample can't show, such as where a curve first passes its end or how a punch dies away, is
 * checked by the separate tests after it. The last test covers the lookup that turns a curve's
 * name into a function pointer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/display/BaseEase.h"

namespace game {
namespace {

// The name serves only the failure messages and fn is what gets called, so a new row has to keep
// the two in step by hand.
struct CurveCase {
  const char* name;
  engine::EaseFn fn;
  // Rows are filled by position, so changing the order here would silently change the meaning of
  // the whole table.
  float start, end, t, expected;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside CurveCase;
// otherwise a failing parameter is printed as raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) {
  *os << c.name << "(" << c.start << ", " << c.end << ", " << c.t << ")";
}

class CurveValues : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveValues, MatchesReference) {
  const CurveCase& c = GetParam();
  // The tolerance is absolute. Near 360 neighbouring floats are about 3e-5 apart, so the clerp row
  // that expects 360 has to match exactly.
  EXPECT_NEAR(c.fn(c.start, c.end, c.t), c.expected, 1e-5f) << c.name << "(" << c.start << ", "
                                                            << c.end << ", " << c.t << ")";
}

// Some rows worked out: clerp from 350 to 10 goes +20, not -340, so halfway is 360 and is not
// wrapped to 0. easeInQuad at t = 2 gives 4, as nothing clamps t. easeInExpo at 0 is 2^-10, not 0.
// easeOutElastic at 0.1 is 1 + 2^-1 * sin(30 degrees) = 1.25, with a phase of 0.075, a quarter of
// the period 0.3; half a period later, at 0.225, the sine is zero and the curve is at its end
// value. easeInBounce at 0.5 mirrors easeOutBounce: 1 - 0.765625 = 0.234375.
INSTANTIATE_TEST_SUITE_P(
    BaseEase, CurveValues,
    ::testing::Values(
        // Only linear and spring clamp.
        CurveCase{"linear", BaseEase::linear, 0, 10, 1.5f, 10},
        CurveCase{"linear", BaseEase::linear, 0, 10, -1, 0},
        CurveCase{"linear", BaseEase::linear, 0, 10, 0.25f, 2.5f},
        CurveCase{"spring", BaseEase::spring, 0, 1, 2, 1},
        CurveCase{"spring", BaseEase::spring, 3, 5, 0, 3},
        CurveCase{"easeInQuad", BaseEase::easeInQuad, 0, 1, 2, 4},
        // Shorter way across 0 degrees, both directions.
        CurveCase{"clerp", BaseEase::clerp, 350, 10, 0.5f, 360},
        CurveCase{"clerp", BaseEase::clerp, 10, 350, 0.5f, 0},
        CurveCase{"clerp", BaseEase::clerp, 10, 20, 0.5f, 15},
        // Expo has no special cases at the ends.
        CurveCase{"easeInExpo", BaseEase::easeInExpo, 0, 1, 0, 1.0f / 1024},
        CurveCase{"easeInOutExpo", BaseEase::easeInOutExpo, 0, 1, 0.5f, 0.5f},
        // Textbook values.
        CurveCase{"easeInQuad", BaseEase::easeInQuad, 0, 1, 0.5f, 0.25f},
        CurveCase{"easeOutQuad", BaseEase::easeOutQuad, 0, 1, 0.5f, 0.75f},
        CurveCase{"easeInOutQuad", BaseEase::easeInOutQuad, 0, 1, 0.75f, 0.875f},
        CurveCase{"easeInCubic", BaseEase::easeInCubic, 0, 1, 0.5f, 0.125f},
        CurveCase{"easeOutCubic", BaseEase::easeOutCubic, 2, 4, 0.5f, 3.75f},
        CurveCase{"easeInOutCubic", BaseEase::easeInOutCubic, 0, 1, 0.25f, 0.0625f},
        CurveCase{"easeOutQuart", BaseEase::easeOutQuart, 0, 1, 0.5f, 0.9375f},
        CurveCase{"easeInOutQuart", BaseEase::easeInOutQuart, 0, 1, 0.75f, 0.96875f},
        CurveCase{"easeInQuint", BaseEase::easeInQuint, 0, 1, 0.5f, 0.03125f},
        CurveCase{"easeInOutQuint", BaseEase::easeInOutQuint, 0, 1, 0.75f, 0.984375f},
        CurveCase{"easeInSine", BaseEase::easeInSine, 0, 1, 0.5f, 0.2928932f},
        CurveCase{"easeOutSine", BaseEase::easeOutSine, 0, 1, 0.5f, 0.7071068f},
        CurveCase{"easeInOutSine", BaseEase::easeInOutSine, 0, 1, 0.25f, 0.1464466f},
        CurveCase{"easeInCirc", BaseEase::easeInCirc, 0, 1, 0.5f, 0.1339746f},
        CurveCase{"easeOutCirc", BaseEase::easeOutCirc, 0, 1, 0.5f, 0.8660254f},
        CurveCase{"easeInOutCirc", BaseEase::easeInOutCirc, 0, 1, 0.75f, 0.9330127f},
        CurveCase{"easeOutBounce", BaseEase::easeOutBounce, 0, 1, 0.5f, 0.765625f},
        CurveCase{"easeOutBounce", BaseEase::easeOutBounce, 0, 1, 1, 1},
        CurveCase{"easeInBounce", BaseEase::easeInBounce, 0, 1, 0.5f, 0.234375f},
        CurveCase{"easeInOutBounce", BaseEase::easeInOutBounce, 0, 1, 0.25f, 0.1171875f},
        CurveCase{"easeInBack", BaseEase::easeInBack, 0, 1, 0.5f, -0.0876975f},
        // s = 1.70158 * 1.525; the plain 1.70158 would give -0.0438.
        CurveCase{"easeInOutBack", BaseEase::easeInOutBack, 0, 1, 0.25f, -0.0996818f},
        CurveCase{"easeInOutBack", BaseEase::easeInOutBack, 0, 1, 0.75f, 1.0996818f},
        // Elastic: ends exact, and a zero of the sine a half period past the phase. The in-out
        // curve uses the period 0.3 as well.
        CurveCase{"easeOutElastic", BaseEase::easeOutElastic, 2, 5, 0, 2},
        CurveCase{"easeOutElastic", BaseEase::easeOutElastic, 2, 5, 1, 5},
        CurveCase{"easeOutElastic", BaseEase::easeOutElastic, 0, 1, 0.225f, 1},
        CurveCase{"easeOutElastic", BaseEase::easeOutElastic, 0, 1, 0.1f, 1.25f},
        CurveCase{"easeInElastic", BaseEase::easeInElastic, 0, 1, 0.9f, -0.25f},
        CurveCase{"easeInElastic", BaseEase::easeInElastic, 2, 5, 1, 5},
        CurveCase{"easeInOutElastic", BaseEase::easeInOutElastic, 0, 1, 0.5f, 0.5f},
        CurveCase{"easeInOutElastic", BaseEase::easeInOutElastic, 0, 1, 0.6125f, 1},
        CurveCase{"easeInOutElastic", BaseEase::easeInOutElastic, 2, 5, 1, 5}));

TEST(BaseEase, EaseOutExpoStopsShortOfTheEnd) {
  // The remainder 2^-10 is exact in a float, hence no tolerance. A caller that has to land on the
  // end must set it itself.
  EXPECT_EQ(BaseEase::easeOutExpo(0, 1, 1), 1.0f - 1.0f / 1024);
}

TEST(BaseEase, EaseOutBackOvershootsBetweenAboutPoint37AndOne) {
  // -1 means the curve has not yet passed its end.
  float firstAbove = -1, peak = 0, peakAt = 0;
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000;
    const float v = BaseEase::easeOutBack(0, 1, t);
    if (v > 1 && firstAbove < 0) firstAbove = t;
    // Once above the end the curve must stay there. The last sample is left out, since at t = 1 it
    // is back at exactly 1.
    if (firstAbove >= 0 && i < 1000) {
      EXPECT_GT(v, 1.0f) << "t = " << t;
    }
    if (v > peak) {
      peak = v;
      peakAt = t;
    }
  }
  // With s = 1.70158 the crossing is at 1 - s / (s + 1) = 0.370 and the crest at 1 - 2s / (3(s +
  // 1)) = 0.580, about a tenth above the end. The samples are 0.001 apart, well within the
  // tolerances on t.
  EXPECT_NEAR(firstAbove, 0.37f, 0.005f);
  EXPECT_NEAR(peak, 1.1f, 0.001f);
  EXPECT_NEAR(peakAt, 0.58f, 0.005f);
  EXPECT_EQ(BaseEase::easeOutBack(0, 1, 1), 1.0f);
}

TEST(BaseEase, PunchIsZeroAtBothEndsAndDecays) {
  EXPECT_EQ(BaseEase::punch(1, 0), 0.0f);
  // The end has to be cut to zero on purpose: 1 is not a whole number of periods of 0.3, so the
  // bare sine would leave about 0.0008.
  EXPECT_EQ(BaseEase::punch(1, 1), 0.0f);
  // First crest a quarter period in.
  EXPECT_NEAR(BaseEase::punch(2, 0.075f), 2 * std::pow(2.0f, -0.75f), 1e-5f);
  // Both points are crests, one period of 0.3 apart, so only the decay differs: 2^-3 makes the
  // later one an eighth of the earlier.
  EXPECT_LT(std::abs(BaseEase::punch(2, 0.675f)), std::abs(BaseEase::punch(2, 0.375f)));
}

TEST(BaseEase, ByNameFindsCurvesForTweens) {
  // Compares addresses, so the lookup must hand out the very function and not a wrapper around it.
  EXPECT_EQ(BaseEase::byName("easeOutBack"), &BaseEase::easeOutBack);
  EXPECT_EQ(BaseEase::byName("easeInOutElastic"), &BaseEase::easeInOutElastic);
  EXPECT_EQ(BaseEase::byName("linear"), &BaseEase::linear);
  // punch takes an amplitude and t, not start, end and t, so it can't be used as an EaseFn.
  // Unknown names give null, and the match is case-sensitive.
  EXPECT_EQ(BaseEase::byName("punch"), nullptr);
  EXPECT_EQ(BaseEase::byName("easeoutback"), nullptr);
  EXPECT_EQ(BaseEase::byName(""), nullptr);
}

}  // namespace
}  // namespace game
