#include "Cp1251.h"

#include <QList>
#include <QStringList>
#include <array>
#include <cstdint>
#include <utility>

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

// Letters that carry their mark in the letter itself, so that no decomposition reaches a base
// letter, written the way such names are spelt without the mark.
struct Unmarked {
  char32_t letter;
  const char* plain;
};
constexpr Unmarked kUnmarked[] = {
    {U'ß', "ss"}, {U'ẞ', "SS"}, {U'æ', "ae"}, {U'Æ', "AE"}, {U'œ', "oe"}, {U'Œ', "OE"},
    {U'ø', "o"},  {U'Ø', "O"},  {U'ł', "l"},  {U'Ł', "L"},  {U'đ', "d"},  {U'Đ', "D"},
    {U'ð', "d"},  {U'Ð', "D"},  {U'þ', "th"}, {U'Þ', "Th"}, {U'ı', "i"},  {U'ħ', "h"},
    {U'Ħ', "H"},  {U'ŧ', "t"},  {U'Ŧ', "T"},  {U'ŀ', "l"},  {U'Ŀ', "L"},  {U'ĸ', "k"},
    {U'ŉ', "n"},  {U'ŋ', "n"},  {U'Ŋ', "N"},  {U'ƒ', "f"},  {U'ſ', "s"},
};

// Characters that break a line or stand for a run of blanks: a pasted name keeps its words apart.
bool IsBreak(char32_t point) {
  switch (point) {
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case 0x0085:  // next line
    case 0x2028:  // line separator
    case 0x2029:  // paragraph separator
      return true;
    default:
      return false;
  }
}

bool IsMark(QChar c) {
  const QChar::Category category = c.category();
  return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
         category == QChar::Mark_Enclosing;
}

// The code point's form in name characters, or an empty text when it has none.
QString Folded(char32_t point) {
  for (const Unmarked& u : kUnmarked)
    if (u.letter == point) return QString::fromLatin1(u.plain);
  // The compatibility decomposition also takes wide forms, ligatures and letter-like signs to
  // plain letters; the marks it splits off are left out.
  const QString parts = QString::fromUcs4(&point, 1).normalized(QString::NormalizationForm_KD);
  QString base;
  for (QChar c : parts) {
    if (IsMark(c)) continue;
    if (!tav::IsNameChar(c)) return {};
    base.append(c);
  }
  return base;
}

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

TFoldedName FoldName(const QString& typed) {
  TFoldedName folded;
  folded.name.reserve(typed.size());
  char32_t previous = 0;
  for (const char32_t point : typed.toUcs4()) {
    const char32_t before = std::exchange(previous, point);
    if (IsBreak(point)) {
      // A Windows line end is one break.
      if (!(point == U'\n' && before == U'\r')) folded.name.append(QLatin1Char(' '));
      continue;
    }
    const bool bmp = point <= 0xFFFF;
    const QChar single = bmp ? QChar(static_cast<char16_t>(point)) : QChar();
    if (bmp && IsNameChar(single)) {
      folded.name.append(single);
      continue;
    }
    // A mark typed on its own belongs to the letter before it, which is kept in its plain form.
    if (bmp && (single.category() == QChar::Other_Control || IsMark(single))) continue;
    const QString plain = point == kSeparatorChar ? QString() : Folded(point);
    if (!plain.isEmpty()) {
      folded.name.append(plain);
      continue;
    }
    const QString shown = QString::fromUcs4(&point, 1);
    if (!folded.refused.contains(shown)) folded.refused.append(shown);
  }
  return folded;
}

QString ShownCharacters(const QString& chars) {
  QStringList shown;
  for (const char32_t point : chars.toUcs4()) {
    switch (QChar::category(point)) {
      case QChar::Separator_Space:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph:
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Other_Surrogate:
      case QChar::Other_PrivateUse:
      case QChar::Other_NotAssigned:
      case QChar::Mark_NonSpacing:
      case QChar::Mark_SpacingCombining:
      case QChar::Mark_Enclosing:
        shown << QStringLiteral("U+") +
                     QString::number(point, 16).toUpper().rightJustified(4, QLatin1Char('0'));
        continue;
      default:
        break;
    }
    QString one = QString::fromUcs4(&point, 1);
    const QChar::Direction direction = QChar::direction(point);
    if (direction == QChar::DirR || direction == QChar::DirAL) one.append(QChar(0x200E));
    shown << one;
  }
  return shown.join(QLatin1Char(' '));
}

}  // namespace tav
