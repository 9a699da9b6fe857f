// Names travel from Unicode typing to Windows-1251 bytes in the score file. Only characters that
// the file can hold safely may stand in the name editor, and what stands there is what is stored.
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPalette>
#include <QToolTip>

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

TEST(ScoresWindowCp1251, NamesFoldToBaseLettersAndRefuseTheRest) {
  struct Case {
    QString typed;
    QString name;
    QString refused;
  };
  const Case cases[] = {
      // Letters with diacritics, composed and decomposed, lose the mark.
      {QStringLiteral("Müller"), QStringLiteral("Muller"), {}},
      {QStringLiteral("José Ñúñez çà"), QStringLiteral("Jose Nunez ca"), {}},
      {QStringLiteral("Mu\u0308ller"), QStringLiteral("Muller"), {}},
      {QStringLiteral("Şıh Ǆemal"), QStringLiteral("Sih DZemal"), {}},
      // Letters whose mark is no separate part, from the table.
      {QStringLiteral("Łukasz Øster"), QStringLiteral("Lukasz Oster"), {}},
      {QStringLiteral("Straße Đorđe"), QStringLiteral("Strasse Dorde"), {}},
      {QStringLiteral("Æsa Œuvre Þór"), QStringLiteral("AEsa OEuvre Thor"), {}},
      // Wide forms and ligatures are plain letters too.
      {QStringLiteral("Ｔｏｍ ﬁ"), QStringLiteral("Tom fi"), {}},
      // What the page holds stays as it is: Ё and Й are not split, nor are Ukrainian letters.
      {QStringLiteral("Ёжик Йод Ґанна №1 «€»"), QStringLiteral("Ёжик Йод Ґанна №1 «€»"), {}},
      // No plain form: refused, each once, the other letters kept.
      {QStringLiteral("李雷 Li"), QStringLiteral(" Li"), QStringLiteral("李雷")},
      {QStringLiteral("Ана\U0001F600\U0001F600!"), QStringLiteral("Ана!"),
       QStringLiteral("\U0001F600")},
      {QStringLiteral("Гүлнәр"), QStringLiteral("Глнр"), QStringLiteral("үә")},
      {QStringLiteral("½ a°b"), QStringLiteral(" ab"), QStringLiteral("½°")},
      // Line breaks and tabs keep the words apart (a Windows line end is one break); other
      // control characters go without a word.
      {QStringLiteral("Ann\na\tB"), QStringLiteral("Ann a B"), {}},
      {QStringLiteral("a\r\nb\rc\n\nd\u2028e\x1A\x01" "f"), QStringLiteral("a b c  d ef"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    const tav::TFoldedName folded = tav::FoldName(c.typed);
    EXPECT_EQ(folded.name, c.name);
    EXPECT_EQ(folded.refused, c.refused);
    // Whatever is kept can be stored.
    EXPECT_EQ(tav::FromCp1251(tav::ToCp1251(folded.name)), folded.name);
  }
}

TEST(ScoresWindowName, EditorFoldsLettersAndSaysWhatItRefused) {
  Rig rig;
  rig.WriteGroup(0, {Rec("Anna", 100, 50), Rec("Boris", 80, 40)});
  rig.OpenForEntry(90, 7);
  QLineEdit* editor = rig.Editor();
  QLabel* hint = rig.window.lbNameHint;
  EXPECT_FALSE(hint->isVisible());

  TypeText(editor, QStringLiteral("Müller"));
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Muller"));
  EXPECT_FALSE(hint->isVisible()) << "folding is no refusal";

  TypeText(editor, QStringLiteral(" 李°"));
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Muller "));
  EXPECT_TRUE(hint->isVisible());
  EXPECT_EQ(hint->text(), QStringLiteral("Только латиница и кириллица; не хранятся: 李 °"));
  EXPECT_TRUE(editor->accessibleDescription().endsWith(hint->text()))
      << editor->accessibleDescription().toStdString();
  editor->insert(QStringLiteral("c\r\nd\x01\x1A"));
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Muller c d"));
  QGuiApplication::clipboard()->setText(QStringLiteral("Ä ü°Ж中\U0001F600я"));
  editor->paste();
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Muller c dA uЖя"));
  EXPECT_EQ(hint->text(),
            QStringLiteral("Только латиница и кириллица; не хранятся: 李 ° 中 \U0001F600"))
      << "every character refused so far";
  // The caret stays after the pasted text, so typing goes on where the player left off.
  TypeText(editor, QStringLiteral("!"));
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Muller c dA uЖя!"));
  EXPECT_EQ(editor->text(), rig.NameCell());
  EXPECT_TRUE(hint->isVisible()) << "the hint stays while the entry lasts";

  rig.PressEnter();
  EXPECT_FALSE(hint->isVisible());
  const std::string stored = Rec("Muller c dA u\xC6\xFF!", 90, 7);
  EXPECT_EQ(rig.store.Record(0, 2), stored);
  rig.window.btOK->click();
  // The file reads back whole: the record keeps its place and so do the others.
  EXPECT_EQ(rig.StoredOnDisk(0, 1), Rec("Anna", 100, 50));
  EXPECT_EQ(rig.StoredOnDisk(0, 2), stored);
  EXPECT_EQ(rig.StoredOnDisk(0, 3), Rec("Boris", 80, 40));
}

TEST(ScoresWindowCp1251, RefusedCharactersAreNamedReadably) {
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("Αλ李\U0001F600"), QStringLiteral("Α λ 李 \U0001F600")},
      // Invisible ones by their code.
      {QStringLiteral("a\u200B\u00AD\u3000\uE000\U000E0001"),
       QStringLiteral("a U+200B U+00AD U+3000 U+E000 U+E0001")},
      // Right-to-left letters keep the order they were typed in.
      {QStringLiteral("אב"), QStringLiteral("א\u200E ב\u200E")},
      {QString(), QString()},
  };
  for (const auto& [chars, shown] : cases) EXPECT_EQ(tav::ShownCharacters(chars), shown);
}

