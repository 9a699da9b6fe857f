#include "InsertModes.h"

#include <algorithm>

namespace tav {

int IntervalBaseForLevel(int level) {
  switch (level) {
    case 1:
      return 130;
    case 3:
      return 40;
    default:
      return 70;
  }
}

void TInsertModes::SetLevel(int level) {
  IntervalBase = IntervalBaseForLevel(level);
  AIMode = AIMode - Level + level;
  Level = level;
}

void TInsertModes::ToggleRandom() {
  AIMode += RandomOn ? -3 : 3;
  RandomOn = !RandomOn;
}

void TInsertModes::ToggleOnChange() {
  AIMode += OnChangeOn ? -6 : 6;
  OnChangeOn = !OnChangeOn;
}

void TInsertModes::Decode(int aiMode) {
  AIMode = aiMode;
  OnChangeOn = aiMode > 3;
  const int m = aiMode % 6;  // keeps the sign of the dividend
  RandomOn = m >= 1 && m <= 3;
  const long long r = (static_cast<long long>(aiMode) + 3) % 3;  // no overflow at INT_MAX
  if (r == 0) {
    Level = 3;
  } else if (r == 1) {
    Level = 1;
  } else if (r == 2) {
    Level = 2;
  } else {
    return;  // a value below -3: the level stays
  }
  IntervalBase = IntervalBaseForLevel(Level);
}

int TInsertModes::ScoreGroup() const {
  return std::clamp(AIMode, 0, kScoreGroups - 1);
}

}  // namespace tav
