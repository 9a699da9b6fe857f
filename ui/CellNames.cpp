/*
 * Builds the spoken names of board positions, pieces, field cells and announce slots, translated
 * in the "CellNames" context. A field cell's text joins the piece name and position, and adds a
 * selected mark whose gender follows the piece.
 */
#include "CellNames.h"

#include <QCoreApplication>

namespace tav::ui {

namespace {

QString Tr(const char* text) {
  return QCoreApplication::translate("CellNames", text);
}

// The rook is the one feminine noun among the pieces; its words agree with it.
bool Feminine(CellCode code) {
  return IsPiece(code) && KindOf(code) == PieceKind::Rook;
}

}  // namespace

QString CellPositionName(CellPos cell) {
  // The column becomes a letter from A; rows are counted from the bottom, so row 9 gives 1 and row
  // 0 gives 10.
  return QChar(u'A' + cell.col) + QString::number(kBoardSize - cell.row);
}

QString CellCodeName(CellCode code) {
  if (IsBlastFrame(code)) return Tr("взрыв");
  if (!IsPiece(code)) return Tr("пусто");
  static const char* const kNames[] = {"тёмный ферзь", "тёмный слон",   "тёмный конь",
                                       "тёмная ладья", "светлый ферзь", "светлый слон",
                                       "светлый конь", "светлая ладья"};
  // Indexed from cell::FirstPiece, so kNames must follow the order of the piece codes: the four
  // dark pieces, then the four light ones.
  return Tr(kNames[code - cell::FirstPiece]);
}

QString FieldCellText(CellCode code, CellPos cell, bool selected) {
  QString text = CellCodeName(code) + QStringLiteral(", ") + CellPositionName(cell);
  if (selected) text += QStringLiteral(", ") + (Feminine(code) ? Tr("выбрана") : Tr("выбран"));
  return text;
}

QString AnnounceSlotText(CellCode code, int slot) {
  // Slots are counted from 0 and spoken from 1.
  return CellCodeName(code) + QStringLiteral(", ") + Tr("очередь %1").arg(slot + 1);
}

}  // namespace tav::ui
