#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include "AbBox.h"
#include "AppSetup.h"
#include "AnswerModal.h"
#include "CellNames.h"
#include "Dlg.h"
#include "HelpViewer.h"
#include "Language.h"
#include "MainWindowFixture.h"
#include "QStringPrinter.h"
#include "ScoreRecord.h"
#include "ScoresBx.h"
#include "Snds.h"
#include "TypeText.h"
#include "pview.h"

namespace tav {
namespace {

// Every window of the program made under one language; Russian again afterwards.
class WindowTexts : public testing::MainWindowFixture,
                    public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_TRUE(i18n::UseLanguage(Language()));
  }
  void TearDown() override {
    MainWindowFixture::TearDown();
    i18n::UseLanguage(i18n::kRussian);
  }

  QString Language() const { return QString::fromLatin1(GetParam()); }
  void ExpectEveryText(TForm1& f);
  // Lets the clock of a running game reach `seconds`.
  static void ShowTimeOf(TForm1& f, int seconds) {
    while (f.Game().Seconds() < seconds) f.Game().Tick();
  }
  bool English() const { return Language() == i18n::kEnglish; }

  // The expected text: Russian as the bytes of the program's own text, English as translated.
  void ExpectText(const QString& shown, const QByteArray& russian, const QByteArray& english) {
    if (English())
      EXPECT_EQ(shown, QString::fromUtf8(english));
    else
      EXPECT_EQ(shown.toUtf8(), russian);
  }

  QList<QWidget*> Windows(TForm1& f) {
    return {&f,
            f.AboutBox.get(),
            f.fmScores.get(),
            f.SureDlg.get(),
            f.fmSnds.get(),
            f.fmPiecesView.get(),
            f.HelpViewer.get()};
  }

  QWidget* Window(TForm1& f, const QString& name) {
    for (QWidget* w : Windows(f))
      if (w->objectName() == name) return w;
    ADD_FAILURE() << "no window " << name.toStdString();
    return &f;
  }
};

