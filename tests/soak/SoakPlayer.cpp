/*
 * Drives a headless game through long random sessions and checks the rules' invariants after every
 * step. Soak owns a headless view, two random streams and the game control. Run sets each AI mode
 * in turn, PlayOneGame draws actions, and every action goes through Step. Step snapshots the
 * board, score and blast state, runs the action and any pending stop, updates the report counters,
 * and then calls CheckTransitions and Check. Violation counts every broken rule but keeps only the
 * first ten messages, each tagged with the step count and the name of the last step recorded.
 */
#include "SoakPlayer.h"

#include <algorithm>

#include "GameControl.h"
#include "HeadlessView.h"

namespace tav::soak {
namespace {

using Board = std::array<std::array<CellCode, kBoardSize>, kBoardSize>;

// Length of the run of equal piece codes through (c, r) along one step, counting only unmarked
// cells.
bool HasUnmarkedLineOfFive(const TRules& rules) {
  // Only four of the eight directions are walked, each forward from every cell, so a line is found
  // from its first cell and the opposite directions would add nothing.
  static constexpr int steps[4][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}};
  for (int c = 0; c < kBoardSize; ++c) {
    for (int r = 0; r < kBoardSize; ++r) {
      const CellCode code = rules.FBoard()[c][r];
      // Cells in the blast set are already marked: they neither start nor extend a run, so a
      // marked line of five is not reported.
      if (!IsPiece(code) || rules.FBlastCells().test(CellNumber({c, r}))) continue;
      for (const auto& s : steps) {
        int n = 1;
        CellPos p{c + s[0], r + s[1]};
        while (OnBoard(p) && rules.At(p) == code && !rules.FBlastCells().test(CellNumber(p))) {
          ++n;
          p = {p.col + s[0], p.row + s[1]};
        }
        if (n >= 5) return true;
      }
    }
  }
  return false;
}

class Soak {
 public:
  // dice_ gets its own seed derived from the same one, so the player's choices form a stream
  // separate from the game's random_.
  Soak(std::uint64_t seed) : random_(seed), dice_(seed ^ 0xD1CEull), game_(view_, random_) {}

  SoakReport Run(int gamesPerGroup) {
    // Group g plays AI mode g - 2, so four games per group make 48 games in all.
    for (int group = 0; group < 12; ++group) {  // all twelve AIMode values -2..9
      SetModes(group - 2);
      for (int g = 0; g < gamesPerGroup; ++g) PlayOneGame();
    }
    return report_;
  }

 private:
  void SetModes(int aiMode) {
    const TInsertModes& m = game_.Modes();
    // Trace: mode 2 leaves 2 and mode 7 leaves 1, so random is on; mode 4 leaves 4, and -2 and -1
    // leave negative remainders, so random is off. On-change is on for modes 4 to 9.
    const int wantRandom = (aiMode % 6 >= 1 && aiMode % 6 <= 3) ? 1 : 0;
    const int wantOnChange = aiMode > 3 ? 1 : 0;
    if (m.RandomOn() != (wantRandom == 1)) game_.ToggleRandom();
    if (m.OnChangeOn() != (wantOnChange == 1)) game_.ToggleOnChange();
    if (game_.LevelEnabled()) {
      // The level is (mode + 3) % 3 with 0 mapped to 3: mode -2 gives 1, -1 gives 2, 0 gives 3 and
      // 4 gives 1.
      game_.SetLevel((aiMode + 3) % 3 == 0 ? 3 : (aiMode + 3) % 3);
    } else {
      // With both modes off the level cannot change; go through a mode to set it.
      game_.ToggleRandom();
      // Toggling random a second time returns both modes to off, with the new level set while
      // random was on.
      game_.SetLevel((aiMode + 3) % 3 == 0 ? 3 : (aiMode + 3) % 3);
      game_.ToggleRandom();
    }
    Check("modes");
  }

