#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tav {

// A decimal integer fitting int32: an optional minus and at least one digit, nothing else, not
// even a blank or a plus.
inline std::optional<std::int32_t> DecimalValue(std::string_view text) {
  const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace tav
