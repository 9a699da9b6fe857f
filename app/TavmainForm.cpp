#include "TavmainForm.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include "GameControl.h"
#include "Speaker.h"
#include "UiKit.h"
#include "bgrids.h"

using tav::ui::SetHelpContext;

namespace {

constexpr int kClientWidth = 497;
constexpr int kClientHeight = 332;
constexpr int kWindowIconMaxSize = 64;
const QColor kAqua(0, 255, 255);
const QColor kRed(255, 0, 0);

QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry, const QString& hint) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setGeometry(geometry);
  panel->setFrameStyle(QFrame::Box | QFrame::Plain);
  panel->setLineWidth(1);
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, kAqua);
  panel->setPalette(pal);
  panel->setToolTip(hint);
  return panel;
}

QLabel* MakeRedLabel(QWidget* parent, const char* name, const QRect& geometry, const QFont& font,
                     Qt::Alignment alignment, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  label->setFont(font);
  label->setAlignment(alignment);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, kRed);
  label->setPalette(pal);
  return label;
}

QFrame* MakeBevel(QWidget* parent, const char* name, const QRect& geometry) {
  auto* bevel = new QFrame(parent);
  bevel->setObjectName(QLatin1String(name));
  bevel->setGeometry(geometry);
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  return bevel;
}

}  // namespace

void TForm1Controls::Setup(QMainWindow* window) {
  SetupWindow(window);
  auto* client = new QWidget(window);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(kClientWidth, kClientHeight);
  window->setCentralWidget(client);
  SetupControls(window, client);
  SetupMenus(window);
  window->setFixedSize(window->sizeHint());

  Timer.setObjectName(QStringLiteral("Timer"));
  Timer.setInterval(tav::kTickMilliseconds);
  Timer.setTimerType(Qt::PreciseTimer);
}