// Every text of every window that stays as it is while no game runs.
void WindowTexts::ExpectEveryText(TForm1& f) {
  struct Text {
    const char* window;
    const char* object;  // "" for the window itself
    const char* property;
    const char* russian;
    const char* english;
  };
  const Text texts[] = {
      {"Form1", "", "windowTitle", "Tavlora", "Tavlora"},
      {"Form1", "btStartStop", "text", "Старт", "Start"},
      {"Form1", "btStartStop", "toolTip", "Начать игру", "Start a game"},
      {"Form1", "sbInsert", "text", "Add", "Add"},
      {"Form1", "lbEnd", "text", "ИГРА ЗАКОНЧЕНА", "GAME OVER"},
      {"Form1", "Panel1", "toolTip", "Время игры", "Playing time"},
      {"Form1", "Panel2", "toolTip", "Очки", "Score"},
      {"Form1", "tbRandom", "toolTip", "Случайное добавление", "Pieces at random times"},
      {"Form1", "tbOnChange", "toolTip", "Добавление по смене фигуры", "Pieces on each selection"},
      {"Form1", "tbLow", "toolTip", "Слабый уровень", "Easy level"},
      {"Form1", "tbHigh", "toolTip", "Сильный уровень", "Hard level"},
      {"Form1", "nGame", "title", "&Игра", "&Game"},
      {"Form1", "nStart", "text", "&Старт", "&Start"},
      {"Form1", "nEnd", "text", "С&топ", "S&top"},
      {"Form1", "nQuit", "text", "&Выход", "&Quit"},
      {"Form1", "nHavy", "title", "С&ложность", "&Difficulty"},
      {"Form1", "nLevel", "title", "&Уровень", "&Level"},
      {"Form1", "nLow", "text", "&Слабый", "&Easy"},
      {"Form1", "nMiddle", "text", "С&редний", "&Medium"},
      {"Form1", "nHigh", "text", "Си&льный", "&Hard"},
      {"Form1", "nAutoInsert", "title", "&Добавка", "&New Pieces"},
      {"Form1", "nRandom", "text", "&Случайно", "At &Random Times"},
      {"Form1", "nOnChange", "text", "&По смене фигуры", "On &Each Selection"},
      {"Form1", "nServise", "title", "С&ервис", "&Tools"},
      {"Form1", "nScores", "text", "&Рекорды...", "&High Scores…"},
      {"Form1", "nSounds", "text", "&Звуки...", "&Sounds…"},
      {"Form1", "nPiecesView", "text", "&Вид фигур...", "&Piece Style…"},
      {"Form1", "nLanguage", "title", "&Язык", "&Language"},
      // Each language is named in itself, whatever the interface speaks.
      {"Form1", "nRussian", "text", "&Русский", "&Русский"},
      {"Form1", "nEnglish", "text", "&English", "&English"},
      {"Form1", "nHelp", "title", "&Справка", "&Help"},
      {"Form1", "nGameHelp", "text", "&Об игре", "&How to Play"},
      {"Form1", "nAbout", "text", "О &программе ...", "&About Tavlora"},
      // What a screen reader says for the controls that show no words of their own.
      {"Form1", "dgField", "accessibleName", "Игровое поле", "Game board"},
      {"Form1", "dgAnons", "accessibleName", "Следующие фигуры", "Next pieces"},
      {"Form1", "sbInsert", "accessibleName", "Добавить фигуру", "Add a piece"},
      {"Form1", "lbTime", "accessibleName", "Время: 0", "Time: 0"},
      {"Form1", "lbScore", "accessibleName", "Очки: 0", "Score: 0"},
      {"fmPiecesView", "rbPV2", "accessibleName", "Белые фигуры с красным и синим контуром",
       "White pieces with red and blue outlines"},
      {"fmPiecesView", "dgPV", "accessibleName", "Образцы фигур", "Piece samples"},
      {"fmScores", "", "windowTitle", "Рекордные результаты", "High Scores"},
      {"fmScores", "btOK", "text", "Выход", "Close"},
      {"fmScores", "btClear", "text", "Очистить", "Clear"},
      {"fmScores", "Label1", "text", "Имя игрока", "Name"},
      {"fmScores", "Label2", "text", "Очки", "Score"},
      {"fmScores", "Label3", "text", "Время", "Time"},
      {"SureDlg", "OKBtn", "text", "Да", "Yes"},
      {"SureDlg", "CancelBtn", "text", "Нет", "No"},
      {"fmSnds", "", "windowTitle", "Звуки", "Sounds"},
      {"fmSnds", "btCancel", "text", "Выход", "Close"},
      {"fmSnds", "cbBegin", "text", "Начало игры", "Game start"},
      {"fmSnds", "cbInsert", "text", "Добавление фигуры", "New piece"},
      {"fmSnds", "cbTake", "text", "Пометка фигуры", "Piece selected"},
      {"fmSnds", "cbStep", "text", "Ход", "Move"},
      {"fmSnds", "cbBlast", "text", "Уничтожение ряда", "Line cleared"},
      {"fmSnds", "cbBloomer", "text", "Ошибочный ход", "Illegal move"},
      {"fmSnds", "cbResult", "text", "Победа", "New high score"},
      {"fmSnds", "cbFinish", "text", "Конец игры", "Game over"},
      {"fmSnds", "cbTrScribe", "text", "Запись рекорда", "Score recorded"},
      {"fmSnds", "btAll", "text", "Включить все", "Turn All On"},
      {"fmSnds", "btNone", "text", "Выключить все", "Turn All Off"},
      {"fmPiecesView", "", "windowTitle", "Вид фигур", "Piece Style"},
      {"fmPiecesView", "btOK", "text", "OK", "OK"},
      {"AboutBox", "", "windowTitle", "О программе", "About Tavlora"},
      {"AboutBox", "ProductName", "text", "Имя программы: Tavlora", "Program name: Tavlora"},
      {"AboutBox", "Version", "text", "Версия 1.3.1ru", "Version 1.3.1"},
      {"AboutBox", "Comments", "text", "E-mail: tavlora@vestrel.example",
       "Email: tavlora@vestrel.example"},
      {"AboutBox", "OKButton", "text", "Выход", "Close"},
      {"HelpViewer", "", "windowTitle", "Tavlora — справка", "Tavlora Help"},
      {"HelpViewer", "btBack", "text", "Назад", "Back"},
      {"HelpViewer", "btForward", "text", "Вперёд", "Forward"},
      {"HelpViewer", "btContents", "text", "Содержание", "Contents"},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(std::string(t.window) + "." + t.object + "." + t.property);
    QWidget* window = Window(f, QString::fromLatin1(t.window));
    QObject* object = *t.object ? window->findChild<QObject*>(QString::fromLatin1(t.object))
                                : static_cast<QObject*>(window);
    ASSERT_NE(object, nullptr);
    const QVariant shown = object->property(t.property);
    ASSERT_TRUE(shown.isValid());
    ExpectText(shown.toString(), t.russian, t.english);
  }
  EXPECT_EQ(f.nRussian->isChecked(), !English());
  EXPECT_EQ(f.nEnglish->isChecked(), English());
}

