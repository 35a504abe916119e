// The seedable generator and its range rules.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace engine {
namespace {

TEST(Random, SeedReplays) {
  Random a(77), b(77), c(78);
  std::vector<int> first, second, other;
  for (int i = 0; i < 50; ++i) {
    first.push_back(a.range(0, 1000));
    second.push_back(b.range(0, 1000));
    other.push_back(c.range(0, 1000));
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  // Seeding a used generator again starts its sequence from the beginning.
  a.seed(77);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a.range(0, 1000), first[static_cast<size_t>(i)]);
}

TEST(Random, IntegerRangeExcludesTheTop) {
  struct Case {
    int min, max;
  };
  for (const Case k : {Case{0, 3}, Case{-2, 2}, Case{10, 11}, Case{-7, -4}}) {
    SCOPED_TRACE(testing::Message() << k.min << ".." << k.max);
    Random r(5);
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[r.range(k.min, k.max)];
    EXPECT_EQ(seen.begin()->first, k.min);
    EXPECT_EQ(seen.rbegin()->first, k.max - 1);
    EXPECT_EQ(static_cast<int>(seen.size()), k.max - k.min);
    // Each value needs more than half its even share: for 0 to 3 that is 4000 / 3 / 2 = 666 in
    // whole numbers.
    for (const auto& [v, n] : seen) EXPECT_GT(n, 4000 / (k.max - k.min) / 2) << v;
  }
}

TEST(Random, RealRangeIncludesBothEnds) {
  Random r(9);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 100000; ++i) {
    const float v = r.range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Asks only for a draw within 0.001 of each end, not for the exact ends. With 100000 draws over
  // a width of 4, neighbouring values are about 0.00004 apart on average.
  EXPECT_LT(lo, -1.5f + 0.001f);
  EXPECT_GT(hi, 2.5f - 0.001f);
}

TEST(Random, EmptyRangeGivesItsValue) {
  Random r;
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5.0f, 5.0f), 5.0f);
  // A reversed range counts as empty and gives its first argument.
  EXPECT_EQ(r.range(5, 2), 5);
}

}  // namespace
}  // namespace engine
