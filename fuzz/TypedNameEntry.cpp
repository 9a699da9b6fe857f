// A name typed into the score window, from the characters the name editor lets through to the
// bytes kept in the score file and back to the text shown in the next run.

#include <QString>
#include <string>

#include "Cp1251.h"
#include "FuzzEntries.h"
#include "ScoreRecord.h"

namespace tav::fuzz {

void TypedNameEntry(Input bytes) {
  // Two bytes a UTF-16 unit, as the editor holds its text; lone surrogates included.
  QString typed;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    typed.append(QChar(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8)));

  const QString allowed = FoldName(typed).name;
  for (const QChar c : allowed) Require(IsNameChar(c), "a folded name holds name characters only");
  const std::string stored = ToCp1251(allowed);
  Require(stored.size() == static_cast<std::size_t>(allowed.size()),
          "every character the editor lets through has its byte in the code page");
  for (const char c : stored)
    Require(static_cast<std::uint8_t>(c) >= 32 && c != TScoreRecord::kSeparator,
            "a name never holds a byte below 32 or the separator");
  Require(FromCp1251(stored) == allowed, "a stored name shows again as it was typed");

  const std::string name = TScoreRecord::StorableName(stored);
  const TScoreRecord record{name, 1, 2};
  Require(TScoreRecord::ParseRecord(record.Compose()) == record,
          "a record of a typed name reads back");
}

}  // namespace tav::fuzz