TEST_P(WindowTexts, EveryWindowSpeaksTheLanguage) {
  ExpectEveryText(Open());
}

// Chosen in the menu, a language words every window at once, without a restart: those made in
// the other language, the help with the page on display, and the texts that follow the game.
TEST_P(WindowTexts, LanguageMenuSwitchesEveryWindowAtOnce) {
  const QString other = English() ? i18n::kRussian : i18n::kEnglish;
  ASSERT_TRUE(i18n::UseLanguage(other));
  TForm1& f = Open();
  // The help has a way back and a way forward: topic 3, topic 4, the contents, and back to 4.
  f.HelpViewer->ShowTopic(3);
  f.HelpViewer->ShowTopic(4);
  f.HelpViewer->ShowContents();
  auto* back = f.HelpViewer->findChild<QPushButton*>(QStringLiteral("btBack"));
  auto* forward = f.HelpViewer->findChild<QPushButton*>(QStringLiteral("btForward"));
  ASSERT_TRUE(back && forward);
  back->click();
  f.fmSnds->show();
  QAction* item = English() ? f.nEnglish : f.nRussian;
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  EXPECT_EQ(i18n::CurrentLanguage(), Language());
  // The windows hear of the change through posted events.
  QCoreApplication::processEvents();
  ExpectEveryText(f);
  const QString help = English() ? QStringLiteral("qrc:/help/en/") : QStringLiteral("qrc:/help/");
  EXPECT_EQ(f.HelpViewer->Source(), QUrl(help + QStringLiteral("topic4.html")));
  const QString helpText = f.HelpViewer->findChild<QTextBrowser*>()->toPlainText();
  EXPECT_TRUE(helpText.contains(English() ? QStringLiteral("Sounds") : QStringLiteral("Звуки")))
      << helpText.toStdString();
  // Both ways lead through the same pages as before, now in the new language.
  ASSERT_TRUE(back->isEnabled());
  ASSERT_TRUE(forward->isEnabled());
  back->click();
  EXPECT_EQ(f.HelpViewer->Source(), QUrl(help + QStringLiteral("topic3.html")));
  EXPECT_FALSE(back->isEnabled());
  forward->click();
  forward->click();
  EXPECT_EQ(f.HelpViewer->Source(), QUrl(help + QStringLiteral("index.html")));
  EXPECT_FALSE(forward->isEnabled());
  f.fmSnds->close();
  f.HelpViewer->close();

  // In play: switched there and back, the game's own texts follow.
  QTest::mouseClick(f.btStartStop, Qt::LeftButton);
  ShowTimeOf(f, 7);
  (English() ? f.nRussian : f.nEnglish)->trigger();
  item->trigger();
  QCoreApplication::processEvents();
  ExpectText(f.btStartStop->text(), "Стоп", "Stop");
  ExpectText(f.btStartStop->toolTip(),
             "Закончить иг"
             "py",
             "End the game");
  ExpectText(f.lbTime->accessibleName(), "Время: 7", "Time: 7");
  EXPECT_TRUE(f.Game().Running()) << "the game goes on";
}

