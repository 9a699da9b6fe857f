#pragma once

// How cells are read aloud to a player who does not see the board.

#include <QString>

#include "CellCode.h"

namespace tav::ui {

// "C5": the column as a letter from A on the left, the row as a number from 1 at the bottom, as
// on a chessboard; so the top left cell is A10 and the bottom right one J1.
QString CellPositionName(CellPos cell);

// What a code shows: "тёмный ферзь", "светлая ладья", "взрыв" for an explosion frame, "пусто" for
// an empty cell (and anything that is no code).
QString CellCodeName(CellCode code);

// A field cell: "тёмный ферзь, C5", "пусто, C5"; the selected piece adds ", выбран" (", выбрана"
// for a rook).
QString FieldCellText(CellCode code, CellPos cell, bool selected);

// An announce slot, from 0: "тёмный ферзь, очередь 1".
QString AnnounceSlotText(CellCode code, int slot);

}  // namespace tav::ui
