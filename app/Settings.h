#pragma once

#include <QString>
#include <cstdint>

class QSettings;

namespace tav::ui {

// The values kept between runs, with the defaults of a first run.
struct TSettingsValues {
  int Top = 127;
  int Left = 361;
  int AIMode = 2;
  int PV = 0;
  std::uint16_t Sounds = 511;
  // The interface language the player chose, one the program speaks; empty until a choice is
  // made, while the desktop decides.
  QString Language;

  friend bool operator==(const TSettingsValues&, const TSettingsValues&) = default;
};

// Reads and writes the values under the organisation "Vestrel Co", application "Tavlora" (on
// Windows the registry key of the current user, elsewhere a settings file of the user).
class TSettings {
 public:
  // A value that is missing, not a 32-bit integer, or (for AIMode) outside -2 to 9 counts as
  // missing: its default stays. So does a language the program does not speak.
  static TSettingsValues Load(QSettings& store);
  // Throws std::runtime_error when the values could not be written; a store whose old contents
  // could not be read is no reason.
  static void Save(QSettings& store, const TSettingsValues& values);
};

}  // namespace tav::ui