// The hints and the question that the windows word as the game goes; the Russian ones mix Latin
// look-alike letters into the words, written apart here.
TEST_P(WindowTexts, TextsWordedDuringPlayAndTheQuestion) {
  TForm1& f = Open();
  QTest::mouseClick(f.btStartStop, Qt::LeftButton);
  ExpectText(f.btStartStop->text(), "Стоп", "Stop");
  ExpectText(f.btStartStop->toolTip(),
             "Закончить иг"
             "py",
             "End the game");
  ExpectText(f.sbInsert->toolTip(), "Добавить фигуру", "Add a piece");
  QTest::mouseClick(f.btStartStop, Qt::LeftButton);
  ASSERT_TRUE(f.Game().Ended());
  ExpectText(f.btStartStop->toolTip(),
             "H"
             "ачать нов"
             "y"
             "ю иг"
             "py",
             "Start a new game");
  EXPECT_TRUE(f.lbEnd->isVisible());

  // The cells as a screen reader reads them.
  ExpectText(ui::FieldCellText(cell::LightRook, {1, 1}, true), "светлая ладья, B9, выбрана",
             "light rook, B9, selected");
  ExpectText(ui::AnnounceSlotText(cell::DarkQueen, 0), "тёмный ферзь, очередь 1",
             "dark queen, queue position 1");

  f.SureDlg->FormActivate();
  ExpectText(f.SureDlg->lbDlg->text(),
             "Вы действительно хотите очистить таблиц"
             "y p"
             "ез"
             "y"
             "льтатов?",
             "Do you really want to clear the high score table?");
  f.SureDlg->EntryNameInProgress = [] { return QStringLiteral("Anna"); };
  f.SureDlg->FormActivate();
  ExpectText(f.SureDlg->lbDlg->text(),
             "Вы действительно хотите очистить таблиц"
             "y p"
             "ез"
             "y"
             "льтатов к"
             "p"
             "оме "
             "p"
             "ез"
             "y"
             "льтата последней иг"
             "p"
             "ы?",
             "Do you really want to clear the high score table except for the last game's score?");
}

TEST_P(WindowTexts, ErrorBoxesSpeakTheLanguage) {
  // A folder where the score file should be: told once, when the table is first needed.
  QDir(dir.path()).mkdir("Scores.dat");
  const QByteArray path = QDir(dir.path()).filePath("Scores.dat").toUtf8();
  TForm1& f = Open();
  QTest::mouseClick(f.btStartStop, Qt::LeftButton);
  ASSERT_EQ(errors.size(), 1);
  ExpectText(errors.takeFirst(),
             "Таблица рекордов " + path +
                 " недоступна: там папка, а не обычный файл. Игра не читает и не меняет этот "
                 "путь: результаты этого запуска видны в таблице рекордов, но не "
                 "сохраняются.\n\nУберите или переименуйте " +
                 path + ".",
             "The high score table " + path +
                 " cannot be used: a folder stands there, not an ordinary file. The game neither "
                 "reads nor changes that path: the results of this run show in the high score "
                 "table but are not saved.\n\nRemove or rename " +
                 path + ".");

  ui::RunGuarded(&f, [] { throw 42; });
  ASSERT_EQ(errors.size(), 1);
  ExpectText(errors.takeFirst(), "Неизвестная ошибка", "Unknown error");
  // A fixed message of code without Qt is looked up when it is shown.
  ui::RunGuarded(&f, [] {
    TScoreRecord::ParseRecord(
        "Anna\xB0many\xB0"
        "1");
  });
  ASSERT_EQ(errors.size(), 1);
  ExpectText(errors.takeFirst(), "В записи таблицы рекордов стоит не число",
             "A record in the high score table holds something other than a number");
  // A message composed in the interface's language is shown as it is, never looked up again.
  ui::RunGuarded(&f, [] { throw std::runtime_error("Неизвестная ошибка"); });
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors.takeFirst(), QStringLiteral("Неизвестная ошибка"));
}

// The same topics under the same F1 contexts, in the help of the language.
TEST_P(WindowTexts, HelpInTheLanguageWithTheSameTopics) {
  TForm1& f = Open();
  const QString folder = English() ? QStringLiteral("qrc:/help/en/") : QStringLiteral("qrc:/help/");
  f.btStartStop->setFocus();
  QTest::keyClick(f.btStartStop, Qt::Key_F1);
  EXPECT_EQ(f.HelpViewer->Source(), QUrl(folder + "topic1.html"));
  const auto shown = [&f] { return f.HelpViewer->findChild<QTextBrowser*>()->toPlainText(); };
  for (const int context : assets::kHelpContexts) {
    f.HelpViewer->ShowTopic(context);
    EXPECT_EQ(f.HelpViewer->Source(), QUrl(folder + QStringLiteral("topic%1.html").arg(context)));
    EXPECT_NE(shown().trimmed(), THelpViewer::tr(THelpViewer::kNotFoundText)) << context;
  }
  f.HelpViewer->ShowContents();
  EXPECT_TRUE(
      shown().contains(English() ? QStringLiteral("Contents") : QStringLiteral("Содержание")));
  f.HelpViewer->close();
}

