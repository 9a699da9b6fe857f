#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "AbBox.h"
#include "AnswerModal.h"
#include "Dlg.h"
#include "HelpViewer.h"
#include "Language.h"
#include "MainWindowFixture.h"
#include "PaintCounter.h"
#include "ScoresBx.h"
#include "Snds.h"
#include "pview.h"

namespace tav {
namespace {

using testing::MainWindowFixture;
using testing::PaintCounter;

// Runs `check` on the modal window that opens next, then closes it.
void OnNextModal(std::function<void(QWidget*)> check) {
  testing::AnswerNextModal(std::move(check));
}

class MainWindowTest : public MainWindowFixture {};

TEST_F(MainWindowTest, LayoutAsDesigned) {
  TForm1& f = Open();
  EXPECT_EQ(f.windowTitle(), "Tavlora");
  EXPECT_EQ(f.centralWidget()->size(), QSize(497, 332));
  EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(f.minimumSize(), f.maximumSize()) << "fixed size";
  EXPECT_EQ(f.windowIcon().availableSizes(),
            (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));

  struct Place {
    const char* name;
    QRect rect;
  };
  for (const Place& p :
       {Place{"dgField", {8, 0, 324, 324}}, Place{"tbHavy", {352, 0, 133, 28}},
        Place{"Panel1", {364, 40, 109, 25}}, Place{"lbTime", {4, 0, 97, 25}},
        Place{"Bevel2", {352, 72, 137, 129}}, Place{"btStartStop", {384, 80, 75, 25}},
        Place{"sbInsert", {360, 112, 121, 81}}, Place{"dgAnons", {372, 156, 96, 32}},
        Place{"Bevel1", {352, 208, 137, 81}}, Place{"imBalls", {356, 212, 129, 73}},
        Place{"lbEnd", {360, 222, 121, 57}}, Place{"Panel2", {364, 296, 109, 28}},
        Place{"lbScore", {0, 0, 105, 28}}}) {
    auto* w = f.findChild<QWidget*>(p.name);
    ASSERT_NE(w, nullptr) << p.name;
    EXPECT_EQ(w->geometry(), p.rect) << p.name;
  }
  EXPECT_EQ(f.btStartStop->text(), "Старт");
  EXPECT_EQ(f.btStartStop->toolTip(), "Начать игру");
  EXPECT_EQ(f.sbInsert->text(), "Add");
  EXPECT_EQ(f.lbEnd->text(), "ИГРА ЗАКОНЧЕНА");
  EXPECT_EQ(f.Panel1->toolTip(), "Время игры");
  EXPECT_EQ(f.Panel2->toolTip(), "Очки");
  EXPECT_EQ(f.lbScore->font().pixelSize(), 27);
  EXPECT_EQ(f.lbTime->font().pixelSize(), 16);
  EXPECT_TRUE(f.lbTime->font().bold());
  EXPECT_EQ(f.btStartStop->nextInFocusChain(), f.dgField) << "the field is second in the tab order";
  EXPECT_FALSE(f.Timer.isActive());
  EXPECT_EQ(f.Timer.interval(), 50);
  EXPECT_TRUE(f.imBalls->isVisible());
  EXPECT_FALSE(f.lbEnd->isVisible());
  EXPECT_FALSE(f.dgField->isEnabled());
  EXPECT_FALSE(f.sbInsert->isEnabled());
  EXPECT_FALSE(f.dgAnons->isEnabled());
}

TEST_F(MainWindowTest, MenuTreeInOrder) {
  TForm1& f = Open();
  QStringList top;
  // The captions as shown, without their mnemonic marks.
  auto shown = [](const QAction* a) { return QString(a->text()).remove(QLatin1Char('&')); };
  for (QAction* a : f.menuBar()->actions()) top << shown(a);
  EXPECT_EQ(top, (QStringList{"Игра", "Сложность", "Сервис", "Справка"}));
  auto texts = [&shown](QMenu* m) {
    QStringList out;
    for (QAction* a : m->actions()) out << (a->isSeparator() ? "-" : shown(a));
    return out;
  };
  EXPECT_EQ(texts(f.nGame), (QStringList{"Старт", "Стоп", "-", "Выход"}));
  EXPECT_EQ(texts(f.nHavy), (QStringList{"Уровень", "Добавка"}));
  EXPECT_EQ(texts(f.nLevel), (QStringList{"Слабый", "Средний", "Сильный"}));
  EXPECT_EQ(texts(f.nAutoInsert), (QStringList{"Случайно", "По смене фигуры"}));
  EXPECT_EQ(texts(f.nServise), (QStringList{"Рекорды...", "Звуки...", "Вид фигур...", "Язык"}));
  EXPECT_EQ(texts(f.nLanguage), (QStringList{"Русский", "English"}));
  EXPECT_TRUE(f.nRussian->isCheckable() && f.nEnglish->isCheckable());
  EXPECT_TRUE(f.nRussian->actionGroup() && f.nRussian->actionGroup()->isExclusive());
  EXPECT_EQ(f.nRussian->actionGroup(), f.nEnglish->actionGroup());
  EXPECT_EQ(texts(f.nHelp), (QStringList{"Об игре", "О программе ..."}));
  EXPECT_FALSE(f.nEnd->isEnabled());
  struct Context {
    QObject* object;
    int context;
  };
  for (const Context& c : {Context{f.nStart, 1}, Context{f.nLow, 2}, Context{f.nRandom, 2},
                           Context{f.nScores, 3}, Context{f.nSounds, 4}, Context{f.nPiecesView, 5},
                           Context{f.nGameHelp, 1}, Context{f.nAbout, 7}, Context{f.tbHavy, 2},
                           Context{f.dgField, 1}, Context{f.btStartStop, 1}, Context{&f, 1}})
    EXPECT_EQ(ui::HelpContextOf(c.object), c.context) << c.object->objectName().toStdString();
}

// Every menu and item has a mnemonic of its own within its menu; the commands of the game have
// their standard keys, and the one that ends a game takes two modifiers.
TEST_F(MainWindowTest, MenusOpenWithAltAndShowStandardKeys) {
  TForm1& f = Open();
  struct Mnemonic {
    QMenu* menu;
    QStringList letters;
  };
  auto lettersOf = [](const QList<QAction*>& actions) {
    QStringList letters;
    for (const QAction* a : actions) {
      if (a->isSeparator()) continue;
      const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
      letters << (mnemonic.isEmpty() ? QStringLiteral("?")
                                     : QString(QChar(mnemonic[0].key())).toUpper());
    }
    return letters;
  };
  EXPECT_EQ(lettersOf(f.menuBar()->actions()), (QStringList{"И", "Л", "Е", "С"}));
  for (const Mnemonic& m :
       {Mnemonic{f.nGame, {"С", "Т", "В"}}, Mnemonic{f.nHavy, {"У", "Д"}},
        Mnemonic{f.nLevel, {"С", "Р", "Л"}}, Mnemonic{f.nAutoInsert, {"С", "П"}},
        Mnemonic{f.nServise, {"Р", "З", "В", "Я"}}, Mnemonic{f.nLanguage, {"Р", "E"}},
        Mnemonic{f.nHelp, {"О", "П"}}}) {
    EXPECT_EQ(lettersOf(m.menu->actions()), m.letters) << m.menu->objectName().toStdString();
  }

  EXPECT_EQ(f.nStart->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_N)}));
  EXPECT_EQ(f.nQuit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(f.nEnd->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2));

  // Alt and the letter open the menu; its item's letter runs the item.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::sendKeyEvent(QTest::Click, &f, Qt::Key(u'И'), QStringLiteral("и"), Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&f] { return QApplication::activePopupWidget() == f.nGame; }))
      << "Alt and the letter open the game menu";
  QTest::sendKeyEvent(QTest::Click, f.nGame, Qt::Key(u'С'), QStringLiteral("с"), Qt::NoModifier);
  EXPECT_TRUE(f.Game().Running()) << "«Старт» by its letter";
  QTest::keyClick(&f, Qt::Key_F2);
  QTest::keyClick(&f, Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(f.Game().Running()) << "F2 and Ctrl+F2 end nothing";
  QTest::keyClick(&f, Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(f.Game().Running());
  QTest::keyClick(&f, Qt::Key_F2);
  EXPECT_TRUE(f.Game().Running()) << "F2 starts";
}

TEST_F(MainWindowTest, SizingFollowsTheFieldsSize) {
  TForm1& f = Open();
  EXPECT_EQ(f.dgField->DefaultColWidth(), 32);
  EXPECT_EQ(f.FImageOffset, 0);
  EXPECT_EQ(f.tbHavy->x(), 352);
  struct Case {
    int fieldSide;
    int cell;
    int offset;
    int resized;
  };
  for (const Case& c : {Case{405, 40, 4, 404}, Case{294, 29, -1, 294}, Case{324, 32, 0, 324}}) {
    f.dgField->resize(c.fieldSide, c.fieldSide);
    f.dgAnons->resize(c.cell * 3, c.cell);
    f.SizeControls();
    EXPECT_EQ(f.dgField->DefaultColWidth(), c.cell) << c.fieldSide;
    EXPECT_EQ(f.dgField->DefaultRowHeight(), c.cell) << c.fieldSide;
    EXPECT_EQ(f.FImageOffset, c.offset) << c.fieldSide;
    EXPECT_EQ(f.dgField->width(), c.resized) << c.fieldSide;
    EXPECT_EQ(f.dgAnons->DefaultColWidth(), c.cell) << c.fieldSide;
  }
}

TEST_F(MainWindowTest, StartAndStopSetTheControls) {
  TForm1& f = Open();
  QTest::mouseClick(f.btStartStop, Qt::LeftButton);
  EXPECT_EQ(f.btStartStop->text(), "Стоп");
  EXPECT_EQ(f.btStartStop->toolTip(), "Закончить игpy");  // Latin p and y
  EXPECT_FALSE(f.nStart->isEnabled());
  EXPECT_TRUE(f.nEnd->isEnabled());
  EXPECT_FALSE(f.nLevel->menuAction()->isEnabled());
  EXPECT_FALSE(f.nAutoInsert->menuAction()->isEnabled());
  EXPECT_FALSE(f.tbHavy->isEnabled());
  EXPECT_TRUE(f.dgField->isEnabled());
  EXPECT_TRUE(f.sbInsert->isEnabled());
  EXPECT_EQ(f.sbInsert->toolTip(), "Добавить фигуру");
  EXPECT_TRUE(f.imBalls->isVisible());
  EXPECT_EQ(f.lbScore->text(), "0");
  EXPECT_EQ(f.lbTime->text(), "0");
  EXPECT_TRUE(f.Timer.isActive());
  int pieces = 0;
  for (const auto& column : Rules().FBoard())
    for (CellCode c : column) pieces += IsPiece(c) ? 1 : 0;
  EXPECT_GE(pieces, 5);
  EXPECT_LE(pieces, 12);
  EXPECT_EQ(player.played.first(), "Origin");

  player.played.clear();
  QTest::mouseClick(f.btStartStop, Qt::LeftButton);
  EXPECT_EQ(f.btStartStop->text(), "Старт");
  EXPECT_EQ(f.btStartStop->toolTip(), "Hачать новyю игpy");  // Latin H, y, p, y
  EXPECT_TRUE(f.nStart->isEnabled());
  EXPECT_FALSE(f.nEnd->isEnabled());
  EXPECT_TRUE(f.nLevel->menuAction()->isEnabled());
  EXPECT_TRUE(f.tbHavy->isEnabled());
  EXPECT_FALSE(f.dgField->isEnabled());
  EXPECT_FALSE(f.sbInsert->isEnabled());
  EXPECT_TRUE(f.sbInsert->toolTip().isEmpty());
  EXPECT_TRUE(f.lbEnd->isVisible());
  EXPECT_FALSE(f.imBalls->isVisible());
  EXPECT_FALSE(f.Timer.isActive());
  EXPECT_EQ(player.played, QStringList{"Fin"}) << "a score of 0 never beats an empty fifth place";
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("Scores.dat"))) << "the first start loads the table";
}

