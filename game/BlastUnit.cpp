/*
 * Runs an explosion as a countdown of frame codes, writing each frame into the rules for every
 * marked cell and redrawing those cells on the field view.
 */
#include "BlastUnit.h"

namespace tav {

TBlast::TBlast(TRules& rules, FieldView& field) : rules_(rules), field_(field) {}

void TBlast::ApplyFrame(CellCode code) {
  for (int n = 0; n < kCellCount; ++n) {
    if (!rules_.FBlastCells().test(n)) continue;
    const CellPos p = CellOfNumber(n);
    rules_.SetBlastFrame(p, code);
    field_.SetFieldCurrentCell(p);
  }
}

void TBlast::Execute() {
  nextCode_ = cell::BlastFirst;
  Resume();
}

void TBlast::Resume() {
  if (Finished()) return;
  const auto code = static_cast<CellCode>(nextCode_);
  ApplyFrame(code);
  --nextCode_;
  // Only after frame 0 has been written are the marks cleared, and the selection's cell is
  // redrawn.
  if (code == cell::Empty) {
    rules_.ClearBlastCells();
    field_.SetFieldCurrentCell({rules_.FSelCol(), rules_.FSelRow()});
  }
}

}  // namespace tav
