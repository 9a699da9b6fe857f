#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "SoundEvent.h"

class QSettings;

namespace tav::ui {

// The values kept between runs, with the defaults of a first run; the first run's place is
// also where a window that would open on no screen goes.
struct TSettingsValues {
  int Top = 127;
  int Left = 361;
  int AIMode = 2;
  int PV = 0;
  std::uint16_t Sounds = tav::kAllEvents;
  // The interface language the player chose, one the program speaks; empty until a choice is
  // made, while the desktop decides.
  QString Language;

  friend bool operator==(const TSettingsValues&, const TSettingsValues&) = default;
};

// Reads the values from a store.
class TSettings {
 public:
  // A value that is missing, not a 32-bit integer, or (for AIMode) outside -2 to 9 counts as
  // missing: its default stays. So does a language the program does not speak.
  static TSettingsValues Load(QSettings& store);
};

// The settings file of the player, an INI file. It is read and written only while a regular
// file, a link to one, or nothing at all (before the first save) stands at its path. Anything
// else there — a folder, a named pipe, a device — is never opened: the run keeps the defaults and
// the player is told once. Qt's lock beside the file (`<file>.lock`) is looked at before every
// save, so that a folder or a pipe there cannot keep the save, and the game with it, waiting.
class TSettingsFile {
 public:
  explicit TSettingsFile(QString path);
  ~TSettingsFile();
  TSettingsFile(const TSettingsFile&) = delete;
  TSettingsFile& operator=(const TSettingsFile&) = delete;

  // The player's own file: "Vestrel Co/Tavlora.conf" in the user's configuration folder
  // (~/.config, or $XDG_CONFIG_HOME when that is set).
  static QString UserPath();

  const QString& Path() const { return path_; }

  // The stored values; the defaults while the file cannot be used.
  TSettingsValues Load();
  // What the player is to be told about the file, once: then nothing more.
  std::optional<QString> TakeNotice();
  // Writes the values. Throws std::runtime_error, with the reason, when they could not be
  // written. A file that could not be used from the start is left alone, and nothing is said:
  // the player has been told.
  // Without `withPosition` the stored Top and Left stay as they are (none, if none is stored).
  void Save(const TSettingsValues& values, bool withPosition = true);

 private:
  QString path_;
  std::unique_ptr<QSettings> store_;  // none while the file cannot be used
  std::optional<QString> notice_;
};

}  // namespace tav::ui
