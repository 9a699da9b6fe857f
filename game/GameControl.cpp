/*
 * Drives one game from the player's clicks and the timer's ticks. It keeps the run flags and the
 * mode switches, hands moves and insertions to TRules, and reports each outcome to GameView as
 * GameNews. It also owns at most one TBlast worker, which advances one explosion frame per tick. A
 * game begins with StartClick. A stop asked for through RunStopCommand is only posted; the game
 * ends later, when RunPendingStop calls EndClick.
 */
#include "GameControl.h"

namespace tav {

TGameControl::TGameControl(GameView& view, RandomSource& random)
    : view_(view), random_(random), rules_(*this, random) {}

TGameControl::~TGameControl() = default;

void TGameControl::SetClock(bool on) {
  // Keeps the flag and the view's clock in step.
  clockOn_ = on;
  view_.SetClockRunning(on);
}

void TGameControl::StartExplosion() {
  // The new worker takes over every marked cell; the one it replaces is released unfinished.
  blastWorker_ = std::make_unique<TBlast>(rules_, view_);
  blastWorker_->Execute();
  // InsertAndTell compares this count before and after an insertion to learn whether the insertion
  // set off an explosion.
  ++explosions_;
}

void TGameControl::PieceArrived(CellCode piece, CellPos cell) {
  // Arrivals during the opening fill are not reported one by one; the Started news gives the count
  // instead.
  if (!starting_)
    view_.Tell({.kind = GameNews::Kind::Arrived,
                .piece = piece,
                .to = cell,
                .freeCells = rules_.FreeCellCount()});
}

bool TGameControl::PieceSelected() const {
  // The flag alone is not enough: the selected cell must still hold a piece.
  return rules_.FSelected() && IsPiece(rules_.At({rules_.FSelCol(), rules_.FSelRow()}));
}

void TGameControl::InsertAndTell() {
  const int explosionsBefore = explosions_;
  // Read before the insertion, so selectionLost is reported only when a selected piece was taken
  // away by it.
  const bool selected = PieceSelected();
  rules_.InsertPiece();
  if (explosions_ != explosionsBefore)
    view_.Tell({.kind = GameNews::Kind::Exploded,
                .score = rules_.FScore(),
                .selectionLost = selected && !PieceSelected()});
}

void TGameControl::ReleaseFinishedWorker() {
  if (blastWorker_ && blastWorker_->Finished()) blastWorker_.reset();
}

void TGameControl::FinishExplosion() {
  while (blastWorker_ && !blastWorker_->Finished()) blastWorker_->Resume();
  blastWorker_.reset();
  rules_.ClearBlastCells();
}

void TGameControl::FieldMouseDown(CellPos cell) {
  // Clicks are ignored while the field is off, while a stop is waiting, or when the cell is off
  // the board.
  if (!fieldEnabled_ || stopPending_ || !OnBoard(cell)) return;
  TRules& r = rules_;
  if (r.At(cell) != cell::Empty) {
    r.Select(cell);
    view_.Tell({.kind = GameNews::Kind::Selected, .piece = r.At(cell), .to = cell});
    if (modes_.OnChangeOn()) {
      view_.PlayEvent(SoundEvent::Insert);
      // An insertion that fills the board ends the game; the rest are not made.
      for (int i = 0; i < modes_.PiecesPerSelection() && !stopPending_; ++i) InsertAndTell();
    } else {
      view_.PlayEvent(SoundEvent::Take);
    }
    return;
  }
  // A click on an empty cell with nothing selected only tells the view that nothing is selected.
  if (!r.FSelected()) {
    view_.Tell({.kind = GameNews::Kind::Unselected});
    return;
  }
  if (!r.MoveIsLegal(r.FSelCol(), r.FSelRow(), cell.col, cell.row)) {
    // The player was told of a selection that a line took away: nothing was selected for them.
    const bool shown = PieceSelected();
    r.DropSelection();
    view_.PlayEvent(SoundEvent::Bloomer);
    view_.Tell({.kind = shown ? GameNews::Kind::Dropped : GameNews::Kind::Unselected});
    return;
  }
  view_.PlayEvent(SoundEvent::Move);
  const CellPos from{r.FSelCol(), r.FSelRow()};
  r.MoveSelectedTo(cell);
  // Both cells are redrawn: the emptied origin and the target.
  view_.SetFieldCurrentCell(from);
  view_.SetFieldCurrentCell(cell);
  const CellCode piece = r.At(cell);
  // Lines are checked before the Moved news, so stillSelected reflects a line that took the moved
  // piece; the points are added only afterwards.
  const int points = r.CheckLines(cell.col, cell.row);
  view_.Tell({.kind = GameNews::Kind::Moved,
              .piece = piece,
              .from = from,
              .to = cell,
              .stillSelected = PieceSelected()});
  r.AddScore(points);
  view_.ShowScore(r.FScore());
  if (points > 0)
    view_.Tell({.kind = GameNews::Kind::Exploded,
                .points = points,
                .score = r.FScore(),
                .selectionLost = !PieceSelected()});
}

void TGameControl::DropSelection() {
  // With no selection there is nothing to drop and nothing is told.
  if (!fieldEnabled_ || stopPending_ || !rules_.FSelected()) return;
  const bool shown = PieceSelected();
  rules_.DropSelection();
  view_.Tell({.kind = shown ? GameNews::Kind::Dropped : GameNews::Kind::Unselected});
}

void TGameControl::InsertClick() {
  if (!insertEnabled_ || stopPending_) return;
  view_.PlayEvent(SoundEvent::Insert);
  InsertAndTell();
}

void TGameControl::StartClick() {
  if (running_) return;
  view_.LoadScoresIfNeeded();
  fieldEnabled_ = true;
  // A new game starts without a selection.
  rules_.DropSelection();
  view_.ShowGameState();
  rules_.ClearBoard();
  insertEnabled_ = true;
  view_.ShowGameState();
  // The opening makes kAnnounceSlots + kFewestOpeningPieces + extra insertions in all, with extra
  // drawn here.
  const int extra = random_.Draw(kOpeningExtraRange);
  view_.PlayEvent(SoundEvent::Origin);
  // The board was cleared with the announce queue: the first insertions only fill the queue.
  starting_ = true;
  for (int i = 0; i < kAnnounceSlots + kFewestOpeningPieces + extra; ++i) rules_.InsertPiece();
  starting_ = false;
  // The score is reset after the opening, so lines made by the opening pieces score nothing.
  rules_.ResetScore();
  view_.ShowScore(0);
  ended_ = false;
  if (modes_.RandomOn()) countdown_ = kFirstInsertionTicks;
  SetClock(true);
  tickCount_ = 0;
  seconds_ = 0;
  view_.ShowTime(0);
  running_ = true;
  view_.ShowGameState();
  // The fifth place of the score group is read at the start; EndClick offers score entry only to a
  // result that ranks before it.
  const ScoreAndTime fifth = view_.FifthPlace(modes_.ScoreGroup());
  fifthScore_ = fifth.score;
  fifthTime_ = fifth.time;
  // What stands on the board: a line made by the opening pieces has taken some away.
  view_.Tell({.kind = GameNews::Kind::Started, .count = rules_.PieceCount()});
}

void TGameControl::EndClick() {
  if (!running_) return;
  stopPending_ = false;
  SetClock(false);
  running_ = false;
  fieldEnabled_ = false;
  insertEnabled_ = false;
  ended_ = true;
  // An explosion still running is finished at once, so the final board shows no frozen frames.
  FinishExplosion();
  view_.ShowGameState();
  const int score = rules_.FScore();
  view_.Tell({.kind = GameNews::Kind::Over, .score = score, .seconds = seconds_});
  // A result that only equals the fifth place does not rank before it and ends with the Fin sound.
  if (RanksBefore({score, seconds_}, {fifthScore_, fifthTime_})) {
    view_.PlayEvent(SoundEvent::Yeah);
    view_.OpenScoreEntry({modes_.ScoreGroup(), score, seconds_});
  } else {
    view_.PlayEvent(SoundEvent::Fin);
  }
}

void TGameControl::StartStopClick() {
  if (running_) {
    EndClick();
  } else {
    StartClick();
  }
}

void TGameControl::RunStopCommand() {
  // A stop is asked for only once, and only in a running game; until it runs, Tick and the click
  // handlers do nothing.
  if (!running_ || stopPending_) return;
  stopPending_ = true;
  view_.PostStopCommand();
}

void TGameControl::RunPendingStop() {
  if (stopPending_) EndClick();
}

void TGameControl::Tick() {
  // The game is over; nothing moves until the stop has run.
  if (stopPending_) return;
  // The explosion moves one frame per tick, and the worker is freed once it has finished.
  if (rules_.FBlastCells().any() && blastWorker_) {
    blastWorker_->Resume();
    ReleaseFinishedWorker();
  }
  // One second passes every kTicksPerSecond ticks.
  if (++tickCount_ >= kTicksPerSecond) {
    ++seconds_;
    tickCount_ = 0;
    view_.ShowTime(seconds_);
  }
  if (!running_ || !modes_.RandomOn()) return;
  // Random insertions happen only while the countdown counts down; for example, a countdown of 1
  // reaches 0 and inserts on this tick.
  if (--countdown_ != 0) return;
  if (rules_.FBlastCells().any()) {
    countdown_ = 1;  // try again at the next tick
    return;
  }
  // The next wait is the drawn value plus kLeastInsertionTicks; the draw's range grows with the
  // level's interval base.
  countdown_ = random_.Draw(modes_.IntervalBase() + kLeastInsertionTicks) + kLeastInsertionTicks;
  view_.PlayEvent(SoundEvent::Insert);
  InsertAndTell();
}

void TGameControl::AppStopTimer() {
  SetClock(false);
}

void TGameControl::AppStartTimer() {
  // Resuming restarts the clock only in a running game, so a pause between games leaves it
  // stopped.
  if (running_) SetClock(true);
}

void TGameControl::SetLevel(int level) {
  // The switches are fixed during a game, and levels outside 1 to 3 are ignored.
  if (running_ || level < 1 || level > 3) return;
  modes_.SetLevel(level);
  view_.ShowGameState();
}

void TGameControl::ToggleRandom() {
  if (running_) return;
  modes_.ToggleRandom();
  view_.ShowGameState();
}

void TGameControl::ToggleOnChange() {
  if (running_) return;
  modes_.ToggleOnChange();
  view_.ShowGameState();
}

void TGameControl::DecodeAIMode(int aiMode) {
  // Unlike the switch setters, decoding does not check running_.
  modes_.Decode(aiMode);
  view_.ShowGameState();
}

}  // namespace tav
