// Names travel from Unicode typing to Windows-1251 bytes in the score file. Only characters that
// the file can hold safely may stand in the name editor, and what stands there is what is stored.
#include <QClipboard>
#include <QGuiApplication>

#include "Cp1251.h"
#include "ScoresWindowRig.h"

namespace scorewin_test {
namespace {

TEST(ScoresWindowCp1251, KnownCharactersMapToTheirBytes) {
  const std::pair<char16_t, unsigned char> known[] = {
      {u' ', 0x20},      {u'A', 0x41},      {u'~', 0x7E},      {u'\u0402', 0x80}, {u'\u20AC', 0x88},
      {u'\u2122', 0x99}, {u'\u00A0', 0xA0}, {u'\u00A4', 0xA4}, {u'\u0401', 0xA8}, {u'\u00B0', 0xB0},
      {u'\u0451', 0xB8}, {u'\u2116', 0xB9}, {u'\u0457', 0xBF}, {u'\u0410', 0xC0}, {u'\u042F', 0xDF},
      {u'\u0430', 0xE0}, {u'\u044F', 0xFF},
  };
  for (const auto& [ch, byte] : known) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(tav::Cp1251Byte(QChar(ch)), std::optional<char>(static_cast<char>(byte)));
    EXPECT_EQ(tav::FromCp1251(std::string(1, static_cast<char>(byte))), QString(QChar(ch)));
  }
}

TEST(ScoresWindowCp1251, EveryAssignedByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    if (b != 0x98) all.push_back(static_cast<char>(b));
  const QString text = tav::FromCp1251(all);
  ASSERT_EQ(text.size(), 255);
  EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
  EXPECT_EQ(tav::ToCp1251(text), all);

  EXPECT_EQ(tav::FromCp1251("\x98"), QString(QChar::ReplacementCharacter));
  EXPECT_EQ(tav::Cp1251Byte(QChar::ReplacementCharacter), std::nullopt);
}

TEST(ScoresWindowCp1251, CharactersOutsideThePageAreLeftOut) {
  // German letters, Chinese, an emoji (two surrogates), a Latin-1 sign the page lacks.
  EXPECT_EQ(tav::ToCp1251(QStringLiteral("Grüße 中 \U0001F600 ½ Ок")), "Gre    \xCE\xEA");
}

TEST(ScoresWindowCp1251, NameCharactersExcludeControlsAndTheSeparator) {
  const std::pair<char16_t, bool> cases[] = {
      {u'a', true},       {u' ', true},
      {u'\u0416', true},  {u'\u00A4', true},
      {u'\u00B0', false}, {u'\t', false},
      {u'\n', false},     {u'\r', false},
      {u'\x1A', false},   {u'\x7F', false},
      {u'\0', false},     {u'\u00E4', false},
      {u'\u4E2D', false}, {char16_t{0xD83D}, false},
  };
  for (const auto& [ch, allowed] : cases)
    EXPECT_EQ(tav::IsNameChar(QChar(ch)), allowed) << static_cast<int>(ch);
}

TEST(ScoresWindowName, EditorKeepsOutWhatTheFileCannotHold) {
  Rig rig;
  rig.WriteGroup(0, {Rec("Anna", 100, 50), Rec("Boris", 80, 40)});
  rig.OpenForEntry(90, 7);
  QLineEdit* editor = rig.Editor();

  TypeText(editor, QStringLiteral("A°b"));
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Ab"));
  editor->insert(QStringLiteral("\tc\r\nd\x01\x1A"));
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Abcd"));
  QGuiApplication::clipboard()->setText(QStringLiteral("Ä ü°Ж中\U0001F600я"));
  editor->paste();
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Abcd Жя"));
  // The caret stays after the pasted text, so typing goes on where the player left off.
  TypeText(editor, QStringLiteral("!"));
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Abcd Жя!"));
  EXPECT_EQ(editor->text(), rig.NameCell());

  rig.PressEnter();
  EXPECT_EQ(rig.store.Record(0, 2), Rec("Abcd \xC6\xFF!", 90, 7));
  rig.window.btOK->click();
  // The file reads back whole: the record keeps its place and so do the others.
  EXPECT_EQ(rig.StoredOnDisk(0, 1), Rec("Anna", 100, 50));
  EXPECT_EQ(rig.StoredOnDisk(0, 2), Rec("Abcd \xC6\xFF!", 90, 7));
  EXPECT_EQ(rig.StoredOnDisk(0, 3), Rec("Boris", 80, 40));
}

TEST(ScoresWindowName, StoredNameShowsAsTypedInTheNextRun) {
  Rig rig;
  const QString typed = QStringLiteral("Ёжик №1 «€»");
  rig.OpenForEntry(12, 3);
  rig.TypeName(typed);
  rig.PressEnter();
  rig.window.btOK->click();

  Rig nextRun;
  nextRun.WriteFile({rig.StoredOnDisk(0, 1)});
  nextRun.OpenForView();
  EXPECT_EQ(nextRun.window.sgScores->Cells(1, 0), typed);
}

}  // namespace
}  // namespace scorewin_test
