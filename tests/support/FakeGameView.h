#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GameView.h"

namespace tav::testing {

// Records every call the core makes to the window, in order, and keeps the field's current cell
// and the announce strip's current column as a real window would.
class FakeGameView : public GameView {
 public:
  CellPos current{0, 0};
  int announceCol = 0;
  bool clockOn = false;
  int score = 0;
  int seconds = 0;
  int stateShown = 0;
  int scoreLoads = 0;
  int entriesOpened = 0;
  int stopsPosted = 0;  // stops asked for from the event loop
  GameResult lastResult{};  // the result handed to the last score entry
  ScoreAndTime fifth{};
  std::vector<std::string> calls;
  std::vector<SoundEvent> sounds;
  std::vector<GameNews> news;
  // Called when the core opens the score entry, to mimic what the window does then.
  std::function<void()> onScoreEntry;

  CellPos FieldCurrentCell() const override { return current; }
  void SetFieldCurrentCell(CellPos cell) override {
    current = cell;
    calls.push_back("cell " + std::to_string(cell.col) + "," + std::to_string(cell.row));
  }
  void SetAnnounceCurrentCol(int col) override {
    calls.push_back("announce " + std::to_string(col));
    announceCol = col;
  }
  void FocusField() override { calls.push_back("focus"); }
  void SetClockRunning(bool on) override {
    clockOn = on;
    calls.push_back(on ? "clock on" : "clock off");
  }
  void PlayEvent(SoundEvent event) override {
    sounds.push_back(event);
    calls.push_back("sound " + std::string(SoundEventName(event)));
  }
  void ShowScore(int s) override { score = s; }
  void ShowTime(int s) override { seconds = s; }
  void ShowGameState() override { ++stateShown; }
  void LoadScoresIfNeeded() override { ++scoreLoads; }
  ScoreAndTime FifthPlace(int) override { return fifth; }
  void OpenScoreEntry(const GameResult& result) override {
    ++entriesOpened;
    lastResult = result;
    calls.push_back("score entry");
    if (onScoreEntry) onScoreEntry();
  }
  void PostStopCommand() override {
    ++stopsPosted;
    calls.push_back("post stop");
  }
  void Tell(const GameNews& n) override { news.push_back(n); }

  // Calls recorded since the last Clear, filtered to those starting with a prefix.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  void Clear() {
    calls.clear();
    sounds.clear();
    news.clear();
  }
};

}  // namespace tav::testing
