#pragma once

#include "CellCode.h"
#include "SoundEvent.h"

namespace tav {

// What the rules ask of the field on screen. Making a cell current repaints the cell that was
// current before and the new one.
class FieldView {
 public:
  virtual ~FieldView() = default;
  virtual CellPos FieldCurrentCell() const = 0;
  virtual void SetFieldCurrentCell(CellPos cell) = 0;
  // Makes an announce column current; does nothing when it already is, otherwise repaints the
  // old and the new column.
  virtual void SetAnnounceCurrentCol(int col) = 0;
  virtual void FocusField() = 0;
};

// Everything else the rules reach out to: the game clock, sounds, the explosion and the stop
// command.
class RulesHost : public FieldView {
 public:
  virtual void ClockOff() = 0;
  virtual void ClockOn() = 0;
  virtual void PlayEvent(SoundEvent event) = 0;
  // Starts the explosion of every cell marked in the blast set, replacing a running one; the
  // first frame is on the board when this returns.
  virtual void StartExplosion() = 0;
  // The stop command; acts only while a game is running.
  virtual void RunStopCommand() = 0;
  // An announced piece has just landed on the cell, before the line check through it.
  virtual void PieceArrived(CellCode piece, CellPos cell) = 0;
};

}  // namespace tav
