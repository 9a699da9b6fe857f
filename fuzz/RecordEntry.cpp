// Reading, composing and cleaning records over any bytes, against the record format read
// from its description.

#include <optional>
#include <string>
#include <string_view>

#include "FuzzEntries.h"
#include "RecordOracle.h"
#include "ScoreRecord.h"

namespace tav::fuzz {
namespace {

// Bytes from 128 up count as name bytes, because the test is on the unsigned value; only control
// bytes below 32 and the separator are refused.
bool IsNameByte(char c) {
  return static_cast<std::uint8_t>(c) >= 32 && c != TScoreRecord::kSeparator;
}

// A ScoreConvertError from ParseRecord becomes an empty result, so a refusal compares directly
// with the empty result SplitRecord gives.
std::optional<RecordFields> Parse(std::string_view rec) {
  try {
    const TScoreRecord record = TScoreRecord::ParseRecord(rec);
    return RecordFields{record.name, record.score, record.time};
  } catch (const ScoreConvertError&) {
    return std::nullopt;
  }
}

void CheckComposedRecord(const RecordFields& fields) {
  // The name expected back is the given one with control bytes and separators dropped, since a
  // composed record cannot carry them.
  std::string kept;
  for (const char c : fields.name)
    if (IsNameByte(c)) kept.push_back(c);
  const std::string rec = TScoreRecord{fields.name, fields.score, fields.time}.Compose();
  Require(rec.size() <= TScoreRecord::kLength, "a composed record fits 40 bytes");
  Require(Parse(rec) == RecordFields{kept, fields.score, fields.time},
          "a composed record reads back as its kept name, score and time");
}

void CheckStorableName(std::string_view typed) {
  std::string kept;
  for (const char c : typed)
    if (IsNameByte(c)) kept.push_back(c);
  // An empty or all-blank name makes find_first_not_of return npos, so the trimmed name is empty;
  // for example " ab " trims to "ab".
  const std::size_t first = kept.find_first_not_of(' ');
  const std::string trimmed =
      first == std::string::npos ? "" : kept.substr(first, kept.find_last_not_of(' ') - first + 1);
  Require(TScoreRecord::StorableName(typed) == trimmed.substr(0, TScoreRecord::kNameLength),
          "a stored name is the typed one without control bytes, separators and outer blanks, "
          "cut to 20 bytes");
}

}  // namespace

void RecordEntry(Input bytes) {
  const std::string_view rec(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::optional<RecordFields> parsed = Parse(rec);
  // The oracle comparison runs on every input, the compose check only on input that parsed, and
  // the name check again on every input.
  Require(parsed == SplitRecord(rec), "ParseRecord splits and converts as the format says");
  if (parsed) CheckComposedRecord(*parsed);
  CheckStorableName(rec);
}

}  // namespace tav::fuzz