// A translation keeps the menus usable from the keyboard: every menu and item has a letter, and
// no two in one menu share it.
TEST_P(WindowTexts, EveryMenuItemHasALetterOfItsOwn) {
  TForm1& f = Open();
  const auto checkLetters = [](const QList<QAction*>& actions, const QString& where) {
    QSet<QString> seen;
    for (const QAction* a : actions) {
      if (a->isSeparator()) continue;
      const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
      ASSERT_FALSE(mnemonic.isEmpty()) << where.toStdString() << ": " << a->text().toStdString();
      const QString letter = QString(QChar(mnemonic[0].key())).toUpper();
      EXPECT_FALSE(seen.contains(letter))
          << where.toStdString() << ": " << letter.toStdString() << " twice";
      seen.insert(letter);
    }
  };
  checkLetters(f.menuBar()->actions(), QStringLiteral("menu bar"));
  for (QMenu* menu :
       {f.nGame, f.nHavy, f.nLevel, f.nAutoInsert, f.nServise, f.nLanguage, f.nHelp})
    checkLetters(menu->actions(), menu->objectName());
}

// Whether a control's text shows whole in the box the layout gives it.
void ExpectWhole(QWidget* control) {
  const QString where = control->window()->objectName() + "." + control->objectName();
  SCOPED_TRACE(where.toStdString());
  const QFontMetrics metrics = control->fontMetrics();
  if (auto* label = qobject_cast<QLabel*>(control)) {
    if (label->text().isEmpty()) return;
    const QRect box = label->contentsRect();
    const QRect needed = metrics.boundingRect(
        box, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
    EXPECT_LE(needed.width(), box.width()) << label->text().toStdString();
    // A line's height is the font's, more than its glyphs need: only lines that wrap can run out
    // of room.
    if (label->wordWrap()) {
      EXPECT_LE(needed.height(), box.height()) << label->text().toStdString();
    }
    EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()))
        << label->text().toStdString() << " stands out of its panel";
    return;
  }
  auto* button = qobject_cast<QAbstractButton*>(control);
  if (!button || button->text().isEmpty() || qobject_cast<QToolButton*>(button)) return;
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const QStyle::SubElement contents =
      qobject_cast<QPushButton*>(button)    ? QStyle::SE_PushButtonContents
      : qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                            : QStyle::SE_CheckBoxContents;
  const QRect box = button->style()->subElementRect(contents, &option, button);
  EXPECT_LE(metrics.horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))),
            box.width())
      << button->text().toStdString();
}

TEST_P(WindowTexts, NothingIsCutOffInAnyWindow) {
  TForm1& f = Open();
  for (QWidget* window : Windows(f)) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
      if (control->window() == window) ExpectWhole(control);  // the other windows come in turn
    }
  }
  // The texts that show only in some states.
  QTest::mouseClick(f.btStartStop, Qt::LeftButton);
  ExpectWhole(f.btStartStop);
  f.SureDlg->EntryNameInProgress = [] { return QStringLiteral("Anna"); };
  f.SureDlg->FormActivate();
  ExpectWhole(f.SureDlg->lbDlg);
}

// The sound window's buttons are narrow for "Выключить все": its text keeps a margin from the
// button's edges, wide enough for a focus frame drawn inside them, with the focus too.
TEST_P(WindowTexts, SoundWindowButtonTextsHaveRoomToSpare) {
  TForm1& f = Open();
  // Free pixels between the button's outer edge and the text on either side: the frame's own
  // pixels and a clear gap inside it.
  constexpr int kRoom = 8;
  f.fmSnds->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.fmSnds.get()));
  for (QPushButton* button : {f.fmSnds->btAll, f.fmSnds->btNone, f.fmSnds->btCancel}) {
    for (const bool focused : {false, true}) {
      SCOPED_TRACE(button->objectName().toStdString() + (focused ? " focused" : ""));
      if (focused) button->setFocus(Qt::TabFocusReason);
      const QImage image = button->grab().toImage();
      // Ink: the text's dark pixels, in the band between the frame's top and bottom edges.
      int left = image.width(), right = -1;
      for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
          if (image.pixelColor(x, y).lightness() < 110) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
      ASSERT_GE(right, 0) << "the text is drawn";
      EXPECT_GE(left, kRoom);
      EXPECT_GE(image.width() - 1 - right, kRoom);
    }
  }
  EXPECT_EQ(f.fmSnds->btNone->size(), QSize(89, 25));
  EXPECT_EQ(f.fmSnds->btAll->size(), QSize(91, 25));
  f.fmSnds->close();
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowTexts, ::testing::Values("ru", "en"),
                         [](const auto& info) { return std::string(info.param); });

