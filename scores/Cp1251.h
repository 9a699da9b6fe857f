#pragma once

// Names are typed as Unicode and kept in the score file as Windows-1251 bytes, one byte per
// character. These conversions are the only bridge between the two.

#include <QChar>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace tav {

// The Windows-1251 byte of a character, or nothing when the code page has no such character
// (byte 0x98 is unassigned, so no character maps to it).
std::optional<char> Cp1251Byte(QChar c);

// Every character that the code page can hold, in order; the others are left out.
std::string ToCp1251(const QString& text);

// Bytes to text; the unassigned byte 0x98 becomes U+FFFD.
QString FromCp1251(std::string_view bytes);

// True for a character that may stand in a player's name: one the code page holds that is
// neither a control character nor the record separator "°".
bool IsNameChar(QChar c);

// A typed name as the score file can keep it. A letter with a diacritic that the code page lacks
// becomes its base letter ("ü" -> "u", "ł" -> "l", "ß" -> "ss"); a character that has no such
// form, and the record separator "°", is refused; a line break or a tab becomes a blank (a pasted
// "Ann⏎a⇥B" is "Ann a B"), other control characters, and marks typed on their own, are dropped
// without a word.
struct TFoldedName {
  QString name;
  // Each refused character once, in the order typed; a character outside the Basic Multilingual
  // Plane counts as one.
  QString refused;
};
TFoldedName FoldName(const QString& typed);

// Characters as a hint names them, one after another with blanks between: each as itself where
// it can be seen, by its code ("U+200B") where it cannot (a blank, a zero-width or other format
// character, a mark, a control character, one of private use or one not assigned). A
// right-to-left letter is followed by a left-to-right mark, so that the list keeps its order.
QString ShownCharacters(const QString& chars);

}  // namespace tav
