#include <gtest/gtest.h>

#include "InsertModes.h"

namespace tav {
namespace {

TEST(InsertModesTest, EveryStoredModeDecodesToTheSwitchesThatMadeIt) {
  for (bool randomOn : {false, true}) {
    for (bool onChange : {false, true}) {
      for (int level : {1, 2, 3}) {
        TInsertModes built;  // the layout's state: random on, middle level
        if (built.RandomOn != randomOn) built.ToggleRandom();
        if (built.OnChangeOn != onChange) built.ToggleOnChange();
        built.SetLevel(level);
        EXPECT_EQ(built.AIMode, level - 3 + 3 * randomOn + 6 * onChange);

        TInsertModes decoded;
        decoded.Decode(built.AIMode);
        EXPECT_EQ(decoded.RandomOn, randomOn) << built.AIMode;
        EXPECT_EQ(decoded.OnChangeOn, onChange) << built.AIMode;
        EXPECT_EQ(decoded.Level, level) << built.AIMode;
        EXPECT_EQ(decoded.IntervalBase, IntervalBaseForLevel(level));
        EXPECT_EQ(decoded.ScoreGroup(), built.AIMode > 0 ? built.AIMode : 0);
      }
    }
  }
}

TEST(InsertModesTest, SwitchesChangeAIModeByDifferences) {
  TInsertModes m;
  EXPECT_EQ(m.AIMode, 2);
  m.ToggleRandom();
  EXPECT_EQ(m.AIMode, -1);
  EXPECT_FALSE(m.AnyModeOn());
  m.ToggleRandom();
  EXPECT_EQ(m.AIMode, 2);
  m.ToggleOnChange();
  EXPECT_EQ(m.AIMode, 8);
  m.SetLevel(3);
  EXPECT_EQ(m.AIMode, 9);
  EXPECT_EQ(m.IntervalBase, 40);
  m.SetLevel(3);
  EXPECT_EQ(m.AIMode, 9) << "the current level again changes nothing";
}

TEST(InsertModesTest, IntervalBases) {
  EXPECT_EQ(IntervalBaseForLevel(1), 130);
  EXPECT_EQ(IntervalBaseForLevel(2), 70);
  EXPECT_EQ(IntervalBaseForLevel(3), 40);
}

}  // namespace
}  // namespace tav
