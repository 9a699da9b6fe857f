#include "Rules.h"

#include <cstdlib>

namespace tav {

int Sign(int x) {
  return (x > 0) - (x < 0);
}

TRules::TRules(RulesHost& host, RandomSource& random) : host_(host), random_(random) {
  FillDirections();
}

namespace {

// The stop values of the line walks: a walk stops on the first or last column or row in its
// direction; a coordinate that the direction does not change gets a value no cell has.
constexpr int kFirstLine = 0;
constexpr int kLastLine = kBoardSize - 1;
constexpr int kNoStopAhead = kBoardSize;
constexpr int kNoStopBehind = -1;

}  // namespace

void TRules::FillDirections() {
  directions_ = {{
      {1, 0, kLastLine, kNoStopAhead, kFirstLine, kNoStopBehind},   // horizontal
      {1, 1, kLastLine, kLastLine, kFirstLine, kFirstLine},          // diagonal, down and right
      {0, 1, kNoStopAhead, kLastLine, kNoStopBehind, kFirstLine},   // vertical
      {-1, 1, kFirstLine, kLastLine, kLastLine, kFirstLine},         // diagonal, down and left
  }};
}

int TRules::FreeCellCount() const {
  int n = 0;
  for (const auto& column : board_)
    for (CellCode c : column) n += (c == cell::Empty);
  return n;
}

int TRules::PieceCount() const {
  int n = 0;
  for (const auto& column : board_)
    for (CellCode c : column) n += IsPiece(c);
  return n;
}

void TRules::Select(CellPos p) {
  selection_ = p;
  selected_ = true;
}

void TRules::MoveSelectedTo(CellPos to) {
  SetCell(to, At(selection_));
  SetCell(selection_, cell::Empty);
  selection_ = to;
}

void TRules::SetBlastFrame(CellPos p, CellCode frame) {
  if (blastCells_.test(CellNumber(p))) SetCell(p, frame);
}

bool TRules::MoveIsLegal(int srcCol, int srcRow, int dstCol, int dstRow) const {
  const int dc = dstCol - srcCol;
  const int dr = dstRow - srcRow;
  const int ac = std::abs(dc);
  const int ar = std::abs(dr);
  const CellCode code = At({srcCol, srcRow});
  if (!IsPiece(code)) return false;
  switch (KindOf(code)) {
    case PieceKind::Queen:
      return (dc == 0 || dr == 0 || ac == ar) && PathIsClear(srcCol, srcRow, dstCol, dstRow);
    case PieceKind::Bishop:
      return ac == ar && PathIsClear(srcCol, srcRow, dstCol, dstRow);
    case PieceKind::Knight:
      return (ac == 1 && ar == 2) || (ac == 2 && ar == 1);
    case PieceKind::Rook:
      return (dc == 0 || dr == 0) && PathIsClear(srcCol, srcRow, dstCol, dstRow);
  }
  return false;
}

bool TRules::PathIsClear(int srcCol, int srcRow, int dstCol, int dstRow) const {
  const int colStep = Sign(dstCol - srcCol);
  const int rowStep = Sign(dstRow - srcRow);
  if (colStep == 0 && rowStep == 0) return true;  // outside the precondition; nothing to walk
  bool clear = true;
  int col = srcCol;
  int row = srcRow;
  // The walk always goes on to the target; it stops at the board's edge should a caller break
  // the precondition.
  while ((col != dstCol || row != dstRow) && OnBoard({col + colStep, row + rowStep})) {
    col += colStep;
    row += rowStep;
    if (clear) clear = At({col, row}) == cell::Empty;
  }
  return clear;
}

int TRules::CheckLines(int col, int row) {
  const CellPos origin{col, row};
  lineCells_[0] = origin;
  const CellCode code = At(origin);
  int result = 1;
  int committed = 0;

  if (code != cell::Empty) {
    for (const TDirection& d : directions_) {
      // Forward walk to the far end of the run in the direction of the step.
      CellPos p = origin;
      while (p.col != d.FwdStopCol && p.row != d.FwdStopRow &&
             At({p.col + d.ColStep, p.row + d.RowStep}) == code) {
        p = {p.col + d.ColStep, p.row + d.RowStep};
      }
      // Backward walk over the whole run, recording every cell but the origin.
      int count = committed;
      while (At(p) == code) {
        if (!(p == origin) && count < kLineCellCapacity) lineCells_[++count] = p;
        if (p.col == d.BackStopCol || p.row == d.BackStopRow) break;
        p = {p.col - d.ColStep, p.row - d.RowStep};
      }
      if (count - committed >= 4) {
        result *= (count - 3) * 5;
        committed = count;
      }
    }
  }
  if (result == 1) return 0;

  host_.ClockOff();
  for (int i = 0; i <= committed; ++i) blastCells_.set(CellNumber(lineCells_[i]));
  host_.StartExplosion();
  host_.ClockOn();
  host_.PlayEvent(SoundEvent::Blast);
  return result;
}

void TRules::InsertPiece() {
  const CellPos remembered = host_.FieldCurrentCell();
  const int freeCells = FreeCellCount();
  const int k = random_.Draw(freeCells);

  // The landing cell is made current so that the player sees the focus mark on it; the rules
  // keep it themselves rather than read the field back.
  int met = 0;
  CellPos placed = remembered;  // with no free cell the check runs where the player is
  for (int c = 0; c < kBoardSize; ++c) {
    for (int r = 0; r < kBoardSize; ++r) {
      if (board_[c][r] != cell::Empty) continue;
      if (met++ == k) {
        board_[c][r] = announce_[0];
        placed = {c, r};
        host_.SetFieldCurrentCell(placed);
        host_.PieceArrived(announce_[0], placed);
      }
    }
  }

  announce_[0] = announce_[1];
  host_.SetAnnounceCurrentCol(0);
  announce_[1] = announce_[2];
  host_.SetAnnounceCurrentCol(1);
  announce_[2] = static_cast<CellCode>(random_.Draw(kPieceCodes) + cell::FirstPiece);
  host_.SetAnnounceCurrentCol(2);

  // The piece took the last free cell; unless it completed a line, no free cell is left and the
  // game is over.
  const bool tookTheLastFreeCell = freeCells == 1;
  if (CheckLines(placed.col, placed.row) == 0 && tookTheLastFreeCell) {
    host_.RunStopCommand();
    return;
  }
  host_.SetFieldCurrentCell(remembered);
  host_.FocusField();
}

void TRules::ClearBoard() {
  for (int c = 0; c < kBoardSize; ++c) {
    for (int r = 0; r < kBoardSize; ++r) {
      board_[c][r] = cell::Empty;
      host_.SetFieldCurrentCell({c, r});
    }
  }
  for (int slot = 0; slot < kAnnounceSlots; ++slot) {
    announce_[slot] = cell::Empty;
    host_.SetAnnounceCurrentCol(slot);
  }
}

}  // namespace tav
