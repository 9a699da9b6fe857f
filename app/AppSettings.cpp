/*
 * Holds the running program's settings and turns them into, and back from, the record that the
 * settings file keeps. Each setter emits Changed only when its value really differs. The insertion
 * modes are not stored here: they are read from the game control, and changes to them go through
 * ChangeModes, which compares AIMode before and after the change. The constructor and Apply fill
 * the fields without emitting anything.
 */
#include "AppSettings.h"

#include "AssetPaths.h"
#include "GameControl.h"
#include "InsertModes.h"

namespace tav::ui {

static_assert(kPieceStyles == assets::kPieceStyles && StyleOffset(1) == assets::kPicturesPerStyle,
              "a style offset is where the style's pictures stand in the picture strip");

// The game's modes start as a first run's; so does everything else.
TAppSettings::TAppSettings(TGameControl& game, QObject* parent) : QObject(parent), game_(game) {
  const TSettingsValues firstRun;
  position_ = QPoint(firstRun.Left, firstRun.Top);
  // A PV that names no style falls back to style 0; PV 16 gives style 2.
  style_ = StyleOfOffset(firstRun.PV).value_or(0);
  sounds_ = firstRun.Sounds;
}

void TAppSettings::Apply(const TSettingsValues& stored) {
  position_ = QPoint(stored.Left, stored.Top);
  // The game takes the stored modes; Apply tells nothing even when they differ from the current
  // ones.
  game_.DecodeAIMode(stored.AIMode);
  style_ = StyleOfOffset(stored.PV).value_or(0);
  sounds_ = stored.Sounds;
  language_ = stored.Language;
}

TSettingsValues TAppSettings::Values() const {
  TSettingsValues v;
  v.Top = position_.y();
  v.Left = position_.x();
  v.AIMode = Modes().AIMode();
  v.PV = StyleOffset(style_);
  v.Sounds = sounds_;
  v.Language = language_;
  return v;
}

void TAppSettings::SetPosition(QPoint position) {
  if (position == position_) return;
  position_ = position;
  emit Changed();
}

const TInsertModes& TAppSettings::Modes() const {
  return game_.Modes();
}

template <typename Change>
void TAppSettings::ChangeModes(Change change) {
  // A call that leaves the modes as they were keeps AIMode the same, so no Changed is emitted.
  const int before = Modes().AIMode();
  change();
  if (Modes().AIMode() != before) emit Changed();
}

void TAppSettings::SetLevel(int level) {
  ChangeModes([&] { game_.SetLevel(level); });
}

void TAppSettings::ToggleRandom() {
  ChangeModes([&] { game_.ToggleRandom(); });
}

void TAppSettings::ToggleOnChange() {
  ChangeModes([&] { game_.ToggleOnChange(); });
}

void TAppSettings::SetStyle(int style) {
  // Values outside 0 to 2 are dropped; 3 or -1 change nothing.
  if (style < 0 || style >= kPieceStyles || style == style_) return;
  style_ = style;
  emit Changed();
}

void TAppSettings::SetSounds(std::uint16_t sounds) {
  if (sounds == sounds_) return;
  sounds_ = sounds;
  emit Changed();
}

void TAppSettings::SetLanguage(const QString& language) {
  if (language == language_) return;
  language_ = language;
  emit Changed();
}

}  // namespace tav::ui
