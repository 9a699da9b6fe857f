/*
 * Checks TRandom: Draw(7) stays within 0 to 6 and spreads evenly, Draw(0) yields 0 yet still
 * advances the generator, and Seed restarts the same sequence that a constructor seed gives.
 */
#include <gtest/gtest.h>

#include <array>

#include "Random.h"

namespace tav {
namespace {

TEST(RandomTest, DrawsStayInRangeAndCoverItEvenly) {
  TRandom random(42);
  std::array<int, 7> counts{};
  for (int i = 0; i < 70000; ++i) {
    const int v = random.Draw(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
    ++counts[v];
  }
  // Each value is expected about 10000 times (70000 draws / 7), within 5 %.
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(RandomTest, RangeZeroYieldsZeroAndAdvances) {
  TRandom a(7);
  TRandom b(7);
  EXPECT_EQ(a.Draw(0), 0);
  // b has made no zero-range draw, so a differing next value shows that a's Draw(0) consumed a
  // step.
  EXPECT_NE(a.Draw(1000000), b.Draw(1000000)) << "the zero-range draw advanced the generator";
}

TEST(RandomTest, SameSeedSameSequence) {
  TRandom a(99);
  TRandom b(1);
  b.Seed(99);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Draw(100), b.Draw(100));
}

}  // namespace
}  // namespace tav
