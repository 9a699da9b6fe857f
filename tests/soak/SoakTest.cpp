#include <gtest/gtest.h>

#include "SoakPlayer.h"

namespace tav::soak {
namespace {

// A short run: a few games in every score group, every invariant checked after every step.
TEST(SoakTest, ShortRunKeepsEveryInvariant) {
  const SoakReport report = RunSoak(4, 20261213);
  EXPECT_EQ(report.games, 48);
  EXPECT_GT(report.fullBoardEnds, 0) << "some games must end by a full board";
  EXPECT_GT(report.explosions, 0);
  EXPECT_EQ(report.violationCount, 0);
  for (const std::string& v : report.violations) ADD_FAILURE() << v;
}

}  // namespace
}  // namespace tav::soak
