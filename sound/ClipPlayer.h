#pragma once

#include <QString>

namespace tav {

// Plays a named clip of the program in the background. The sound window reaches the clips only
// through this, so that a test can record what would have been heard.
class ClipPlayer {
 public:
  virtual ~ClipPlayer() = default;
  virtual void Play(const QString& name) = 0;
};

}  // namespace tav
