#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "InsertModes.h"
#include "SoundEvent.h"

namespace tav::ui {

// The values kept between runs, with the defaults of a first run; the first run's place is
// also where a window that would open on no screen goes.
struct TSettingsValues {
  int Top = 127;
  int Left = 361;
  int AIMode = tav::TInsertModes().AIMode();
  int PV = 0;
  std::uint16_t Sounds = tav::kAllEvents;
  // The interface language the player chose, one the program speaks; empty until a choice is
  // made, while the desktop decides.
  QString Language;

  friend bool operator==(const TSettingsValues&, const TSettingsValues&) = default;
};

// The piece styles, 0 to 2, and the "PV" that the settings file keeps for one: how far the
// style's pictures stand from the first style's, eight to a style.
constexpr int kPieceStyles = 3;
constexpr int StyleOffset(int style) {
  return 8 * style;
}
// The piece style that a "PV" names; none for a value that names no style.
std::optional<int> StyleOfOffset(int pv);

// The text of a settings file: an INI file as Qt's settings write it, the values as "Key=value"
// lines in the section [General]. Only these keys are looked at, each value as plain text; any
// other key, section or line is skipped unread, whatever it holds.
class TSettings {
 public:
  // A value that is missing, not a 32-bit integer, or (for AIMode) outside -2 to 9, or (for PV)
  // other than 0, 8 or 16 counts as missing: its default stays. So does a language the program
  // does not speak.
  static TSettingsValues Parse(const QByteArray& text);
  // The file a save writes: [General] and the keys in Qt's order; Language once chosen.
  // Without `withPosition` the file holds no Top and Left.
  static QByteArray Text(const TSettingsValues& values, bool withPosition = true);
  // Whether the text holds a window position.
  static bool HoldsPosition(const QByteArray& text);
};

// The settings file of the player. It is read and written only while a regular file, a link to
// one, or nothing at all (before the first save) stands at its path. Anything else there — a
// folder, a named pipe, a device — is never opened: the run keeps the defaults and the player is
// told once. A file larger than any settings file is moved aside unread to "<file>.damaged"; the
// run starts on the defaults and saves as usual (where it cannot be moved, it is left alone and
// never written). A save replaces the file whole, under the lock "<file>.lock", so that the path
// always holds the old or the new file.
class TSettingsFile {
 public:
  // The program writes about 80 bytes; a larger file is not a settings file of the program.
  static constexpr std::int64_t kLargestFile = 64 * 1024;
  // How long a save waits for another copy of the game that holds the lock.
  static constexpr std::chrono::milliseconds kLockWait{1000};

  // `path` as the system names it, bytes that need not be UTF-8.
  explicit TSettingsFile(std::string path);
  explicit TSettingsFile(const QString& path);
  TSettingsFile(const TSettingsFile&) = delete;
  TSettingsFile& operator=(const TSettingsFile&) = delete;

  // The player's own file: "Vestrel Co/Tavlora.conf" in the user's configuration folder:
  // $XDG_CONFIG_HOME when that is an absolute path, else ~/.config. The bytes of HOME and
  // XDG_CONFIG_HOME are kept as they are.
  static std::string UserPath();

  const std::string& NativePath() const { return path_; }
  // The path as shown to the player.
  QString Path() const;

  // The stored values; the defaults while the file cannot be used.
  TSettingsValues Load() const;
  // What the player is to be told about the file, once, worded in the interface's language of
  // the moment: then nothing more.
  std::optional<QString> TakeNotice();
  // Writes the values; cheap when the file on disk already holds them as this object last wrote
  // them. Throws std::runtime_error, with the reason, when they could not be written. A file that
  // could not be used from the start is left alone, and nothing is said: the player has been
  // told.
  // Without `withPosition` the stored Top and Left stay as they are (none, if none is stored).
  void Save(const TSettingsValues& values, bool withPosition = true);

 private:
  // The file's text; empty while it cannot be read or is larger than any settings file.
  QByteArray ReadText() const;

  // The file as the system knows it after this object's last save.
  struct Written {
    QByteArray text;
    dev_t device = 0;
    ino_t inode = 0;
  };

  std::string path_;
  bool usable_ = true;
  std::function<QString()> notice_;  // words the notice when it is taken
  std::optional<Written> written_;
};

}  // namespace tav::ui