TEST_F(MainWindowTest, MenuAndToolbarMirrorEachOther) {
  TForm1& f = Open();
  EXPECT_EQ(f.Game().Modes().AIMode(), 2);
  EXPECT_TRUE(f.nRandom->isChecked());
  EXPECT_TRUE(f.tbRandom->isChecked());
  EXPECT_TRUE(f.nMiddle->font().bold());
  EXPECT_TRUE(f.tbMiddle->isChecked());

  QToolButton* randomButton = nullptr;
  for (auto* button : f.tbHavy->findChildren<QToolButton*>())
    if (button->defaultAction() == f.tbRandom) randomButton = button;
  ASSERT_NE(randomButton, nullptr);
  EXPECT_EQ(randomButton->toolTip(), "Случайное добавление");
  QTest::mouseClick(randomButton, Qt::LeftButton);  // the toolbar button
  EXPECT_EQ(f.Game().Modes().AIMode(), -1);
  EXPECT_FALSE(f.nRandom->isChecked());
  EXPECT_FALSE(f.nLevel->menuAction()->isEnabled());
  EXPECT_FALSE(f.tbLow->isEnabled());
  f.nRandom->trigger();  // the menu item
  EXPECT_EQ(f.Game().Modes().AIMode(), 2);
  EXPECT_TRUE(f.tbRandom->isChecked());
  EXPECT_TRUE(f.tbHigh->isEnabled());

  f.nOnChange->trigger();
  EXPECT_EQ(f.Game().Modes().AIMode(), 8);
  EXPECT_TRUE(f.tbOnChange->isChecked());
  f.tbHigh->trigger();
  EXPECT_EQ(f.Game().Modes().AIMode(), 9);
  EXPECT_TRUE(f.nHigh->font().bold());
  EXPECT_FALSE(f.nMiddle->font().bold());
  // The level items are radio items as well, so that a screen reader reads them as checked.
  EXPECT_TRUE(f.nHigh->isChecked());
  EXPECT_FALSE(f.nMiddle->isChecked());
  f.nLow->trigger();
  EXPECT_EQ(f.Game().Modes().AIMode(), 7);
  EXPECT_TRUE(f.tbLow->isChecked());
  EXPECT_FALSE(f.tbHigh->isChecked());
  EXPECT_EQ(f.Game().Modes().IntervalBase(), 130);
  EXPECT_TRUE(f.nLow->isChecked());
  EXPECT_FALSE(f.nHigh->isChecked());
  EXPECT_TRUE(f.nLow->isCheckable() && f.nLow->actionGroup() && f.nLow->actionGroup()->isExclusive());
}

