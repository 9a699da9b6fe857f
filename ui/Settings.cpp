/*
 * Reads and writes the window position, AI mode, piece view and sound set in a QSettings store.
 * Load starts from TSettingsValues defaults and replaces a value only when the stored text parses
 * as a 32-bit integer. AIMode must also lie between kMinAIMode and kMaxAIMode. Save writes all
 * five values, flushes them, and throws std::runtime_error naming the file when the store reports
 * an error.
 */
#include "Settings.h"

#include <QCoreApplication>
#include <QSettings>
#include <limits>
#include <stdexcept>

#include "InsertModes.h"

namespace tav::ui {
namespace {

// Reads a 32-bit integer; anything else leaves `value` as it is.
void ReadInt(const QSettings& store, const char* key, int& value) {
  const QVariant v = store.value(QLatin1String(key));
  if (!v.isValid()) return;
  bool ok = false;
  // Going through text accepts both a number stored as text and one stored as an integer. Reading
  // it as 64-bit lets values beyond the int range be rejected instead of wrapped.
  const qlonglong n = v.toString().trimmed().toLongLong(&ok);
  if (ok && n >= std::numeric_limits<std::int32_t>::min() &&
      n <= std::numeric_limits<std::int32_t>::max()) {
    value = static_cast<int>(n);
  }
}

}  // namespace

TSettingsValues TSettings::Load(QSettings& store) {
  TSettingsValues v;
  ReadInt(store, "Top", v.Top);
  ReadInt(store, "Left", v.Left);
  int aiMode = v.AIMode;
  // The mode is read into a copy so that an out-of-range stored value leaves the default
  // untouched.
  ReadInt(store, "AIMode", aiMode);
  if (aiMode >= kMinAIMode && aiMode <= kMaxAIMode) v.AIMode = aiMode;
  ReadInt(store, "PV", v.PV);
  int sounds = v.Sounds;
  ReadInt(store, "Sounds", sounds);
  // Example: a stored 70000 keeps 70000 & 0xFFFF = 4464, and a stored -1 becomes 65535.
  v.Sounds = static_cast<std::uint16_t>(sounds & 0xFFFF);  // the set is the low half
  return v;
}

void TSettings::Save(QSettings& store, const TSettingsValues& values) {
  store.setValue(QStringLiteral("Top"), values.Top);
  store.setValue(QStringLiteral("Left"), values.Left);
  store.setValue(QStringLiteral("AIMode"), values.AIMode);
  store.setValue(QStringLiteral("PV"), values.PV);
  store.setValue(QStringLiteral("Sounds"), static_cast<int>(values.Sounds));
  // sync() flushes the writes, so status() then reflects whether they reached the file.
  store.sync();
  if (store.status() != QSettings::NoError) {
    throw std::runtime_error(
        QCoreApplication::translate("TSettings", "Не удалось сохранить настройки: %1")
            .arg(store.fileName())
            .toStdString());
  }
}

}  // namespace tav::ui
