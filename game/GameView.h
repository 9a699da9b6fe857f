#pragma once

#include "Ranking.h"
#include "RulesHost.h"

namespace tav {

// A finished game's result, handed to the score window: the score group of the game's insertion
// modes (0 to 9), the score and the playing time in whole seconds.
struct GameResult {
  int group = 0;
  int score = 0;
  int seconds = 0;

  friend bool operator==(const GameResult&, const GameResult&) = default;
};

// Something that happened in the game, told to the window so that a player who does not see the
// board hears it.
struct GameNews {
  enum class Kind {
    Started,   // a game started; `count` pieces arrived
    Arrived,   // `piece` arrived on `to`, leaving `freeCells` free
    Selected,  // the player selected `piece` on `to`
    Dropped,   // an impossible move, or the player, dropped the selection
    Unselected,  // a press on a free cell with nothing selected
    Moved,     // `piece` moved from `from` to `to`; `stillSelected` unless a line took it
    Exploded,  // a line exploded and won `points` (0 for a line made by an arrival); `score` now;
               // `selectionLost` when the selected piece was in it
    Over,      // the game ended with `score` after `seconds`
  };
  Kind kind = Kind::Started;
  CellCode piece = cell::Empty;
  CellPos from{};
  CellPos to{};
  int count = 0;
  int points = 0;
  int score = 0;
  int seconds = 0;
  int freeCells = 0;
  bool stillSelected = false;
  bool selectionLost = false;

  friend bool operator==(const GameNews&, const GameNews&) = default;
};

// What the game control asks of the window. The window shows the control's state; it decides
// nothing itself.
class GameView : public FieldView {
 public:
  virtual void SetClockRunning(bool on) = 0;
  virtual void PlayEvent(SoundEvent event) = 0;
  virtual void ShowScore(int score) = 0;
  virtual void ShowTime(int seconds) = 0;
  // Shows the running state, the enabled states and the modes as the control holds them.
  virtual void ShowGameState() = 0;
  // Loads the score table the first time it is needed (which reseeds the random source). May
  // throw; the operation that asked then stops where it stands.
  virtual void LoadScoresIfNeeded() = 0;
  virtual ScoreAndTime FifthPlace(int group) = 0;
  // Opens the score window for the name of a result that entered the table.
  virtual void OpenScoreEntry(const GameResult& result) = 0;
  // Asks for TGameControl::RunPendingStop to be called from the event loop, once the operation
  // under way has returned.
  virtual void PostStopCommand() = 0;
  virtual void Tell(const GameNews& news) = 0;
};

}  // namespace tav