void TForm1Controls::SetupWindow(QMainWindow* window) {
  window->setObjectName(QStringLiteral("Form1"));
  window->setWindowTitle(tav::ui::kAppTitle);
  // The small ready-drawn sizes, for the title bar and the task bar: the scalable icon would bring
  // in the SVG renderer at start-up, and menus and launchers take the large sizes from the icon
  // theme that the installation fills.
  QIcon icon;
  for (const int size : tav::assets::kIconSizes)
    if (size <= kWindowIconMaxSize)
      icon.addPixmap(tav::ui::LoadPicture(tav::assets::IconPng(size)));
  window->setWindowIcon(icon);
  window->setFont(tav::ui::SansFont(11));
  SetHelpContext(window, 1);
  window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void TForm1Controls::SetupControls(QMainWindow* window, QWidget* client) {
  dgField = new TBDrawGrid(client);
  dgField->setObjectName(QStringLiteral("dgField"));
  dgField->setGeometry(8, 0, 324, 324);
  dgField->SetBorder(TBCustomGrid::Border::Sunken2px);
  dgField->SetColCount(10);
  dgField->SetRowCount(10);
  dgField->SetDefaultColWidth(32);
  dgField->SetDefaultRowHeight(32);
  dgField->SetTag(1);
  dgField->SetTabStop(true);
  dgField->SetKeyMoves(true);
  // A move to another row reads the one cell, not the whole row.
  dgField->SetReadAsTable(false);
  dgField->setAccessibleName(tr("Игровое поле"));
  dgField->setEnabled(false);
  SetHelpContext(dgField, 1);

  SetupToolbar(client);

  Panel1 = MakePanel(client, "Panel1", {364, 40, 109, 25}, tr("Время игры"));
  lbTime = MakeRedLabel(Panel1, "lbTime", {4, 0, 97, 25}, tav::ui::SansFont(16, true),
                        Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
  lbTime->setToolTip(Panel1->toolTip());
  tav::ui::ShowNumber(lbTime, tr(tav::ui::kTimeCaption), 0);

  Bevel2 = MakeBevel(client, "Bevel2", {352, 72, 137, 129});

  btStartStop = new QPushButton(tr(tav::ui::kStartCaption), client);
  btStartStop->setObjectName(QStringLiteral("btStartStop"));
  btStartStop->setGeometry(384, 80, 75, 25);
  btStartStop->setToolTip(tr(tav::ui::kStartHint));
  SetHelpContext(btStartStop, 1);

  sbInsert = new QToolButton(client);
  sbInsert->setObjectName(QStringLiteral("sbInsert"));
  sbInsert->setGeometry(360, 112, 121, 81);
  sbInsert->setAutoRaise(true);
  //: The Add button's text, hidden beneath the announced pieces.
  sbInsert->setText(tr("Add"));
  sbInsert->setIcon(tav::ui::PictureIcon(tav::assets::kAddArrow));
  sbInsert->setIconSize(QSize(100, 30));
  sbInsert->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // Reached by Tab; a press with the mouse leaves the focus where it was.
  sbInsert->setFocusPolicy(Qt::TabFocus);
  sbInsert->setAccessibleName(tr(tav::ui::kInsertHint));
  sbInsert->setEnabled(false);
  acInsertKeys = new QAction(sbInsert->accessibleName(), window);
  acInsertKeys->setObjectName(QStringLiteral("acInsertKeys"));
  acInsertKeys->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Insert)});
  window->addAction(acInsertKeys);
  acSummary = new QAction(tr("Сводка"), window);
  acSummary->setObjectName(QStringLiteral("acSummary"));
  acSummary->setShortcut(QKeySequence(Qt::Key_F3));
  window->addAction(acSummary);
  speaker = new tav::ui::TSpeaker(client);
  speaker->setObjectName(QStringLiteral("speaker"));

  // The strip lies over the Add button's text; being disabled it lets presses through to it.
  dgAnons = new TBDrawGrid(client);
  dgAnons->setObjectName(QStringLiteral("dgAnons"));
  dgAnons->setGeometry(372, 156, 96, 32);
  dgAnons->SetBorder(TBCustomGrid::Border::None);
  dgAnons->SetColCount(3);
  dgAnons->SetRowCount(1);
  dgAnons->SetDefaultColWidth(32);
  dgAnons->SetDefaultRowHeight(32);
  dgAnons->SetColor(window->palette().color(QPalette::Button));
  dgAnons->SetDefaultDrawing(false);
  // Its draw handler fills every cell, and the cells fill the strip: nothing beneath needs
  // repainting when an announced piece changes.
  dgAnons->setAttribute(Qt::WA_OpaquePaintEvent);
  dgAnons->SetOptions(0);
  dgAnons->SetTabStop(false);
  dgAnons->SetTag(70);
  dgAnons->setAccessibleName(tr("Следующие фигуры"));
  dgAnons->setEnabled(false);

  Bevel1 = MakeBevel(client, "Bevel1", {352, 208, 137, 81});
  imBalls = new QLabel(client);
  imBalls->setObjectName(QStringLiteral("imBalls"));
  imBalls->setGeometry(356, 212, 129, 73);
  imBalls->setPixmap(tav::ui::PictureIcon(tav::assets::kBalls).pixmap(imBalls->size()));
  imBalls->setScaledContents(true);
  lbEnd = MakeRedLabel(client, "lbEnd", {360, 222, 121, 57}, tav::ui::SansFont(16, true),
                       Qt::AlignCenter, tr("ИГРА ЗАКОНЧЕНА"));
  lbEnd->setWordWrap(true);
  lbEnd->hide();

  Panel2 = MakePanel(client, "Panel2", {364, 296, 109, 28}, tr(tav::ui::kScoreCaption));
  lbScore = MakeRedLabel(Panel2, "lbScore", {0, 0, 105, 28}, tav::ui::MonoFont(27, true),
                         Qt::AlignRight | Qt::AlignBottom, QStringLiteral("0"));
  lbScore->setToolTip(Panel2->toolTip());
  tav::ui::ShowNumber(lbScore, tr(tav::ui::kScoreCaption), 0);

  QWidget::setTabOrder(btStartStop, dgField);
  QWidget::setTabOrder(dgField, sbInsert);
  // The first in the tab order has the focus when the window opens.
  btStartStop->setFocus();
}

