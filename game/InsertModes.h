#pragma once

namespace tav {

constexpr int kScoreGroups = 10;
constexpr int kMinAIMode = -2;
constexpr int kMaxAIMode = 9;

// Ticks of the random-insertion interval base for a level (1 low, 2 middle, 3 high).
constexpr int IntervalBaseForLevel(int level) {
  return level == 1 ? 130 : level == 3 ? 40 : 70;
}

// The two insertion switches and the level, which hold the modes; AIMode, the number that the
// settings keep and that picks the score group, and the interval base follow from them. A new
// object has the first run's modes: random insertion on, middle level.
class TInsertModes {
 public:
  bool RandomOn() const { return randomOn_; }
  bool OnChangeOn() const { return onChangeOn_; }
  // 1 low, 2 middle, 3 high.
  int Level() const { return level_; }

  // level - 3 + 3 * random + 6 * on-change: -2 to 9.
  constexpr int AIMode() const { return level_ - 3 + 3 * randomOn_ + 6 * onChangeOn_; }
  int IntervalBase() const { return IntervalBaseForLevel(level_); }

  // Levels other than 1 to 3 change nothing.
  void SetLevel(int level);
  void ToggleRandom() { randomOn_ = !randomOn_; }
  void ToggleOnChange() { onChangeOn_ = !onChangeOn_; }
  // Takes the switches and the level from a stored AIMode. A value below -3, which no switches
  // make, leaves the level as it was.
  void Decode(int aiMode);

  bool AnyModeOn() const { return randomOn_ || onChangeOn_; }
  // The score group of the table: AIMode when positive, else 0.
  int ScoreGroup() const { return AIMode() > 0 ? AIMode() : 0; }
  // Pieces inserted per selection in on-change mode.
  int PiecesPerSelection() const { return level_; }

 private:
  int level_ = 2;
  bool randomOn_ = true;
  bool onChangeOn_ = false;
};

}  // namespace tav