TEST_F(MainWindowTest, ShortGameByClicksAndTicks) {
  TForm1& f = Open();
  f.tbRandom->trigger();  // no automatic insertions
  StartOnEmptyBoard();
  for (int c = 2; c <= 5; ++c) Rules().SetCell({c, 3}, cell::DarkRook);
  Rules().SetCell({6, 5}, cell::DarkRook);

  Press(6, 5);  // select
  EXPECT_EQ(player.played.last(), "Take");
  EXPECT_TRUE(f.dgField->hasFocus());
  Press(7, 6);  // a rook cannot go diagonally
  EXPECT_EQ(player.played.last(), "Bloomer");
  EXPECT_FALSE(Rules().FSelected());

  Press(6, 5, Qt::RightButton);  // any button selects
  player.played.clear();
  Press(6, 3);  // completes the row
  EXPECT_EQ(player.played, (QStringList{"Move", "Blast"}));
  EXPECT_EQ(f.lbScore->text(), "5");
  for (int c = 2; c <= 6; ++c) EXPECT_EQ(Rules().FBoard()[c][3], 4);
  for (CellCode frame : {3, 2, 1, 0}) {
    f.Game().Tick();
    EXPECT_EQ(Rules().FBoard()[4][3], frame);
  }
  EXPECT_TRUE(Rules().FBlastCells().none());
  EXPECT_EQ(f.dgField->Col(), 6);
  EXPECT_EQ(f.dgField->Row(), 3);
}

