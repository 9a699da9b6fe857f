#pragma once

#include <memory>

#include "BlastUnit.h"
#include "GameView.h"
#include "InsertModes.h"
#include "Rules.h"

namespace tav {

constexpr int kTicksPerSecond = 20;
constexpr int kFirstInsertionTicks = 50;
constexpr int kTickMilliseconds = 50;
// A game opens with this many pieces and up to kOpeningExtraRange - 1 more.
constexpr int kFewestOpeningPieces = 5;
constexpr int kOpeningExtraRange = 8;
// The random insertion's next interval: a draw over the level's interval base, plus this many.
constexpr int kLeastInsertionTicks = 10;

// Turns clicks, clock ticks and commands into rule operations and holds the state of a game.
// The window forwards its events here and shows what this class holds.
class TGameControl final : private RulesHost {
 public:
  TGameControl(GameView& view, RandomSource& random);
  TGameControl(const TGameControl&) = delete;
  TGameControl& operator=(const TGameControl&) = delete;
  ~TGameControl() override;

  TRules& Rules() { return rules_; }
  const TRules& Rules() const { return rules_; }
  const TInsertModes& Modes() const { return modes_; }

  // A game is running (the stop command is available).
  bool Running() const { return running_; }
  // A game has ended since start-up, so the game-over label shows.
  bool Ended() const { return ended_; }
  bool FieldEnabled() const { return fieldEnabled_; }
  bool InsertEnabled() const { return insertEnabled_; }
  bool ClockRunning() const { return clockOn_; }
  // The level choice is open: between games, with at least one insertion mode on.
  bool LevelEnabled() const { return !running_ && modes_.AnyModeOn(); }
  // Modes and toolbar are open between games.
  bool ModesEnabled() const { return !running_; }

  int TickCount() const { return tickCount_; }
  int Seconds() const { return seconds_; }
  int Countdown() const { return countdown_; }
  int FifthScore() const { return fifthScore_; }
  int FifthTime() const { return fifthTime_; }
  const TBlast* BlastWorker() const { return blastWorker_.get(); }
  bool ExplosionRunning() const { return rules_.FBlastCells().any(); }
  // An arrival filled the board; the game ends once the operation that placed it has returned.
  bool StopPending() const { return stopPending_; }

  // A press on the field cell, any mouse button.
  void FieldMouseDown(CellPos cell);
  void InsertClick();
  // The player lets go of the selected piece (Esc on the field); the mouse has no such press.
  void DropSelection();
  void StartClick();
  void EndClick();
  void StartStopClick();
  // The stop that an arrival on the last free cell asked for, run from the event loop.
  void RunPendingStop();
  void Tick();
  void AppStopTimer();
  void AppStartTimer();

  // Mode and level commands between games.
  void SetLevel(int level);
  void ToggleRandom();
  void ToggleOnChange();
  void DecodeAIMode(int aiMode);

 private:
  // RulesHost
  CellPos FieldCurrentCell() const override { return view_.FieldCurrentCell(); }
  void SetFieldCurrentCell(CellPos cell) override { view_.SetFieldCurrentCell(cell); }
  void SetAnnounceCurrentCol(int col) override { view_.SetAnnounceCurrentCol(col); }
  void FocusField() override { view_.FocusField(); }
  void ClockOff() override { SetClock(false); }
  void ClockOn() override { SetClock(true); }
  void PlayEvent(SoundEvent event) override { view_.PlayEvent(event); }
  void StartExplosion() override;
  // The board is full: the game ends from the event loop, never from inside the rule operation
  // (the score window's own event loop must not run while the rules are half way).
  void RunStopCommand() override;
  void PieceArrived(CellCode piece, CellPos cell) override;

  // A piece stands on the selected cell. A line that takes the selected piece leaves the
  // selection on the freed cell, where a press on a free cell still counts as an impossible move;
  // to the player nothing is selected any more.
  bool PieceSelected() const;
  // Inserts the first announced piece and tells the window whether it made a line.
  void InsertAndTell();
  void SetClock(bool on);
  void FinishExplosion();
  void ReleaseFinishedWorker();

  GameView& view_;
  RandomSource& random_;
  TRules rules_;
  TInsertModes modes_;
  std::unique_ptr<TBlast> blastWorker_;
  bool running_ = false;
  bool ended_ = false;
  bool fieldEnabled_ = false;
  bool insertEnabled_ = false;
  bool clockOn_ = false;
  int tickCount_ = 0;
  int seconds_ = 0;
  int countdown_ = 0;
  int fifthScore_ = 0;
  int fifthTime_ = 0;
  // Explosions started since the game control was made; tells an arrival's line from none.
  int explosions_ = 0;
  // The pieces of a starting game arrive untold; the start tells how many came.
  bool starting_ = false;
  bool stopPending_ = false;
};

}  // namespace tav
