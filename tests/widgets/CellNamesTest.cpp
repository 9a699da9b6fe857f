/*
 * Checks the spoken names the widgets give to cells: positions read like chessboard squares, each
 * cell code maps to its Russian words, and field cells and announce slots join these into one
 * text.
 */
#include <gtest/gtest.h>

#include "CellNames.h"

namespace tav {
namespace {

TEST(CellNames, PositionsReadLikeAChessboard) {
  struct Case {
    CellPos cell;
    const char* name;
  };
  // Columns give letters from A, and rows count down from 10: row 0 reads 10 and row 9 reads 1, so
  // {2, 5} is C followed by 10 − 5, which gives C5.
  for (const Case& c : {Case{{0, 0}, "A10"}, Case{{9, 9}, "J1"}, Case{{2, 5}, "C5"},
                        Case{{0, 9}, "A1"}, Case{{9, 0}, "J10"}}) {
    EXPECT_EQ(ui::CellPositionName(c.cell), QString::fromUtf8(c.name)) << c.name;
  }
}

TEST(CellNames, EveryCodeHasItsWords) {
  struct Case {
    CellCode code;
    const char* name;
  };
  // Codes 1 and 4 are expected to read the same, and code 13 is expected to read as empty, like
  // cell::Empty.
  for (const Case& c :
       {Case{cell::Empty, "пусто"}, Case{1, "взрыв"}, Case{4, "взрыв"},
        Case{cell::DarkQueen, "тёмный ферзь"}, Case{cell::DarkBishop, "тёмный слон"},
        Case{cell::DarkKnight, "тёмный конь"}, Case{cell::DarkRook, "тёмная ладья"},
        Case{cell::LightQueen, "светлый ферзь"}, Case{cell::LightBishop, "светлый слон"},
        Case{cell::LightKnight, "светлый конь"}, Case{cell::LightRook, "светлая ладья"},
        Case{13, "пусто"}}) {
    EXPECT_EQ(ui::CellCodeName(c.code), QString::fromUtf8(c.name)) << int(c.code);
  }
}

TEST(CellNames, FieldCellsAndAnnounceSlots) {
  EXPECT_EQ(ui::FieldCellText(cell::DarkQueen, {2, 5}, false), QStringLiteral("тёмный ферзь, C5"));
  EXPECT_EQ(ui::FieldCellText(cell::Empty, {0, 9}, false), QStringLiteral("пусто, A1"));
  EXPECT_EQ(ui::FieldCellText(cell::LightKnight, {9, 0}, true),
            QStringLiteral("светлый конь, J10, выбран"));
  // The selected mark agrees in gender with the piece's word, so the rook takes the feminine form
  // while the knight takes the masculine one.
  EXPECT_EQ(ui::FieldCellText(cell::LightRook, {1, 1}, true),
            QStringLiteral("светлая ладья, B9, выбрана"));
  // The slot index is zero-based but is read out counting from 1, so slot 2 is spoken as 3.
  EXPECT_EQ(ui::AnnounceSlotText(cell::DarkRook, 0), QStringLiteral("тёмная ладья, очередь 1"));
  EXPECT_EQ(ui::AnnounceSlotText(cell::Empty, 2), QStringLiteral("пусто, очередь 3"));
}

}  // namespace
}  // namespace tav
