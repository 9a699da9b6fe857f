#include "InsertModes.h"

namespace tav {

void TInsertModes::SetLevel(int level) {
  if (level >= 1 && level <= 3) level_ = level;
}

void TInsertModes::Decode(int aiMode) {
  onChangeOn_ = aiMode > 3;
  const int m = aiMode % 6;  // keeps the sign of the dividend
  randomOn_ = m >= 1 && m <= 3;
  const long long r = (static_cast<long long>(aiMode) + 3) % 3;  // no overflow at INT_MAX
  if (r == 0) {
    level_ = 3;
  } else if (r == 1) {
    level_ = 1;
  } else if (r == 2) {
    level_ = 2;
  }
}

}  // namespace tav
