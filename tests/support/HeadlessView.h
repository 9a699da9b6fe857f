#pragma once

#include "GameView.h"

namespace tav::testing {

// The least a window does: it keeps the field's current cell and the announce column, and
// otherwise shows nothing. For soak runs and benchmarks.
class HeadlessView : public GameView {
 public:
  CellPos current{0, 0};
  int announceCol = 0;
  bool clockOn = false;
  int entries = 0;

  CellPos FieldCurrentCell() const override { return current; }
  void SetFieldCurrentCell(CellPos cell) override { current = cell; }
  void SetAnnounceCurrentCol(int col) override { announceCol = col; }
  void FocusField() override {}
  void SetClockRunning(bool on) override { clockOn = on; }
  void PlayEvent(SoundEvent) override {}
  void ShowScore(int) override {}
  void ShowTime(int) override {}
  void ShowGameState() override {}
  void LoadScoresIfNeeded() override {}
  ScoreAndTime FifthPlace(int) override { return {}; }
  void OpenScoreEntry(const GameResult&) override { ++entries; }
  void Tell(const GameNews&) override {}
  // There is no event loop: the owner runs the stop with RunPendingStop.
  void PostStopCommand() override {}
};

}  // namespace tav::testing
