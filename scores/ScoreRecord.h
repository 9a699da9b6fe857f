#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Ranking.h"
#include "SourceTextError.h"

namespace tav {

// A score or time text of a record that is not a decimal integer fitting 32 bits.
class ScoreConvertError : public SourceTextError {
 public:
  using SourceTextError::SourceTextError;
};

// One result of the score table: a player's name, a score and a playing time in seconds. Its
// text form, as the store keeps it, is name, separator 0xB0, score, separator, time, at most 40
// bytes. Names are Windows-1251 bytes, one byte per character; nothing here converts them.
struct TScoreRecord {
  static constexpr std::size_t kLength = 40;
  static constexpr std::size_t kNameLength = 20;
  static constexpr char kSeparator = '\xB0';

  std::string name;
  std::int32_t score = 0;
  std::int32_t time = 0;

  // Splits a record text (only its first 40 bytes count) into a name of at most 20 bytes, score
  // and time. Empty texts give 0, so an empty record is an empty place: no name, 0 and 0. A text
  // that is not a decimal integer fitting int32 throws ScoreConvertError.
  static TScoreRecord ParseRecord(std::string_view rec);

  // The record text: the name without bytes below 32 and separators, cut to 20 bytes, then
  // separator, score, separator, time, cut to 40 bytes. A record whose kept name is empty
  // composes to a text that starts with the separator, which the file keeps as an empty place.
  std::string Compose() const;

  // A typed name as it is stored: bytes below 32 and separators dropped, blanks trimmed at both
  // ends, cut to 20 bytes. Empty means the result is dropped.
  static std::string StorableName(std::string_view typed);

  // True when this result goes before a stored one by the table's ranking rule.
  bool RanksBefore(const TScoreRecord& stored) const {
    return tav::RanksBefore({score, time}, {stored.score, stored.time});
  }

  friend bool operator==(const TScoreRecord&, const TScoreRecord&) = default;
};

}  // namespace tav