// A name in a script the table cannot keep is not lost: the hint names every refused letter and
// the letters the table keeps, Enter leaves the entry open and says the hint again, and a name the
// table can keep is stored. The hint never runs out of its line.
TEST(ScoresWindowName, NameInAnotherScriptKeepsTheEntryOpen) {
  Rig rig;
  rig.OpenForEntry(90, 7);
  QLabel* hint = rig.window.lbNameHint;
  TypeText(rig.Editor(), QStringLiteral("Αλέξης"));
  EXPECT_EQ(rig.NameCell(), QString());
  const QString said = QStringLiteral("Только латиница и кириллица; не хранятся: Α λ έ ξ η ς");
  EXPECT_EQ(hint->text(), said);
  rig.PressEnter();
  EXPECT_TRUE(rig.window.EntryMode());
  EXPECT_TRUE(rig.EditorOnNameCell());
  EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Unchanged);
  EXPECT_EQ(rig.Said(), said);

  // Many refused characters, an invisible one last: the line ends in an ellipsis, and the whole
  // hint is the tooltip and what a screen reader hears.
  QString many;
  for (char16_t c = 0x4E00; c < 0x4E00 + 40; ++c) many.append(QChar(c));
  rig.Editor()->insert(many + QStringLiteral("\u200B"));
  EXPECT_EQ(rig.NameCell(), QString());
  EXPECT_TRUE(hint->text().endsWith(QChar(0x2026))) << hint->text().toStdString();
  EXPECT_LE(hint->fontMetrics().horizontalAdvance(hint->text()), hint->width());
  EXPECT_LE(hint->geometry().right(), rig.window.rect().right());
  EXPECT_TRUE(hint->toolTip().endsWith(QStringLiteral(" U+200B")));
  EXPECT_EQ(hint->accessibleName(), hint->toolTip());
  EXPECT_TRUE(rig.Editor()->accessibleDescription().endsWith(hint->toolTip()));

  TypeText(rig.Editor(), QStringLiteral("Alexis"));
  rig.PressEnter();
  EXPECT_FALSE(rig.window.EntryMode());
  EXPECT_EQ(rig.store.Record(0, 1), Rec("Alexis", 90, 7));
  EXPECT_EQ(rig.Said(), QStringLiteral("Результат записан: место 1, Alexis"));

  // The exit button leaves an entry that holds nothing the table can keep, as before.
  rig.window.btOK->click();
  rig.OpenForEntry(95, 7);
  rig.TypeName(QStringLiteral("李"));
  rig.window.btOK->click();
  EXPECT_FALSE(rig.window.isVisible());
  EXPECT_EQ(rig.StoredOnDisk(0, 1), Rec("Alexis", 90, 7));
}

