#pragma once

#include <cstdint>

namespace tav {

// One byte per board cell and announce slot.
using CellCode = std::uint8_t;

namespace cell {
constexpr CellCode Empty = 0;
constexpr CellCode BlastLast = 1;   // dispersing ring
constexpr CellCode BlastFirst = 4;  // the piece cracking
constexpr CellCode DarkQueen = 5;
constexpr CellCode DarkBishop = 6;
constexpr CellCode DarkKnight = 7;
constexpr CellCode DarkRook = 8;
constexpr CellCode LightQueen = 9;
constexpr CellCode LightBishop = 10;
constexpr CellCode LightKnight = 11;
constexpr CellCode LightRook = 12;
constexpr CellCode FirstPiece = DarkQueen;
constexpr CellCode LastPiece = LightRook;
}  // namespace cell

enum class PieceKind { Queen = 0, Bishop = 1, Knight = 2, Rook = 3 };
constexpr int kPieceKinds = 4;

constexpr bool IsPiece(CellCode c) {
  return c >= cell::FirstPiece && c <= cell::LastPiece;
}
constexpr bool IsBlastFrame(CellCode c) {
  return c >= cell::BlastLast && c <= cell::BlastFirst;
}
// Only meaningful for piece codes: each colour has the kinds in PieceKind order.
constexpr PieceKind KindOf(CellCode c) {
  return static_cast<PieceKind>((c - cell::FirstPiece) % kPieceKinds);
}

constexpr int kBoardSize = 10;
constexpr int kCellCount = kBoardSize * kBoardSize;
constexpr int kAnnounceSlots = 3;

// A cell by column (left to right) and row (top to bottom), both from 0.
struct CellPos {
  int col = 0;
  int row = 0;
  friend constexpr bool operator==(CellPos, CellPos) = default;
};

constexpr bool OnBoard(CellPos p) {
  return p.col >= 0 && p.col < kBoardSize && p.row >= 0 && p.row < kBoardSize;
}
// Index into the board storage: the column is the outer index.
constexpr int StoragePosition(CellPos p) {
  return p.col * kBoardSize + p.row;
}
// Number used by the set of exploding cells: row by row from the top.
constexpr int CellNumber(CellPos p) {
  return p.col + kBoardSize * p.row;
}
constexpr CellPos CellOfNumber(int n) {
  return {n % kBoardSize, n / kBoardSize};
}

}  // namespace tav
