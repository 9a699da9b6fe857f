#include "Settings.h"

#include <QCoreApplication>
#include <QSettings>
#include <limits>
#include <stdexcept>
#include <utility>

#include "InsertModes.h"
#include "Language.h"

namespace tav::ui {
namespace {

constexpr char kLanguageKey[] = "Language";

// Reads a 32-bit integer; anything else leaves `value` as it is.
void ReadInt(const QSettings& store, const char* key, int& value) {
  const QVariant v = store.value(QLatin1String(key));
  if (!v.isValid()) return;
  bool ok = false;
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
  ReadInt(store, "AIMode", aiMode);
  if (aiMode >= kMinAIMode && aiMode <= kMaxAIMode) v.AIMode = aiMode;
  ReadInt(store, "PV", v.PV);
  int sounds = v.Sounds;
  ReadInt(store, "Sounds", sounds);
  v.Sounds = static_cast<std::uint16_t>(sounds & 0xFFFF);  // the set is the low half
  const QString language = store.value(QLatin1String(kLanguageKey)).toString();
  if (i18n::Languages().contains(language)) v.Language = language;
  return v;
}

void TSettings::Save(QSettings& store, const TSettingsValues& values) {
  const std::pair<const char*, int> written[] = {{"Top", values.Top},
                                                 {"Left", values.Left},
                                                 {"AIMode", values.AIMode},
                                                 {"PV", values.PV},
                                                 {"Sounds", static_cast<int>(values.Sounds)}};
  for (const auto& [key, value] : written) store.setValue(QLatin1String(key), value);
  if (!values.Language.isEmpty()) store.setValue(QLatin1String(kLanguageKey), values.Language);
  store.sync();
  // The status is the first error met, and a file that could not be parsed when it was read is
  // one: it says nothing about the write. Such a file is rewritten whole by the sync; whether that
  // worked, a fresh reading of it tells.
  bool failed = store.status() == QSettings::AccessError;
  if (store.status() == QSettings::FormatError) {
    const QSettings reread(store.fileName(), store.format());
    for (const auto& [key, value] : written)
      failed = failed || reread.value(QLatin1String(key)).toString() != QString::number(value);
  }
  if (failed) {
    throw std::runtime_error(
        QCoreApplication::translate("TSettings", "Не удалось сохранить настройки: %1")
            .arg(store.fileName())
            .toStdString());
  }
}

}  // namespace tav::ui
