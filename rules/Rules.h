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

// The board, the announce queue, the selection, the explosion set and the score, with the rule
// operations on them. Everything is read through the accessors below and changed only through the
// operations, so the rules hold their own invariants.
class TRules {
 public:
  static constexpr int kLineCellCapacity = 32;
  // Piece codes a draw chooses from: four kinds in two colours.
  static constexpr int kPieceCodes = cell::LastPiece - cell::FirstPiece + 1;

  // Indexed [column][row].
  using Board = std::array<std::array<CellCode, kBoardSize>, kBoardSize>;
  // Announced codes; slot 0 is placed next.
  using Announce = std::array<CellCode, kAnnounceSlots>;
  // Entry 0: origin of the last line check; entries 1..32: the cells it found.
  using LineCells = std::array<CellPos, kLineCellCapacity + 1>;
  // Cell numbers (column + 10 * row) marked for explosion.
  using BlastCells = std::bitset<kCellCount>;
  using Directions = std::array<TDirection, 4>;

  TRules(RulesHost& host, RandomSource& random);

  const Board& FBoard() const { return board_; }
  const Announce& FAnnounce() const { return announce_; }
  bool FSelected() const { return selected_; }
  int FSelCol() const { return selection_.col; }
  int FSelRow() const { return selection_.row; }
  const BlastCells& FBlastCells() const { return blastCells_; }
  int FScore() const { return score_; }
  const LineCells& FLineCells() const { return lineCells_; }
  const Directions& FDirections() const { return directions_; }

  CellCode At(CellPos p) const { return board_[p.col][p.row]; }
  int FreeCellCount() const;
  int PieceCount() const;

  // Laying out a position: one cell, the announce queue. A game lays out its own through
  // ClearBoard and InsertPiece; tests, benchmarks and replays lay out theirs.
  void SetBoard(const Board& board) { board_ = board; }
  void SetCell(CellPos p, CellCode code) { board_[p.col][p.row] = code; }
  void SetAnnounce(const Announce& announce) { announce_ = announce; }

  // The selection: a piece chosen on a cell, or none. A line may take the piece away and leave
  // the selection on the freed cell.
  void Select(CellPos p);
  void DropSelection() { selected_ = false; }
  // Moves the selected piece to a free cell; the selection goes with it. Legality is the
  // caller's to check with MoveIsLegal.
  void MoveSelectedTo(CellPos to);

  void AddScore(int points) { score_ += points; }
  void ResetScore() { score_ = 0; }

  // The explosion's frames: a frame code (or empty at the end) on one marked cell; the end of the
  // explosion empties the set.
  void SetBlastFrame(CellPos p, CellCode frame);
  void ClearBlastCells() { blastCells_.reset(); }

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
  Board board_{};
  Announce announce_{};
  bool selected_ = false;
  CellPos selection_{};
  BlastCells blastCells_;
  int score_ = 0;
  LineCells lineCells_{};
  Directions directions_{};
};

}  // namespace tav