// The settings and the score table are the language's business in nothing: written in English,
// they read the same in Russian.
class LanguageIndependence : public testing::MainWindowFixture {
 protected:
  void TearDown() override {
    MainWindowFixture::TearDown();
    i18n::UseLanguage(i18n::kRussian);
  }
};

TEST_F(LanguageIndependence, SettingsAndScoresReadTheSameInTheOtherLanguage) {
  ASSERT_TRUE(i18n::UseLanguage(i18n::kEnglish));
  TForm1& english = Open();
  english.nHigh->trigger();
  english.nOnChange->trigger();
  const int aiMode = english.Game().Modes().AIMode();
  StartOnEmptyBoard();
  Rules().AddScore(25);
  testing::AnswerModal(english.fmScores.get(), [&english] {
    testing::TypeText(english.fmScores->sgScores->InplaceEditor(), QStringLiteral("Анна Smith"));
    QTest::keyClick(english.fmScores->sgScores->InplaceEditor(), Qt::Key_Return);
    english.fmScores->btOK->click();
  });
  QTest::mouseClick(english.btStartStop, Qt::LeftButton);  // the game ends and enters
  const QByteArray scoreFile = [this] {
    QFile file(dir.filePath("Scores.dat"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  ASSERT_FALSE(scoreFile.isEmpty());

  i18n::UseLanguage(i18n::kRussian);
  Reopen();
  TForm1& russian = *form;
  EXPECT_EQ(russian.Game().Modes().AIMode(), aiMode);
  QStringList firstPlace;
  testing::AnswerModal(russian.fmScores.get(), [&russian, &firstPlace] {
    for (int col = 0; col < 4; ++col) firstPlace << russian.fmScores->sgScores->Cells(col, 0);
  });
  russian.nScores->trigger();
  EXPECT_EQ(firstPlace, (QStringList{"1.", "Анна Smith", "25", "0"}));
  QFile file(dir.filePath("Scores.dat"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), scoreFile) << "reading it in Russian changed nothing";
}

// The language chosen in the menu is kept in the settings and used at the next start; until the
// player chooses, and for a stored language the program does not speak, the desktop decides.
TEST_F(LanguageIndependence, ChosenLanguageIsRememberedAcrossARestart) {
  Open();
  Reopen();
  EXPECT_FALSE(settings->contains(QStringLiteral("Language")));
  EXPECT_EQ(ui::UseStartLanguage(*settingsFile), i18n::DesktopLanguage());

  for (const QString& language : {i18n::kEnglish, i18n::kRussian}) {
    SCOPED_TRACE(language.toStdString());
    (language == i18n::kEnglish ? form->nEnglish : form->nRussian)->trigger();
    Reopen();
    EXPECT_EQ(settings->value(QStringLiteral("Language")).toString(), language);
    // The next run, started in the other language, as the program starts.
    i18n::UseLanguage(language == i18n::kEnglish ? i18n::kRussian : i18n::kEnglish);
    EXPECT_EQ(ui::UseStartLanguage(*settingsFile), language);
    Reopen();
    EXPECT_EQ(form->nEnglish->isChecked(), language == i18n::kEnglish);
    EXPECT_EQ(form->nGame->title(),
              language == i18n::kEnglish ? QStringLiteral("&Game") : QStringLiteral("&Игра"));
  }

  settings->setValue(QStringLiteral("Language"), QStringLiteral("de"));
  settings->sync();
  EXPECT_EQ(ui::UseStartLanguage(*settingsFile), i18n::DesktopLanguage());
}

// The settings file is looked at before the language is chosen, since it holds the player's
// choice; what the player is told about it speaks the language chosen then.
TEST_F(LanguageIndependence, SettingsNoticeAtStartSpeaksTheChosenLanguage) {
  const QString folder = dir.filePath(QStringLiteral("folder.ini"));
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString large = dir.filePath(QStringLiteral("large.ini"));
  {
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(1 << 20));
  }
  for (const QString& path : {folder, large}) {
    SCOPED_TRACE(path.toStdString());
    i18n::UseLanguage(i18n::kRussian);
    ui::TSettingsFile file(path);
    i18n::UseLanguage(i18n::kEnglish);
    const QString notice = file.TakeNotice().value_or(QString());
    EXPECT_TRUE(notice.contains(QStringLiteral("default settings"))) << notice.toStdString();
  }
  i18n::UseLanguage(i18n::kRussian);
}

}  // namespace
}  // namespace tav
