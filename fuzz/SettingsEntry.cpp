// The settings file and the decoding of AIMode over any bytes.

#include <QByteArray>
#include <algorithm>
#include <cstring>

#include "FuzzEntries.h"
#include "InsertModes.h"
#include "Settings.h"

namespace tav::fuzz {
namespace {

// A stored AIMode decodes to a level, its interval base and a score group 0 to 9; one of the
// twelve values the switches can make decodes back to exactly the switches that made it.
void CheckDecode(int aiMode) {
  TInsertModes modes;
  modes.Decode(aiMode);
  Require(modes.Level() >= 1 && modes.Level() <= 3, "a decoded level is 1, 2 or 3");
  Require(modes.IntervalBase() == IntervalBaseForLevel(modes.Level()),
          "the interval base belongs to the decoded level");
  const int group = modes.ScoreGroup();
  Require(group >= 0 && group < kScoreGroups, "the score group stays within 0 to 9");
  if (aiMode < kMinAIMode || aiMode > kMaxAIMode) return;
  Require(modes.Level() - 3 + 3 * modes.RandomOn() + 6 * modes.OnChangeOn() == aiMode,
          "AIMode decodes to the switches and the level that make it");
  Require(group == (aiMode > 0 ? aiMode : 0), "the score group of AIMode -2 to 9");
}

}  // namespace

void SettingsEntry(Input bytes) {
  std::int32_t stored = 0;
  if (!bytes.empty()) std::memcpy(&stored, bytes.data(), std::min(bytes.size(), sizeof stored));
  CheckDecode(stored);

  const ui::TSettingsValues values = ui::TSettings::Parse(
      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
  Require(values.AIMode >= kMinAIMode && values.AIMode <= kMaxAIMode,
          "a loaded AIMode is one the switches can make");
  CheckDecode(values.AIMode);
  Require(ui::StyleOfOffset(values.PV).has_value(), "a loaded PV names one of the styles");
  Require(values.Language.isEmpty() || values.Language == QLatin1String("ru") ||
              values.Language == QLatin1String("en"),
          "a loaded language is one the program speaks");
  // What a save writes reads back as the same values.
  Require(ui::TSettings::Parse(ui::TSettings::Text(values)) == values,
          "written values read back unchanged");
}

}  // namespace tav::fuzz
