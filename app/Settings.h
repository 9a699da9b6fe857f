#pragma once

#include <cstdint>

#include "SoundEvent.h"

class QSettings;

namespace tav::ui {

// The five values kept between runs, with the defaults of a first run; the first run's place is
// also where a window that would open on no screen goes.
struct TSettingsValues {
  int Top = 127;
  int Left = 361;
  int AIMode = 2;
  int PV = 0;
  std::uint16_t Sounds = tav::kAllEvents;

  friend bool operator==(const TSettingsValues&, const TSettingsValues&) = default;
};

// Reads and writes the values under the organisation "Vestrel Co", application "Tavlora" (on
// Windows the registry key of the current user, elsewhere a settings file of the user).
class TSettings {
 public:
  // A value that is missing, not a 32-bit integer, or (for AIMode) outside -2 to 9 counts as
  // missing: its default stays.
  static TSettingsValues Load(QSettings& store);
  // Throws std::runtime_error when the values could not be written; a store whose old contents
  // could not be read is no reason.
  static void Save(QSettings& store, const TSettingsValues& values);
};

}  // namespace tav::ui
