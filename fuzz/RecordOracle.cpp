/*
 * Reads a score record a second, separate way: DecimalText converts a strict decimal int32, and
 * SplitRecord cuts a record into name, score and time and converts the two number texts through
 * it.
 */
#include "RecordOracle.h"

#include <array>
#include <limits>

namespace tav::fuzz {

std::optional<std::int32_t> DecimalText(std::string_view text, bool allowMinus) {
  const bool negative = allowMinus && !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // Collected as a negative number, whose range reaches one further than the positive one.
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Example: "-2147483648" reaches -2147483648, passes the minimum check and stays negative;
    // "2147483648" also reaches -2147483648, but negating it gives 2147483648, which is above the
    // maximum and refused.
    value = value * 10 - (c - '0');
    if (value < std::numeric_limits<std::int32_t>::min()) return std::nullopt;
  }
  if (!negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<RecordFields> SplitRecord(std::string_view rec) {
  constexpr char kSeparator = '\xB0';
  rec = rec.substr(0, 40);
  std::array<std::string_view, 3> parts{};
  std::size_t found = 0;
  std::size_t start = 0;
  // At most three parts are taken: the third ends at a third separator, and anything after that is
  // ignored. Parts that are never found stay empty.
  while (found < parts.size()) {
    const std::size_t end = rec.find(kSeparator, start);
    parts[found++] = rec.substr(start, end == std::string_view::npos ? end : end - start);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  RecordFields fields;
  fields.name = std::string(parts[0].substr(0, 20));
  for (auto [text, value] :
       {std::pair{parts[1], &fields.score}, std::pair{parts[2], &fields.time}}) {
    text = text.substr(0, 10);
    // An empty text leaves the field at 0; for example "Ann" with no separator reads as name
    // "Ann", score 0, time 0.
    if (text.empty()) continue;
    const auto number = DecimalText(text, true);
    if (!number) return std::nullopt;
    *value = *number;
  }
  return fields;
}

}  // namespace tav::fuzz
