/*
 * Turns record texts into TScoreRecord values and back. ParseRecord splits at the separator,
 * Compose builds the text from the fields, and StorableName cleans a typed name before it enters a
 * record.
 */
#include "ScoreRecord.h"

#include <algorithm>
#include <array>

#include "DecimalText.h"

namespace tav {
namespace {

// Score and time texts are cut to this many bytes before conversion.
constexpr std::size_t kNumberTextLength = 10;

std::int32_t RecordNumber(std::string_view text) {
  if (text.empty()) return 0;
  if (const auto value = DecimalValue(text)) return *value;
  throw ScoreConvertError("В записи таблицы рекордов стоит не число");
}

bool IsNameByte(char c) {
  return static_cast<std::uint8_t>(c) >= 32 && c != TScoreRecord::kSeparator;
}

}  // namespace

TScoreRecord TScoreRecord::ParseRecord(std::string_view rec) {
  rec = rec.substr(0, kLength);
  std::array<std::string_view, 3> parts;  // name, score text, time text
  std::size_t part = 0;
  std::size_t start = 0;
  // Running i up to rec.size() closes the last part at the text's end. Once three parts are found,
  // later bytes are ignored. A text with no separator yields only a name, so score and time read
  // as 0.
  for (std::size_t i = 0; i <= rec.size() && part < parts.size(); ++i) {
    if (i == rec.size() || rec[i] == kSeparator) {
      parts[part++] = rec.substr(start, i - start);
      start = i + 1;
    }
  }
  return {std::string(parts[0].substr(0, kNameLength)),
          RecordNumber(parts[1].substr(0, kNumberTextLength)),
          RecordNumber(parts[2].substr(0, kNumberTextLength))};
}

std::string TScoreRecord::Compose() const {
  std::string rec;
  for (char c : name) {
    if (rec.size() == kNameLength) break;
    if (IsNameByte(c)) rec.push_back(c);
  }
  rec += kSeparator;
  rec += std::to_string(score);
  rec += kSeparator;
  rec += std::to_string(time);
  // A long name and score can push the time's trailing digits past 40 bytes, and they are cut off.
  rec.resize(std::min(rec.size(), kLength));
  return rec;
}

std::string TScoreRecord::StorableName(std::string_view typed) {
  std::string name;
  for (char c : typed)
    if (IsNameByte(c)) name.push_back(c);
  // A name of blanks only, or an empty one, returns empty here.
  const auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  name.resize(std::min(name.size(), kNameLength));
  return name;
}

}  // namespace tav
