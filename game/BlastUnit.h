#pragma once

#include "Rules.h"

namespace tav {

// Steps one explosion through its frames over the cells marked in the blast set: frame codes
// 4, 3, 2, 1 and finally 0, one frame per resume, on the thread that drives the game. After the
// last frame the set is empty and the selected cell is current again.
class TBlast {
 public:
  TBlast(TRules& rules, FieldView& field);
  TBlast(const TBlast&) = delete;
  TBlast& operator=(const TBlast&) = delete;

  // Applies the first frame (code 4) to every marked cell.
  void Execute();
  // Applies the next frame; the last one frees the cells. Does nothing once finished.
  void Resume();
  bool Finished() const { return nextCode_ < 0; }

 private:
  void ApplyFrame(CellCode code);

  TRules& rules_;
  FieldView& field_;
  // The code the next resume writes, or -1 when finished.
  int nextCode_ = cell::BlastFirst;
};

}  // namespace tav
