#pragma once

namespace tav {

constexpr int kScoreGroups = 10;
constexpr int kMinAIMode = -2;
constexpr int kMaxAIMode = 9;

// Ticks of the random-insertion interval base for a level (1 low, 2 middle, 3 high).
int IntervalBaseForLevel(int level);

// The two insertion switches and the level, and AIMode, which encodes all three as
// level - 3 + 3 * random + 6 * on-change. The switches change AIMode by differences only, so
// the encoding holds as long as it held at the start.
class TInsertModes {
 public:
  int AIMode = 2;
  int Level = 2;
  int IntervalBase = 70;
  bool RandomOn = true;
  bool OnChangeOn = false;

  void SetLevel(int level);
  void ToggleRandom();
  void ToggleOnChange();
  // Derives the switches and the level from a stored AIMode.
  void Decode(int aiMode);

  bool AnyModeOn() const { return RandomOn || OnChangeOn; }
  // The score group of the table: AIMode when positive, else 0; never outside 0 to 9.
  int ScoreGroup() const;
  // Pieces inserted per selection in on-change mode.
  int PiecesPerSelection() const { return Level; }
};

}  // namespace tav