// A framed row of flat buttons: the bar never overflows, so it needs nothing of a QToolBar.
void TForm1Controls::SetupToolbar(QWidget* client) {
  tbHavy = new QFrame(client);
  tbHavy->setObjectName(QStringLiteral("tbHavy"));
  tbHavy->setFrameStyle(QFrame::Box | QFrame::Plain);
  tbHavy->setForegroundRole(QPalette::Mid);  // the frame's colour
  SetHelpContext(tbHavy, 2);
  auto* row = new QHBoxLayout(tbHavy);
  row->setContentsMargins(2, 1, 1, 1);  // a small indent before the first button
  row->setSpacing(0);

  auto addButton = [this, row](const char* name, int picture, const QString& hint) {
    QIcon icon(ilBtns.Pixmap(picture, 1.0));
    icon.addPixmap(ilBtns.Pixmap(picture, 2.0));
    auto* a = new QAction(icon, hint, tbHavy);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(true);
    a->setToolTip(hint);
    SetHelpContext(a, 2);
    auto* button = new QToolButton(tbHavy);
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    button->setFocusPolicy(Qt::NoFocus);
    button->setDefaultAction(a);
    row->addWidget(button);
    return a;
  };
  tbRandom = addButton("tbRandom", 0, tr("Случайное добавление"));
  tbOnChange = addButton("tbOnChange", 1, tr("Добавление по смене фигуры"));
  auto* separator = new QFrame(tbHavy);
  separator->setFrameStyle(QFrame::VLine | QFrame::Sunken);
  separator->setFixedWidth(6);
  row->addWidget(separator);
  tbLow = addButton("tbLow", 2, tr("Слабый уровень"));
  tbMiddle = addButton("tbMiddle", 3, tr("Средний уровень"));
  tbHigh = addButton("tbHigh", 4, tr("Сильный уровень"));
  auto* levels = new QActionGroup(tbHavy);
  levels->setExclusive(true);
  for (QAction* a : {tbLow, tbMiddle, tbHigh}) levels->addAction(a);

  tbHavy->setGeometry(352, 0, 133, 28);
}

void TForm1Controls::SetupMenus(QMainWindow* window) {
  auto item = [](QMenu* menu, const char* name, const QString& caption, int context) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    SetHelpContext(a, context);
    return a;
  };
  auto menu = [](QMenu* m, const char* name, int context) {
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    SetHelpContext(m, context);
    SetHelpContext(m->menuAction(), context);
    return m;
  };
  QMenuBar* bar = window->menuBar();

  nGame = menu(bar->addMenu(tr("&Игра")), "nGame", 1);
  nStart = item(nGame, "nStart", tr("&Старт"), 1);
  nEnd = item(nGame, "nEnd", tr("С&топ"), 1);
  nEnd->setEnabled(false);
  nStart->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_N)});
  // Stopping ends the game for good: two modifiers, so that no stray key does it.
  nEnd->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2));
  nLine = nGame->addSeparator();
  nLine->setObjectName(QStringLiteral("nLine"));
  nQuit = item(nGame, "nQuit", tr("&Выход"), 1);
  nQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  nHavy = menu(bar->addMenu(tr("С&ложность")), "nHavy", 2);
  nLevel = menu(nHavy->addMenu(tr("&Уровень")), "nLevel", 2);
  nLow = item(nLevel, "nLow", tr("&Слабый"), 2);
  nMiddle = item(nLevel, "nMiddle", tr("С&редний"), 2);
  nHigh = item(nLevel, "nHigh", tr("Си&льный"), 2);
  nLow->setStatusTip(tr("Слабый уровень"));
  nMiddle->setStatusTip(tr("Средний уровень"));
  nHigh->setStatusTip(tr("Сильный уровень"));
  // Radio items: the chosen level is marked and read as checked.
  auto* levelItems = new QActionGroup(nLevel);
  levelItems->setExclusive(true);
  for (QAction* a : {nLow, nMiddle, nHigh}) {
    a->setCheckable(true);
    levelItems->addAction(a);
  }
  nAutoInsert = menu(nHavy->addMenu(tr("&Добавка")), "nAutoInsert", 2);
  nRandom = item(nAutoInsert, "nRandom", tr("&Случайно"), 2);
  nOnChange = item(nAutoInsert, "nOnChange", tr("&По смене фигуры"), 2);
  nRandom->setStatusTip(tr("Случайное добавление"));
  nOnChange->setStatusTip(tr("Добавление по смене фигуры"));
  nRandom->setCheckable(true);
  nOnChange->setCheckable(true);

  nServise = menu(bar->addMenu(tr("С&ервис")), "nServise", 1);
  nScores = item(nServise, "nScores", tr("&Рекорды..."), 3);
  nSounds = item(nServise, "nSounds", tr("&Звуки..."), 4);
  nPiecesView = item(nServise, "nPiecesView", tr("&Вид фигур..."), 5);

  nHelp = menu(bar->addMenu(tr("&Справка")), "nHelp", 7);
  nGameHelp = item(nHelp, "nGameHelp", tr("&Об игре"), 1);
  nAbout = item(nHelp, "nAbout", tr("О &программе ..."), 7);
  // The arrow that a bar too narrow for its menus shows (a long translation) is named as well.
  if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button")))
    more->setAccessibleName(tr("Другие меню"));
}