TEST_F(MainWindowTest, TheRealClockTicksAndTheFirstInsertionComesAtTick50) {
  TForm1& f = Open();
  StartOnEmptyBoard();
  // The first tick of the real clock, then the rest by hand.
  ASSERT_TRUE(QTest::qWaitFor([&f] { return f.Game().TickCount() + f.Game().Seconds() * 20 > 0; }))
      << "the 50 ms clock runs";
  f.Timer.stop();
  while (f.Game().Countdown() > 1) f.Game().Tick();
  EXPECT_EQ(Rules().FreeCellCount(), 100);
  f.Game().Tick();
  EXPECT_EQ(Rules().FreeCellCount(), 99);
  EXPECT_EQ(player.played.last(), "Insert");
}

TEST_F(MainWindowTest, ClockStopsWhileMinimisedAndAroundModalWindows) {
  TForm1& f = Open();
  StartOnEmptyBoard();
  ASSERT_TRUE(f.Timer.isActive());
  f.setWindowState(Qt::WindowMinimized);
  EXPECT_FALSE(f.Timer.isActive());
  f.setWindowState(Qt::WindowNoState);
  EXPECT_TRUE(f.Timer.isActive());

  bool stoppedInside = false;
  OnNextModal([&](QWidget* w) {
    stoppedInside = !f.Timer.isActive();
    EXPECT_EQ(w, f.fmSnds.get());
  });
  f.nSounds->trigger();
  EXPECT_TRUE(stoppedInside);
  EXPECT_TRUE(f.Timer.isActive());
}

