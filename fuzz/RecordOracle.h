#pragma once

// The record format and the numbers of the score file, worked out from their description
// independently of the store's code, so that the fuzz entries can compare the two.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tav::fuzz {

struct RecordFields {
  std::string name;
  std::int32_t score = 0;
  std::int32_t time = 0;

  friend bool operator==(const RecordFields&, const RecordFields&) = default;
};

// An optional minus (when allowed) and one or more decimal digits whose value fits int32;
// nothing else, not even a blank or a plus.
std::optional<std::int32_t> DecimalText(std::string_view text, bool allowMinus);

// A record as ParseRecord must read it: of its first 40 bytes, the name is the part before the
// first separator (its first 20 bytes), then the score and the time texts (their first 10 bytes
// each); an empty text is 0. Nothing when a number text is not a decimal int32.
std::optional<RecordFields> SplitRecord(std::string_view rec);

}  // namespace tav::fuzz