  void PlayOneGame() {
    Step("start", [&] { game_.StartClick(); });
    int scoreAtStart = game_.Rules().FScore();
    // A start must reset the score to zero.
    if (scoreAtStart != 0) Violation("score not reset at the start");
    // The cap of 200000 iterations ends a game that never stops by itself; the game is then
    // stopped below.
    for (int i = 0; i < 200000 && game_.Running(); ++i) {
      // Draws below 15 try a line-making move, below 45 press a random cell, below 52 press Add
      // and below 99 run 1 to 30 ticks. The rest stop the game only when a second draw of 20 comes
      // up 0.
      const int action = dice_.Draw(100);
      if (action < 15) {
        PlayLineIfAny();
      } else if (action < 45) {
        const CellPos cell{dice_.Draw(10), dice_.Draw(10)};
        Step("press", [&] { game_.FieldMouseDown(cell); }, true);
      } else if (action < 52) {
        Step("add", [&] { game_.InsertClick(); });
      } else if (action < 99) {
        const int ticks = 1 + dice_.Draw(30);
        // Ticks end as soon as the game stops, so no tick runs on a stopped game.
        for (int t = 0; t < ticks && game_.Running(); ++t) Step("tick", [&] { game_.Tick(); });
      } else if (dice_.Draw(20) == 0) {
        Step("stop", [&] { game_.EndClick(); });
      }
    }
    if (game_.Running()) Step("stop", [&] { game_.EndClick(); });
    ++report_.games;
  }

  // Plays the legal move that makes the longest run, so that lines are built and explosions,
  // crosses and overlapping explosions happen often.
  void PlayLineIfAny() {
    const TRules& rules = game_.Rules();
    // Starting best at 2 keeps only a move that makes a run of 3 or more. On a tie, the first move
    // found in column-then-row order is kept.
    int best = 2;
    CellPos from{}, to{};
    for (int sc = 0; sc < kBoardSize; ++sc) {
      for (int sr = 0; sr < kBoardSize; ++sr) {
        const CellCode code = rules.FBoard()[sc][sr];
        if (!IsPiece(code)) continue;
        for (int tc = 0; tc < kBoardSize; ++tc) {
          for (int tr = 0; tr < kBoardSize; ++tr) {
            if (rules.FBoard()[tc][tr] != 0 || !rules.MoveIsLegal(sc, sr, tc, tr)) continue;
            const int run = LongestRunAfterMove({sc, sr}, {tc, tr}, code);
            if (run > best) {
              best = run;
              from = {sc, sr};
              to = {tc, tr};
            }
          }
        }
      }
    }
    if (best < 3) return;
    // A move takes two presses, select and then target; the second is skipped when the first press
    // ended the game.
    Step("press", [&] { game_.FieldMouseDown(from); }, true);
    if (game_.Running()) Step("line move", [&] { game_.FieldMouseDown(to); }, true);
  }