// The windows besides the main one are made when they are first shown, and kept: a run that
// never opens them never pays for them, and what they show comes from the settings whenever
// they are made.
TEST_F(MainWindowTest, TheOtherWindowsAreMadeAtTheirFirstShowing) {
  TForm1& f = Open();
  auto made = [&f] {
    return std::vector<bool>{f.AboutBox.IfMade() != nullptr,     f.SureDlg.IfMade() != nullptr,
                             f.fmScores.IfMade() != nullptr,     f.fmSnds.IfMade() != nullptr,
                             f.fmPiecesView.IfMade() != nullptr, f.HelpViewer.IfMade() != nullptr};
  };
  EXPECT_EQ(made(), std::vector<bool>(6, false));
  // A change of language and of the switches before the sound window exists.
  struct BackToRussian {
    ~BackToRussian() { i18n::UseLanguage(i18n::kRussian); }
  } backToRussian;
  f.nEnglish->trigger();
  f.Settings().SetSounds(kAllEvents & ~(1u << static_cast<int>(SoundEvent::Blast)));
  QWidget* shown = nullptr;
  OnNextModal([&](QWidget* w) {
    shown = w;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Sounds"));
    EXPECT_FALSE(f.fmSnds->cbBlast->isChecked());
    EXPECT_TRUE(f.fmSnds->cbStep->isChecked());
  });
  f.nSounds->trigger();
  EXPECT_EQ(shown, f.fmSnds.IfMade());
  EXPECT_EQ(made(), std::vector<bool>({false, false, false, true, false, false}));

  // The same window again, over the set as it stands now.
  f.Settings().SetSounds(0);
  OnNextModal([&](QWidget* w) {
    EXPECT_EQ(w, shown);
    EXPECT_FALSE(f.fmSnds->cbStep->isChecked());
  });
  f.nSounds->trigger();

  OnNextModal([&](QWidget* w) { EXPECT_EQ(w, f.fmPiecesView.IfMade()); });
  f.nPiecesView->trigger();
  OnNextModal([&](QWidget* w) { EXPECT_EQ(w, f.AboutBox.IfMade()); });
  f.nAbout->trigger();
  EXPECT_EQ(made(), std::vector<bool>({true, false, false, true, true, false}));
}

// The help window is read beside a running game; any other window of the program stops the clock
// while it is the active one.
TEST_F(MainWindowTest, ClockRunsOnWhileTheHelpWindowIsActive) {
  TForm1& f = Open();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  StartOnEmptyBoard();
  f.nGameHelp->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.HelpViewer.get()));
  EXPECT_TRUE(f.Timer.isActive());

  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(f.Timer.isActive()) << "another window of the program";
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_TRUE(f.Timer.isActive());
}

