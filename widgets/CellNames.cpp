/*
 * Builds the spoken text for board cells and announce slots from translatable Russian phrases.
 * CellCodeName picks the piece or state word, and FieldCellText and AnnounceSlotText add a
 * position, a selection mark or a queue number to it.
 */
#include "CellNames.h"

#include <QCoreApplication>

namespace tav::ui {

namespace {

// `text` is marked with QT_TRANSLATE_NOOP("CellNames", ...) where it is written.
QString Tr(const char* text) {
  return QCoreApplication::translate("CellNames", text);
}

// The rook is the one feminine noun among the pieces; its words agree with it.
bool Feminine(CellCode code) {
  return IsPiece(code) && KindOf(code) == PieceKind::Rook;
}

}  // namespace

QString CellPositionName(CellPos cell) {
  // The column becomes a letter counted from 'A', so column 2 gives 'C'. The row is flipped with
  // kBoardSize - row, so row 0 gives kBoardSize, the top row.
  return QChar(u'A' + cell.col) + QString::number(kBoardSize - cell.row);
}

QString CellCodeName(CellCode code) {
  if (IsBlastFrame(code)) return Tr(QT_TRANSLATE_NOOP("CellNames", "взрыв"));
  if (!IsPiece(code)) return Tr(QT_TRANSLATE_NOOP("CellNames", "пусто"));
  static const char* const kNames[] = {QT_TRANSLATE_NOOP("CellNames", "тёмный ферзь"),
                                       QT_TRANSLATE_NOOP("CellNames", "тёмный слон"),
                                       QT_TRANSLATE_NOOP("CellNames", "тёмный конь"),
                                       QT_TRANSLATE_NOOP("CellNames", "тёмная ладья"),
                                       QT_TRANSLATE_NOOP("CellNames", "светлый ферзь"),
                                       QT_TRANSLATE_NOOP("CellNames", "светлый слон"),
                                       QT_TRANSLATE_NOOP("CellNames", "светлый конь"),
                                       QT_TRANSLATE_NOOP("CellNames", "светлая ладья")};
  // The table is indexed by code - cell::FirstPiece. It depends on piece codes being consecutive:
  // dark queen, bishop, knight, rook, then the light ones in the same order.
  return Tr(kNames[code - cell::FirstPiece]);
}

QString FieldCellText(CellCode code, CellPos cell, bool selected) {
  QString text = CellCodeName(code) + QStringLiteral(", ") + CellPositionName(cell);
  if (selected)
    text += QStringLiteral(", ") + (Feminine(code) ? Tr(QT_TRANSLATE_NOOP("CellNames", "выбрана"))
                                                   : Tr(QT_TRANSLATE_NOOP("CellNames", "выбран")));
  return text;
}

QString AnnounceSlotText(CellCode code, int slot) {
  return CellCodeName(code) + QStringLiteral(", ") +
         Tr(QT_TRANSLATE_NOOP("CellNames", "очередь %1")).arg(slot + 1);
}

}  // namespace tav::ui