  int LongestRunAfterMove(CellPos from, CellPos to, CellCode code) const {
    // Works on a copy, so the game is not touched: the source is emptied and the target filled
    // before counting. Example: with the same code at (3,5) and (4,5), a move to (5,5) counts 1 +
    // 2 to the left + 0 to the right = 3 along the row.
    Board b = game_.Rules().FBoard();
    b[from.col][from.row] = 0;
    b[to.col][to.row] = code;
    static constexpr int steps[4][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    int longest = 0;
    for (const auto& s : steps) {
      int n = 1;
      for (int sign : {1, -1}) {
        CellPos p{to.col + sign * s[0], to.row + sign * s[1]};
        while (OnBoard(p) && b[p.col][p.row] == code) {
          ++n;
          p = {p.col + sign * s[0], p.row + sign * s[1]};
        }
      }
      longest = std::max(longest, n);
    }
    return longest;
  }

  template <class Op>
  void Step(const char* what, Op op, bool playerMove = false) {
    const TRules& rules = game_.Rules();
    // The board, score, running flag and blast state are captured before the action so that the
    // checks below can compare before with after.
    const Board before = rules.FBoard();
    const int scoreBefore = rules.FScore();
    const bool wasRunning = game_.Running();
    const bool blastBefore = rules.FBlastCells().any();
    op();
    // What the window's event loop does once the step has returned: a full board ends the game.
    if (game_.StopPending()) game_.RunPendingStop();
    ++report_.steps;
    // An explosion is counted when the blast set goes from empty to non-empty, so one long blast
    // counts once.
    if (!blastBefore && rules.FBlastCells().any()) ++report_.explosions;
    // A full-board end is a step that stopped a running game and left no free cell.
    if (wasRunning && !game_.Running() && rules.FreeCellCount() == 0) ++report_.fullBoardEnds;
    stepName_ = what;
    if (wasRunning) CheckTransitions(before);  // a start clears the board
    // Outside player moves the score must not change, and a player move may only raise it.
    if (wasRunning && rules.FScore() != scoreBefore && (!playerMove || rules.FScore() < scoreBefore))
      Violation("score changed by something other than a move, or decreased");
    Check(what);
  }

  // Pieces land only on free cells and move only onto free cells; frames only count down or
  // restart at the first frame.
  void CheckTransitions(const Board& before) {
    const TRules& rules = game_.Rules();
    for (int c = 0; c < kBoardSize; ++c) {
      for (int r = 0; r < kBoardSize; ++r) {
        const CellCode was = before[c][r];
        const CellCode now = rules.FBoard()[c][r];
        if (was == now) continue;
        // A last frame frees its cell, which an insertion of the same step may fill at once.
        const bool ok = IsPiece(was) ? (now == 0 || now == cell::BlastFirst)
                        : was == cell::BlastLast ? (now == 0 || now == cell::BlastFirst || IsPiece(now))
                        : was != 0               ? (now < was || now == cell::BlastFirst)
                                                 : true;
        // Changes are judged only while the game still runs after the step; a step that ends the
        // game is not judged.
        if (!ok && game_.Running()) Violation("cell changed from " + std::to_string(was) +
                                              " to " + std::to_string(now));
      }
    }
  }

  void Check(const char* what) {
    const TRules& rules = game_.Rules();
    for (const auto& column : rules.FBoard())
      for (CellCode c : column)
        if (c > cell::LastPiece) Violation(std::string(what) + ": cell code out of range");
    if (HasUnmarkedLineOfFive(rules)) Violation(std::string(what) + ": unmarked line of five");
    // The blast set must be non-empty exactly while a blast worker exists and has not finished.
    const bool workerRunning = game_.BlastWorker() && !game_.BlastWorker()->Finished();
    if (rules.FBlastCells().any() != workerRunning)
      Violation(std::string(what) + ": blast set and worker disagree");
    if (game_.Running())
      for (CellCode a : rules.FAnnounce())
        if (!IsPiece(a)) Violation(std::string(what) + ": announce slot without a piece");
    const int group = game_.Modes().ScoreGroup();
    if (group < 0 || group > 9) Violation("score group out of range");
  }

  void Violation(const std::string& what) {
    ++report_.violationCount;
    // Only the first ten messages are kept, while violationCount counts them all.
    if (report_.violations.size() < 10)
      report_.violations.push_back("step " + std::to_string(report_.steps) + " (" + stepName_ +
                                   "): " + what);
  }

  // view_ and random_ are declared before game_, so they are constructed before game_ receives
  // them.
  testing::HeadlessView view_;
  TRandom random_;
  TRandom dice_;
  TGameControl game_;
  SoakReport report_;
  std::string stepName_;
};

}  // namespace

// Each call builds a fresh Soak, so every run starts from a new game and an empty report.
SoakReport RunSoak(int gamesPerGroup, std::uint64_t seed) { return Soak(seed).Run(gamesPerGroup); }

}  // namespace tav::soak