// F1 in a window of the menu opens the help beside it, and the help takes presses while that
// window stays open; Esc closes the help.
TEST_F(MainWindowTest, HelpOpenedFromAnyWindowIsUsableWhileThatWindowIsOpen) {
  TForm1& f = Open();
  const std::pair<QAction*, int> openers[] = {
      {f.nAbout, 7}, {f.nSounds, 4}, {f.nScores, 3}, {f.nPiecesView, 5}};
  for (const auto& [opener, context] : openers) {
    QUrl topic;
    QUrl afterClick;
    bool closedByEsc = false;
    testing::AnswerNextModal([&](QWidget* modal) {
      QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_F1);
      topic = f.HelpViewer->Source();
      // Through the window system, which drops a press on a blocked window.
      auto* contents = f.HelpViewer->findChild<QPushButton*>(QStringLiteral("btContents"));
      QTest::mouseClick(f.HelpViewer->windowHandle(), Qt::LeftButton, {},
                        contents->mapTo(f.HelpViewer.get(), contents->rect().center()));
      afterClick = f.HelpViewer->Source();
      QTest::keyClick(f.HelpViewer.get(), Qt::Key_Escape);
      closedByEsc = !f.HelpViewer->isVisible();
      f.HelpViewer->close();
    });
    opener->trigger();
    const std::string name = opener->objectName().toStdString();
    EXPECT_EQ(topic, f.HelpViewer->TopicUrl(context)) << name;
    EXPECT_EQ(afterClick, f.HelpViewer->ContentsUrl()) << name;
    EXPECT_TRUE(closedByEsc) << name;
  }
}

// The question before clearing blocks the score window it is asked from.
TEST_F(MainWindowTest, TheClearQuestionBlocksTheScoreWindow) {
  TForm1& f = Open();
  bool scoresClosedMeanwhile = true;
  testing::AnswerModal(f.fmScores.get(), [&] {
    testing::AnswerModal(f.SureDlg.get(), [&] {
      QTest::mouseClick(f.fmScores->windowHandle(), Qt::LeftButton, {},
                        f.fmScores->btOK->geometry().center());
      scoresClosedMeanwhile = !f.fmScores->isVisible();
      f.SureDlg->reject();
    }, /*mustBeActive=*/false);  // offscreen, the main window stays active under the question
    f.fmScores->btClear->click();
  });
  f.nScores->trigger();
  EXPECT_FALSE(scoresClosedMeanwhile);
}

// An insertion repaints the cells it changes and nothing beneath them: not the Add button under
// the announce strip, not the window.
TEST_F(MainWindowTest, AnInsertionRepaintsOnlyTheFieldAndTheStrip) {
  TForm1& f = Open();
  // The start's own repaints come first: the window paints every widget it has to in one go, so
  // once the field has painted, nothing of the start is left to paint.
  PaintCounter started;
  f.dgField->installEventFilter(&started);
  StartOnEmptyBoard();
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.paints > 0; }));
  f.dgField->removeEventFilter(&started);
  PaintCounter strip, field, beneath;
  f.dgAnons->installEventFilter(&strip);
  f.dgField->installEventFilter(&field);
  for (QWidget* w :
       {static_cast<QWidget*>(&f), f.centralWidget(), static_cast<QWidget*>(f.sbInsert)})
    w->installEventFilter(&beneath);
  Rules().InsertPiece();
  ASSERT_TRUE(QTest::qWaitFor([&] { return strip.paints > 0 && field.paints > 0; }));
  EXPECT_EQ(strip.paints, 1);
  EXPECT_EQ(field.paints, 1);
  EXPECT_EQ(beneath.paints, 0);
}

TEST_F(MainWindowTest, PressOnTheAnnounceStripActsAsAdd) {
  TForm1& f = Open();
  f.tbRandom->trigger();
  QTest::mouseClick(f.centralWidget(), Qt::LeftButton, {}, QPoint(380, 170));
  EXPECT_TRUE(player.played.isEmpty()) << "between games it does nothing";
  StartOnEmptyBoard();
  const QPoint onStrip = f.dgAnons->geometry().center();
  QWidget* target = f.centralWidget()->childAt(onStrip);
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(f.centralWidget(), onStrip));
  EXPECT_EQ(player.played, QStringList{"Insert"});
  EXPECT_EQ(Rules().FreeCellCount(), 99);
}

