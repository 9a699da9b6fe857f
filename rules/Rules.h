#pragma once

#include <array>
#include <bitset>

#include "CellCode.h"
#include "Random.h"
#include "RulesHost.h"

namespace tav {

// One line direction with the edge coordinates at which walks stop.
struct TDirection {
  int ColStep;
  int RowStep;
  int FwdStopCol;
  int FwdStopRow;
  int BackStopCol;
  int BackStopRow;
};

int Sign(int x);

// The board, the announce queue, the selection and the rule operations on them. The state is
// public so that the game control, the explosion and tests can set up and read any position.
class TRules {
 public:
  static constexpr int kLineCellCapacity = 32;

  TRules(RulesHost& host, RandomSource& random);

  // Announced codes; slot 0 is placed next.
  std::array<CellCode, kAnnounceSlots> FAnnounce{};
  bool FSelected = false;
  std::array<TDirection, 4> FDirections{};
  // Entry 0: origin of the last line check; entries 1..32: the cells it found.
  std::array<CellPos, kLineCellCapacity + 1> FLineCells{};
  int FSelCol = 0;
  int FSelRow = 0;
  // Indexed [column][row].
  std::array<std::array<CellCode, kBoardSize>, kBoardSize> FBoard{};
  // Cell numbers (column + 10 * row) marked for explosion.
  std::bitset<kCellCount> FBlastCells;
  int FScore = 0;

  CellCode At(CellPos p) const { return FBoard[p.col][p.row]; }
  CellCode& At(CellPos p) { return FBoard[p.col][p.row]; }
  int FreeCellCount() const;

  void FillDirections();
  bool MoveIsLegal(int srcCol, int srcRow, int dstCol, int dstRow) const;
  // True when every cell after the source up to and including the target is free. The target
  // must differ from the source and share a row, column or diagonal with it.
  bool PathIsClear(int srcCol, int srcRow, int dstCol, int dstRow) const;
  // Looks for runs of five or more equal codes through the cell; returns the score, 0 without
  // a line. A line marks its cells, restarts the clock period, starts the explosion and plays
  // the blast.
  int CheckLines(int col, int row);
  void InsertPiece();
  void ClearBoard();

 private:
  RulesHost& host_;
  RandomSource& random_;
};

}  // namespace tav
