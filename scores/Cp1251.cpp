#include "Cp1251.h"

#include <array>
#include <cstdint>

namespace tav {

namespace {

// Code points of the bytes 0x80 to 0xBF; 0 marks the unassigned byte. From 0xC0 on the code page
// is the Cyrillic alphabet А to я in Unicode order.
constexpr std::array<char16_t, 64> kHighHalf{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

constexpr char16_t kCyrillicA = 0x0410;
constexpr char16_t kCyrillicYaSmall = 0x044F;
constexpr unsigned kFirstCyrillicByte = 0xC0;
constexpr char16_t kSeparatorChar = 0x00B0;

}  // namespace

std::optional<char> Cp1251Byte(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return static_cast<char>(u);
  if (u >= kCyrillicA && u <= kCyrillicYaSmall)
    return static_cast<char>(kFirstCyrillicByte + (u - kCyrillicA));
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] != 0 && kHighHalf[i] == u) return static_cast<char>(0x80 + i);
  return std::nullopt;
}

std::string ToCp1251(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text)
    if (const auto b = Cp1251Byte(c)) bytes.push_back(*b);
  return bytes;
}

QString FromCp1251(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char ch : bytes) {
    const auto b = static_cast<std::uint8_t>(ch);
    if (b < 0x80)
      text.append(QChar(b));
    else if (b >= kFirstCyrillicByte)
      text.append(QChar(static_cast<char16_t>(kCyrillicA + (b - kFirstCyrillicByte))));
    else if (const char16_t u = kHighHalf[b - 0x80]; u != 0)
      text.append(QChar(u));
    else
      text.append(QChar::ReplacementCharacter);
  }
  return text;
}

bool IsNameChar(QChar c) {
  return c.category() != QChar::Other_Control && c.unicode() != kSeparatorChar &&
         Cp1251Byte(c).has_value();
}

}  // namespace tav