// Around its pieces the announce strip shows the Add button beneath as it looks now: plain,
// lit under the mouse, with the focus; a change of the button's look repaints the strip.
TEST_F(MainWindowTest, AnnounceStripShowsTheAddButtonsCurrentLook) {
  TForm1& f = OpenActive();
  StartOnEmptyBoard();
  Rules().SetAnnounce({});  // empty slots: only the ground shows
  const QRect strip = f.dgAnons->geometry();
  // A point of the first slot and one of the button just left of the strip, on the same line.
  const QPoint onStrip = strip.topLeft() + QPoint(16, 16);
  const QPoint onButton(f.sbInsert->x() + 6, onStrip.y());
  const auto colours = [&] {
    const QImage image = f.centralWidget()->grab().toImage();
    return std::pair{image.pixelColor(onStrip), image.pixelColor(onButton)};
  };
  PaintCounter stripPaints;
  f.dgAnons->installEventFilter(&stripPaints);

  const auto [plainStrip, plainButton] = colours();
  EXPECT_EQ(plainStrip, plainButton);

  QTest::mouseMove(f.centralWidget(), strip.center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.sbInsert->underMouse(); }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return stripPaints.paints > 0; }));
  const auto [litStrip, litButton] = colours();
  EXPECT_NE(litButton, plainButton) << "the button is lit under the mouse";
  EXPECT_EQ(litStrip, litButton);

  QTest::mouseMove(f.centralWidget(), QPoint(5, 5));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.sbInsert->underMouse(); }));
  stripPaints.paints = 0;
  f.sbInsert->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return stripPaints.paints > 0; }));
  const auto [focusStrip, focusButton] = colours();
  EXPECT_EQ(focusStrip, focusButton);
}

TEST_F(MainWindowTest, DrawsCheckerboardAndPiecesInTheChosenStyle) {
  TForm1& f = Open();
  Rules().SetCell({1, 0}, cell::DarkQueen);
  const QImage image = f.dgField->grab().toImage();
  const QPoint frame(2, 2);
  EXPECT_EQ(QColor(image.pixel(frame + QPoint(1, 1))), QColor(192, 192, 192)) << "(0,0) light";
  EXPECT_EQ(QColor(image.pixel(frame + QPoint(1, 33))), QColor(128, 128, 128)) << "(0,1) dark";
  EXPECT_EQ(QColor(image.pixel(frame + QPoint(9 * 32 + 1, 9 * 32 + 1))), QColor(192, 192, 192));
  // The piece covers the middle of its cell.
  EXPECT_NE(QColor(image.pixel(frame + QPoint(32 + 16, 16))), QColor(128, 128, 128));
}

// The field's sunken edge stands out from the window and from the grey cells, between games
// (the field disabled) and during one: dark along the top and the left, light along the bottom
// and the right.
TEST_F(MainWindowTest, TheFieldHasAVisibleSunkenEdge) {
  TForm1& f = Open();
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "during a game" : "between games");
    if (running) StartOnEmptyBoard();
    const QImage client = f.centralWidget()->grab().toImage();
    const QRect field = f.dgField->geometry();
    auto gray = [&client](int x, int y) { return qGray(client.pixel(x, y)); };
    const int window = gray(field.left() - 4, field.center().y());
    const int lightCell = gray(field.left() + 3, field.top() + 3);
    const int darkCell = gray(field.left() + 3, field.top() + 35);
    ASSERT_EQ(lightCell, 192);
    ASSERT_EQ(darkCell, 128);

    for (const int along : {field.top() + 40, field.center().y(), field.bottom() - 40}) {
      EXPECT_LE(gray(field.left(), along), window - 64) << "outer left, y " << along;
      EXPECT_LE(gray(field.left() + 1, along), darkCell - 32) << "inner left, y " << along;
      EXPECT_GE(gray(field.right(), along), window) << "outer right, y " << along;
      EXPECT_GE(gray(field.right() - 1, along), lightCell + 24) << "inner right, y " << along;
    }
    for (const int along : {field.left() + 40, field.center().x(), field.right() - 40}) {
      EXPECT_LE(gray(along, field.top()), window - 64) << "outer top, x " << along;
      EXPECT_LE(gray(along, field.top() + 1), darkCell - 32) << "inner top, x " << along;
      EXPECT_GE(gray(along, field.bottom()), window) << "outer bottom, x " << along;
      EXPECT_GE(gray(along, field.bottom() - 1), lightCell + 24) << "inner bottom, x " << along;
    }
  }
}