// The limit counts what is stored: "ß" takes two of the twenty places.
TEST(ScoresWindowName, EditorTakesTwentyCharacters) {
  Rig rig;
  rig.OpenForEntry(90, 7);
  QLineEdit* editor = rig.Editor();
  QLabel* hint = rig.window.lbNameHint;
  const QString twenty = QStringLiteral("Абвгдежзиклмнопрстуф");

  TypeText(editor, twenty + QStringLiteral("xyz"));
  EXPECT_EQ(rig.NameCell(), twenty);
  EXPECT_TRUE(hint->isVisible());
  EXPECT_EQ(hint->text(), QStringLiteral("Имя не длиннее 20 знаков"));

  // Typed in the middle of a full name, the key is refused and the rest kept.
  editor->setCursorPosition(3);
  TypeText(editor, QStringLiteral("Q"));
  EXPECT_EQ(rig.NameCell(), twenty);
  EXPECT_EQ(editor->cursorPosition(), 3);

  // A paste keeps what fits.
  editor->setText(QStringLiteral("Grüße"));
  editor->end(false);
  QGuiApplication::clipboard()->setText(QStringLiteral("0123456789abcdefß"));
  editor->paste();
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Grusse0123456789abcd"));
  editor->setText(QStringLiteral("1234567890123456789"));
  editor->end(false);
  TypeText(editor, QStringLiteral("ß"));
  EXPECT_EQ(rig.NameCell().size(), 20);

  rig.PressEnter();
  EXPECT_EQ(rig.store.Record(0, 1).substr(0, 20), tav::ToCp1251(rig.window.sgScores->Cells(1, 0)));
  EXPECT_EQ(rig.window.sgScores->Cells(1, 0).size(), 20);
}

// A name too wide for its column ends in an ellipsis short of the score beside it; the table
// and the file keep the whole name.
TEST(ScoresWindowName, WideNameEndsInAnEllipsisBeforeTheScore) {
  Rig rig;
  const std::string wide(20, '\xD8');  // "Ш" twenty times
  rig.WriteGroup(0, {Rec(wide, 100, 50), Rec("Boris", 80, 40)});
  rig.OpenForView();
  const TBStringGrid* grid = rig.window.sgScores;
  EXPECT_EQ(grid->Cells(1, 0), QString(20, QChar(0x0428)));

  const QImage image = rig.window.grab().toImage();
  const QColor paper = rig.window.palette().color(QPalette::ToolTipBase);
  const auto rightmostInk = [&](int row) {
    const QRect cell = grid->CellRect(1, row).translated(grid->geometry().topLeft());
    int rightmost = -1;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x)
        if (image.pixelColor(x, y) != paper) rightmost = std::max(rightmost, x - cell.left());
    return rightmost;
  };
  const int width = grid->ColWidths(1);
  // The name runs up to the column's end, less a gap, and no further.
  EXPECT_GE(rightmostInk(0), width - 16);
  EXPECT_LE(rightmostInk(0), width - 3);
  // A short name is drawn as it is.
  EXPECT_LT(rightmostInk(1), width / 2);

  // The whole name shows in a tooltip, and a screen reader reads it whole.
  const QPoint at = grid->CellRect(1, 0).center();
  QHelpEvent tip(QEvent::ToolTip, at, grid->mapToGlobal(at));
  QApplication::sendEvent(rig.window.sgScores, &tip);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QString(20, QChar(0x0428)));
  QToolTip::hideText();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(rig.window.sgScores);
  EXPECT_EQ(table->child(grid->CellIndex(1, 0))->text(QAccessible::Name),
            QStringLiteral("место 1, %1, очки: 100, время: 50").arg(QString(20, QChar(0x0428))));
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
