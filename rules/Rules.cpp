#include "Rules.h"

#include <cstdlib>

namespace tav {

int Sign(int x) {
  return (x > 0) - (x < 0);
}

TRules::TRules(RulesHost& host, RandomSource& random) : host_(host), random_(random) {
  FillDirections();
}

void TRules::FillDirections() {
  FDirections = {{
      {1, 0, 9, 10, 0, -1},  // horizontal
      {1, 1, 9, 9, 0, 0},    // diagonal, down and right
      {0, 1, 10, 9, -1, 0},  // vertical
      {-1, 1, 0, 9, 9, 0},   // diagonal, down and left
  }};
}

int TRules::FreeCellCount() const {
  int n = 0;
  for (const auto& column : FBoard)
    for (CellCode c : column) n += (c == cell::Empty);
  return n;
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
  FLineCells[0] = origin;
  const CellCode code = At(origin);
  int result = 1;
  int committed = 0;

  if (code != cell::Empty) {
    for (const TDirection& d : FDirections) {
      // Forward walk to the far end of the run in the direction of the step.
      CellPos p = origin;
      while (p.col != d.FwdStopCol && p.row != d.FwdStopRow &&
             At({p.col + d.ColStep, p.row + d.RowStep}) == code) {
        p = {p.col + d.ColStep, p.row + d.RowStep};
      }
      // Backward walk over the whole run, recording every cell but the origin.
      int count = committed;
      while (At(p) == code) {
        if (!(p == origin) && count < kLineCellCapacity) FLineCells[++count] = p;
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
  for (int i = 0; i <= committed; ++i) FBlastCells.set(CellNumber(FLineCells[i]));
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
      if (FBoard[c][r] != cell::Empty) continue;
      if (met++ == k) {
        FBoard[c][r] = FAnnounce[0];
        placed = {c, r};
        host_.SetFieldCurrentCell(placed);
        host_.PieceArrived(FAnnounce[0], placed);
      }
    }
  }

  FAnnounce[0] = FAnnounce[1];
  host_.SetAnnounceCurrentCol(0);
  FAnnounce[1] = FAnnounce[2];
  host_.SetAnnounceCurrentCol(1);
  FAnnounce[2] = static_cast<CellCode>(random_.Draw(8) + cell::FirstPiece);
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
      FBoard[c][r] = cell::Empty;
      host_.SetFieldCurrentCell({c, r});
    }
  }
  for (int slot = 0; slot < kAnnounceSlots; ++slot) {
    FAnnounce[slot] = cell::Empty;
    host_.SetAnnounceCurrentCol(slot);
  }
}

}  // namespace tav