TEST_F(MainWindowTest, QuittingDuringAGameSavesSettingsQuietly) {
  TForm1& f = Open();
  f.nOnChange->trigger();
  StartOnEmptyBoard();
  f.nQuit->trigger();
  EXPECT_TRUE(player.played.isEmpty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  settings->sync();
  EXPECT_EQ(settings->value("AIMode").toInt(), 8);
}

TEST_F(MainWindowTest, AResultThatEntersOpensTheScoreEntry) {
  TForm1& f = Open();
  f.tbRandom->trigger();
  StartOnEmptyBoard();
  Rules().AddScore(25);
  bool entryMode = false;
  OnNextModal([&](QWidget* w) {
    EXPECT_EQ(w, f.fmScores.get());
    entryMode = f.fmScores->EntryMode();
  });
  QTest::mouseClick(f.btStartStop, Qt::LeftButton);
  EXPECT_TRUE(entryMode);
  EXPECT_EQ(player.played.first(), "Yeah");
}

// The arrival that fills the board ends the game from the event loop: the score window's own
// event loop never runs while the insertion that asked for it is half way.
TEST_F(MainWindowTest, AnArrivalThatFillsTheBoardOpensTheEntryOnceTheInsertionHasReturned) {
  TForm1& f = Open();
  f.tbRandom->trigger();
  StartOnEmptyBoard();
  Rules().AddScore(25);
  for (int c = 0; c < kBoardSize; ++c)
    for (int r = 0; r < kBoardSize; ++r)
      Rules().SetCell({c, r}, static_cast<CellCode>(cell::FirstPiece + (c + 3 * r) % 8));
  Rules().SetCell({3, 3}, cell::Empty);
  bool entryOpened = false;
  OnNextModal([&](QWidget* w) {
    entryOpened = w == f.fmScores.get() && f.fmScores->EntryMode();
    EXPECT_FALSE(f.Game().Running());
  });
  f.sbInsert->click();
  EXPECT_FALSE(entryOpened) << "the window opened inside the insertion";
  EXPECT_TRUE(f.Game().StopPending());
  EXPECT_TRUE(QTest::qWaitFor([&] { return entryOpened; }));
  EXPECT_EQ(player.played.last(), "Yeah");
}

TEST_F(MainWindowTest, AScoreFileThatCannotBeCreatedIsToldOnceAndTheGamePlays) {
  // The file is missing, and another copy of the game holds the lock its creation needs.
  QLockFile otherCopy(dir.filePath("Scores.dat.lock"));
  ASSERT_TRUE(otherCopy.tryLock(0));
  TForm1& f = Open();
  QTest::mouseClick(f.btStartStop, Qt::LeftButton);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains(dir.filePath("Scores.dat") + QStringLiteral(":")))
      << "names the score file, not the lock alone: " << errors[0].toStdString();
  EXPECT_TRUE(f.Game().Running());
}

TEST_F(MainWindowTest, AFolderInPlaceOfTheScoreFileIsToldOnceAndTheGamePlays) {
  QDir(dir.path()).mkdir("Scores.dat");
  TForm1& f = Open();
  f.tbRandom->trigger();
  StartOnEmptyBoard();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("Scores.dat")) << errors[0].toStdString();
  EXPECT_TRUE(f.Game().Running());

  // The result enters the table kept in memory, and the next start says nothing more.
  Rules().AddScore(25);
  OnNextModal([&](QWidget*) {
    f.fmScores->sgScores->InplaceEditor()->setText(QStringLiteral("Ok"));
    f.fmScores->btOK->click();
  });
  QTest::mouseClick(f.btStartStop, Qt::LeftButton);
  EXPECT_EQ(f.Scores().Record(0, 1),
            "Ok\xB0"
            "25\xB0"
            "0");
  QTest::mouseClick(f.btStartStop, Qt::LeftButton);
  EXPECT_TRUE(f.Game().Running());
  EXPECT_EQ(errors.size(), 1);
  EXPECT_TRUE(QFileInfo(dir.filePath("Scores.dat")).isDir());
}

}  // namespace
}  // namespace tav
