#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <cstdint>

#include "Settings.h"

namespace tav {
class TGameControl;
class TInsertModes;
}  // namespace tav

namespace tav::ui {

// The settings of the running program, each held in one place: the main window's position, the
// insertion modes (the game's own, changed through here), the piece style, the sound switches
// and the interface language. A window that edits one works on a copy and hands it back to a
// setter here. Changed tells of every value that really changed, whoever changed it.
class TAppSettings final : public QObject {
  Q_OBJECT

 public:
  // `game` holds the insertion modes; it must outlive the settings.
  explicit TAppSettings(TGameControl& game, QObject* parent = nullptr);

  // Takes over the values read from the settings file; tells no change, since the file holds
  // them already.
  void Apply(const TSettingsValues& stored);
  // The values as the settings file keeps them.
  TSettingsValues Values() const;

  QPoint Position() const { return position_; }
  void SetPosition(QPoint position);

  const TInsertModes& Modes() const;
  // Between games only; while a game runs the modes stay as they are.
  void SetLevel(int level);
  void ToggleRandom();
  void ToggleOnChange();

  // 0 to 2.
  int Style() const { return style_; }
  // Other styles change nothing.
  void SetStyle(int style);

  // Bit i is set while sound event i is on; bits 9 to 15 are carried along.
  std::uint16_t Sounds() const { return sounds_; }
  void SetSounds(std::uint16_t sounds);

  // The language the player chose; empty while the desktop's is used.
  const QString& Language() const { return language_; }
  void SetLanguage(const QString& language);

 signals:
  void Changed();

 private:
  // Runs a change of the modes and tells it, if AIMode moved.
  template <typename Change>
  void ChangeModes(Change change);

  TGameControl& game_;
  QPoint position_;
  int style_ = 0;
  std::uint16_t sounds_ = 0;
  QString language_;
};

}  // namespace tav::ui
