#include <gtest/gtest.h>

#include "InsertModes.h"

namespace tav {
namespace {

// AIMode and the score group for every switch and level, as the settings file and the score
// table know them; each AIMode decodes back to the switches and the level that made it.
TEST(InsertModesTest, EveryCombinationHasItsAIModeAndDecodesBack) {
  struct Case {
    bool randomOn;
    bool onChange;
    int aiModes[3];  // low, middle, high
  };
  const Case cases[] = {
      {false, false, {-2, -1, 0}},
      {true, false, {1, 2, 3}},
      {false, true, {4, 5, 6}},
      {true, true, {7, 8, 9}},
  };
  for (const Case& c : cases) {
    for (int level = 1; level <= 3; ++level) {
      const int aiMode = c.aiModes[level - 1];
      SCOPED_TRACE(testing::Message() << "AIMode " << aiMode);
      TInsertModes built;  // the first run's modes: random on, middle level
      if (built.RandomOn() != c.randomOn) built.ToggleRandom();
      if (built.OnChangeOn() != c.onChange) built.ToggleOnChange();
      built.SetLevel(level);
      EXPECT_EQ(built.AIMode(), aiMode);
      EXPECT_EQ(built.ScoreGroup(), aiMode > 0 ? aiMode : 0);
      EXPECT_EQ(built.IntervalBase(), IntervalBaseForLevel(level));

      TInsertModes decoded;
      decoded.ToggleOnChange();
      decoded.SetLevel(level % 3 + 1);  // nothing of the state before survives
      decoded.Decode(aiMode);
      EXPECT_EQ(decoded.RandomOn(), c.randomOn);
      EXPECT_EQ(decoded.OnChangeOn(), c.onChange);
      EXPECT_EQ(decoded.Level(), level);
      EXPECT_EQ(decoded.AIMode(), aiMode);
    }
  }
}

TEST(InsertModesTest, SwitchesAndLevelsMoveAIMode) {
  TInsertModes m;
  EXPECT_EQ(m.AIMode(), 2);
  m.ToggleRandom();
  EXPECT_EQ(m.AIMode(), -1);
  EXPECT_FALSE(m.AnyModeOn());
  m.ToggleRandom();
  EXPECT_EQ(m.AIMode(), 2);
  m.ToggleOnChange();
  EXPECT_EQ(m.AIMode(), 8);
  m.SetLevel(3);
  EXPECT_EQ(m.AIMode(), 9);
  EXPECT_EQ(m.IntervalBase(), 40);
  m.SetLevel(3);
  EXPECT_EQ(m.AIMode(), 9) << "the current level again changes nothing";
  m.SetLevel(0);
  m.SetLevel(4);
  EXPECT_EQ(m.Level(), 3) << "no level outside 1 to 3";
}

// Below -3 no level can be read from the value: the level stays, and whatever the value, the
// score group stays a group of the table.
TEST(InsertModesTest, ValuesNoSwitchesMakeKeepTheScoreGroupInTheTable) {
  for (const int aiMode : {-4, -7, -2147483647 - 1, 10, 42, 2147483647}) {
    SCOPED_TRACE(aiMode);
    TInsertModes m;
    m.SetLevel(1);
    m.Decode(aiMode);
    if (aiMode < -3) {
      EXPECT_EQ(m.Level(), 1);
    }
    EXPECT_GE(m.ScoreGroup(), 0);
    EXPECT_LT(m.ScoreGroup(), kScoreGroups);
    EXPECT_GE(m.AIMode(), kMinAIMode);
    EXPECT_LE(m.AIMode(), kMaxAIMode);
  }
}

TEST(InsertModesTest, IntervalBases) {
  EXPECT_EQ(IntervalBaseForLevel(1), 130);
  EXPECT_EQ(IntervalBaseForLevel(2), 70);
  EXPECT_EQ(IntervalBaseForLevel(3), 40);
}

}  // namespace
}  // namespace tav
