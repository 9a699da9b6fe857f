/*
 * Builds and runs the game's main window. The constructor lays out a fixed-size client area of
 * board grid, announce strip, toolbar, panels and menus, loads the settings, places the window,
 * creates the secondary windows and shows the game state. Board clicks, buttons, menu items and
 * timer ticks go to game_, most through Guarded. game_ is given the window and works through its
 * methods that set the current cell, run the clock and show score, time and state. The clock stops
 * for the program's modal windows, when another of its windows is activated and while minimised.
 * Closing stops the timer and saves the settings.
 */
#include "Tavmain.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QToolButton>
#include <QWindowStateChangeEvent>

#include "AbBox.h"
#include "AssetPaths.h"
#include "ClipPlayer.h"
#include "Dlg.h"
#include "HelpKey.h"
#include "HelpViewer.h"
#include "ScoresBx.h"
#include "ScreenFit.h"
#include "Settings.h"
#include "Snds.h"
#include "UiKit.h"
#include "bgrids.h"
#include "pview.h"

using tav::ui::HelpContextOf;
using tav::ui::SetHelpContext;

namespace {

// The client area is fixed; every control below is placed at absolute coordinates inside it.
constexpr int kClientWidth = 497;
constexpr int kClientHeight = 332;
// Icon sizes above this are skipped.
constexpr int kWindowIconMaxSize = 64;
// The position used when the stored one lies on no screen.
constexpr int kLayoutLeft = 361;
constexpr int kLayoutTop = 127;
const QColor kAqua(0, 255, 255);
const QColor kRed(255, 0, 0);

// These texts serve as both the button captions and the Start and Stop menu items.
const QString kStart = QStringLiteral("Старт");
const QString kStop = QStringLiteral("Стоп");
const QString kHintStart = QStringLiteral("Начать игру");
// These two hints mix Latin look-alike letters into the Russian words; they are the program's own.
const QString kHintStop = QStringLiteral("Закончить игpy");
const QString kHintNewGame = QStringLiteral("Hачать новyю игpy");
const QString kHintInsert = QStringLiteral("Добавить фигуру");

// Builds an aqua, box-framed panel. Auto-fill is needed for the Window colour to be painted at
// all.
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

// Builds a label whose text is drawn in red through the palette's WindowText colour.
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

// Builds a sunken frame that only groups controls visually.
QFrame* MakeBevel(QWidget* parent, const char* name, const QRect& geometry) {
  auto* bevel = new QFrame(parent);
  bevel->setObjectName(QLatin1String(name));
  bevel->setGeometry(geometry);
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  return bevel;
}

}  // namespace

// scores_ and game_ are built from random_, and game_ gets the window while it is still under
// construction. Members are initialised in their order in the class declaration, not in the order
// of this list.
TForm1::TForm1(QSettings& settings, tav::ClipPlayer& player, const std::string& scoreFile,
               QWidget* parent)
    : QMainWindow(parent),
      settings_(settings),
      player_(player),
      scores_(random_, scoreFile),
      game_(*this, random_),
      ilPaints(tav::assets::kPaints, 32, 32),
      ilBtns(tav::assets::kButtons, 16, 16) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(tav::ui::kAppTitle);
  // The small ready-drawn sizes, for the title bar and the task bar: the scalable icon would bring
  // in the SVG renderer at start-up, and menus and launchers take the large sizes from the icon
  // theme that the installation fills.
  QIcon icon;
  for (const int size : tav::assets::kIconSizes)
    if (size <= kWindowIconMaxSize) icon.addPixmap(tav::ui::LoadPicture(tav::assets::IconPng(size)));
  setWindowIcon(icon);
  setFont(tav::ui::SansFont(11));
  // Help contexts are topic numbers that helpKey_ passes to HelpViewer->ShowTopic.
  SetHelpContext(this, 1);
  // No maximise hint is set; the window's size is fixed.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);
  BuildControls(client);
  BuildMenus();
  // Fixed after the menus are built, since the menu bar adds its height to sizeHint().
  setFixedSize(sizeHint());

  Timer.setObjectName(QStringLiteral("Timer"));
  Timer.setInterval(tav::kTickMilliseconds);
  // A precise timer keeps the game clock's period close to kTickMilliseconds.
  Timer.setTimerType(Qt::PreciseTimer);
  connect(&Timer, &QTimer::timeout, this, &TForm1::TimerTimer);

  // The order matters. Settings are loaded once the fixed size is known, since PlaceOnScreen uses
  // width(). The secondary windows are created after FSoundMask is loaded, and the state is shown
  // last, once every control exists.
  FormCreate();
  tav::ui::KeepOnScreen(this);
  CreateWindows();
  ShowGameState();
}

TForm1::~TForm1() {
  // HelpViewer is created without a parent, so it is not deleted with the window's children and
  // must be deleted here.
  delete HelpViewer;
}

void TForm1::Guarded(const std::function<void()>& operation) {
  // Every game action started from the window runs through RunGuarded with this window.
  tav::ui::RunGuarded(this, operation);
}

void TForm1::BuildControls(QWidget* client) {
  dgField = new TBDrawGrid(client);
  dgField->setObjectName(QStringLiteral("dgField"));
  // 324 = 10 cells of 32 plus a 2 px sunken border on each side.
  dgField->setGeometry(8, 0, 324, 324);
  dgField->SetBorder(TBCustomGrid::Border::Sunken2px);
  dgField->SetColCount(10);
  dgField->SetRowCount(10);
  dgField->SetDefaultColWidth(32);
  dgField->SetDefaultRowHeight(32);
  // Tag 1 tells the shared draw handler that this grid is the board; any other tag draws the
  // announce strip.
  dgField->SetTag(1);
  dgField->SetTabStop(true);
  // Enabled only when ShowGameState finds game_.FieldEnabled().
  dgField->setEnabled(false);
  SetHelpContext(dgField, 1);
  dgField->OnDrawCell = [this](TBCustomGrid* s, int c, int r, const QRect& rect, QPainter& p) {
    dgFieldDrawCell(s, c, r, rect, p);
  };
  dgField->OnMouseDown = [this](TBCustomGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int x,
                                int y) { dgFieldMouseDown(x, y); };

  BuildToolbar(client);

  Panel1 = MakePanel(client, "Panel1", {364, 40, 109, 25}, QStringLiteral("Время игры"));
  lbTime = MakeRedLabel(Panel1, "lbTime", {4, 0, 97, 25}, tav::ui::SansFont(16, true),
                        Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
  // The label covers the panel, so it carries the panel's tooltip.
  lbTime->setToolTip(Panel1->toolTip());

  Bevel2 = MakeBevel(client, "Bevel2", {352, 72, 137, 129});

  btStartStop = new QPushButton(kStart, client);
  btStartStop->setObjectName(QStringLiteral("btStartStop"));
  btStartStop->setGeometry(384, 80, 75, 25);
  btStartStop->setToolTip(kHintStart);
  SetHelpContext(btStartStop, 1);
  connect(btStartStop, &QPushButton::clicked, this, &TForm1::btStartStopClick);

  sbInsert = new QToolButton(client);
  sbInsert->setObjectName(QStringLiteral("sbInsert"));
  sbInsert->setGeometry(360, 112, 121, 81);
  sbInsert->setAutoRaise(true);
  sbInsert->setText(QStringLiteral("Add"));
  sbInsert->setIcon(tav::ui::PictureIcon(tav::assets::kAddArrow));
  sbInsert->setIconSize(QSize(100, 30));
  sbInsert->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  sbInsert->setFocusPolicy(Qt::NoFocus);
  sbInsert->setEnabled(false);
  connect(sbInsert, &QToolButton::clicked, this, &TForm1::sbInsertClick);

  // The strip lies over the Add button's text; being disabled it lets presses through to it.
  dgAnons = new TBDrawGrid(client);
  dgAnons->setObjectName(QStringLiteral("dgAnons"));
  dgAnons->setGeometry(372, 156, 96, 32);
  dgAnons->SetBorder(TBCustomGrid::Border::None);
  dgAnons->SetColCount(3);
  dgAnons->SetRowCount(1);
  dgAnons->SetDefaultColWidth(32);
  dgAnons->SetDefaultRowHeight(32);
  dgAnons->SetColor(palette().color(QPalette::Button));
  // With default drawing off, the shared draw handler paints each cell alone.
  dgAnons->SetDefaultDrawing(false);
  // Its draw handler fills every cell, and the cells fill the strip: nothing beneath needs
  // repainting when an announced piece changes.
  dgAnons->setAttribute(Qt::WA_OpaquePaintEvent);
  dgAnons->SetOptions(0);
  dgAnons->SetTabStop(false);
  dgAnons->SetTag(70);
  dgAnons->setEnabled(false);
  // The same handler draws the strip; its Tag makes it read FAnnounce.
  dgAnons->OnDrawCell = dgField->OnDrawCell;

  Bevel1 = MakeBevel(client, "Bevel1", {352, 208, 137, 81});
  imBalls = new QLabel(client);
  imBalls->setObjectName(QStringLiteral("imBalls"));
  imBalls->setGeometry(356, 212, 129, 73);
  imBalls->setPixmap(tav::ui::PictureIcon(tav::assets::kBalls).pixmap(imBalls->size()));
  imBalls->setScaledContents(true);
  // Lies over the balls picture; ShowGameState shows exactly one of the two, depending on whether
  // the game has ended.
  lbEnd = MakeRedLabel(client, "lbEnd", {360, 222, 121, 57}, tav::ui::SansFont(16, true),
                       Qt::AlignCenter, QStringLiteral("ИГРА ЗАКОНЧЕНА"));
  lbEnd->setWordWrap(true);
  lbEnd->hide();

  Panel2 = MakePanel(client, "Panel2", {364, 296, 109, 28}, QStringLiteral("Очки"));
  lbScore = MakeRedLabel(Panel2, "lbScore", {0, 0, 105, 28}, tav::ui::MonoFont(27, true),
                         Qt::AlignRight | Qt::AlignBottom, QStringLiteral("0"));
  lbScore->setToolTip(Panel2->toolTip());

  // Keyboard focus goes from Start/Stop to the board; the flat buttons take no focus.
  setTabOrder(btStartStop, dgField);
}

// A framed row of flat buttons. A QToolBar would do, but it loads every image format plugin to
// draw its extension arrow, which a bar that never overflows does not need: time at start-up.
void TForm1::BuildToolbar(QWidget* client) {
  tbHavy = new QFrame(client);
  tbHavy->setObjectName(QStringLiteral("tbHavy"));
  tbHavy->setFrameStyle(QFrame::Box | QFrame::Plain);
  tbHavy->setForegroundRole(QPalette::Mid);  // the frame's colour
  SetHelpContext(tbHavy, 2);
  auto* row = new QHBoxLayout(tbHavy);
  row->setContentsMargins(2, 1, 1, 1);  // a small indent before the first button
  row->setSpacing(0);

  // Each button shows a checkable action, owned by the toolbar frame, with a 1x and a 2x picture
  // from ilBtns. Through setDefaultAction the button follows the action's checked and enabled
  // state.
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
  // The numbers are picture indexes in the ilBtns strip.
  tbRandom = addButton("tbRandom", 0, QStringLiteral("Случайное добавление"));
  tbOnChange = addButton("tbOnChange", 1, QStringLiteral("Добавление по смене фигуры"));
  auto* separator = new QFrame(tbHavy);
  separator->setFrameStyle(QFrame::VLine | QFrame::Sunken);
  separator->setFixedWidth(6);
  row->addWidget(separator);
  tbLow = addButton("tbLow", 2, QStringLiteral("Слабый уровень"));
  tbMiddle = addButton("tbMiddle", 3, QStringLiteral("Средний уровень"));
  tbHigh = addButton("tbHigh", 4, QStringLiteral("Сильный уровень"));
  // Being exclusive, checking one level button unchecks the other two.
  auto* levels = new QActionGroup(tbHavy);
  levels->setExclusive(true);
  for (QAction* a : {tbLow, tbMiddle, tbHigh}) levels->addAction(a);

  connect(tbRandom, &QAction::triggered, this, &TForm1::tbRandomClick);
  connect(tbOnChange, &QAction::triggered, this, &TForm1::tbOnChangeClick);
  // The level buttons run the commands of their menu items.
  connect(tbLow, &QAction::triggered, this, &TForm1::nLowClick);
  connect(tbMiddle, &QAction::triggered, this, &TForm1::nMiddleClick);
  connect(tbHigh, &QAction::triggered, this, &TForm1::nHighClick);

  // SizeControls later recentres the bar horizontally over Panel1.
  tbHavy->setGeometry(352, 0, 133, 28);
}

void TForm1::BuildMenus() {
  // Adds a named menu item with a help context.
  auto item = [this](QMenu* menu, const char* name, const QString& caption, int context) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    SetHelpContext(a, context);
    return a;
  };
  // The name and help context go on both the menu and the action that opens it, so the menu bar
  // entry gets the help context too.
  auto menu = [](QMenu* m, const char* name, int context) {
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    SetHelpContext(m, context);
    SetHelpContext(m->menuAction(), context);
    return m;
  };

  nGame = menu(menuBar()->addMenu(QStringLiteral("Игра")), "nGame", 1);
  nStart = item(nGame, "nStart", kStart, 1);
  nEnd = item(nGame, "nEnd", kStop, 1);
  // ShowGameState keeps this in step with whether a game is running.
  nEnd->setEnabled(false);
  nLine = nGame->addSeparator();
  nLine->setObjectName(QStringLiteral("nLine"));
  nQuit = item(nGame, "nQuit", QStringLiteral("Выход"), 1);

  nHavy = menu(menuBar()->addMenu(QStringLiteral("Сложность")), "nHavy", 2);
  nLevel = menu(nHavy->addMenu(QStringLiteral("Уровень")), "nLevel", 2);
  nLow = item(nLevel, "nLow", QStringLiteral("Слабый"), 2);
  nMiddle = item(nLevel, "nMiddle", QStringLiteral("Средний"), 2);
  nHigh = item(nLevel, "nHigh", QStringLiteral("Сильный"), 2);
  nLow->setStatusTip(QStringLiteral("Слабый уровень"));
  nMiddle->setStatusTip(QStringLiteral("Средний уровень"));
  nHigh->setStatusTip(QStringLiteral("Сильный уровень"));
  nAutoInsert = menu(nHavy->addMenu(QStringLiteral("Добавка")), "nAutoInsert", 2);
  nRandom = item(nAutoInsert, "nRandom", QStringLiteral("Случайно"), 2);
  nOnChange = item(nAutoInsert, "nOnChange", QStringLiteral("По смене фигуры"), 2);
  nRandom->setStatusTip(QStringLiteral("Случайное добавление"));
  nOnChange->setStatusTip(QStringLiteral("Добавление по смене фигуры"));
  // Their checked marks are set from game_.Modes() in ShowGameState.
  nRandom->setCheckable(true);
  nOnChange->setCheckable(true);

  nServise = menu(menuBar()->addMenu(QStringLiteral("Сервис")), "nServise", 1);
  nScores = item(nServise, "nScores", QStringLiteral("Рекорды..."), 3);
  nSounds = item(nServise, "nSounds", QStringLiteral("Звуки..."), 4);
  nPiecesView = item(nServise, "nPiecesView", QStringLiteral("Вид фигур..."), 5);

  nHelp = menu(menuBar()->addMenu(QStringLiteral("Справка")), "nHelp", 7);
  nGameHelp = item(nHelp, "nGameHelp", QStringLiteral("Об игре"), 1);
  nAbout = item(nHelp, "nAbout", QStringLiteral("О программе ..."), 7);

  connect(nStart, &QAction::triggered, this, &TForm1::nStartClick);
  connect(nEnd, &QAction::triggered, this, &TForm1::nEndClick);
  connect(nQuit, &QAction::triggered, this, &TForm1::nQuitClick);
  connect(nLow, &QAction::triggered, this, &TForm1::nLowClick);
  connect(nMiddle, &QAction::triggered, this, &TForm1::nMiddleClick);
  connect(nHigh, &QAction::triggered, this, &TForm1::nHighClick);
  connect(nRandom, &QAction::triggered, this, &TForm1::nRandomClick);
  connect(nOnChange, &QAction::triggered, this, &TForm1::nOnChangeClick);
  connect(nScores, &QAction::triggered, this, &TForm1::nScoresClick);
  connect(nSounds, &QAction::triggered, this, &TForm1::nSoundsClick);
  connect(nPiecesView, &QAction::triggered, this, &TForm1::nPiecesViewClick);
  connect(nGameHelp, &QAction::triggered, this, &TForm1::nGameHelpClick);
  connect(nAbout, &QAction::triggered, this, &TForm1::nAboutClick);
}

void TForm1::FormCreate() {
  FSoundMask = 511;
  LoadSettings();
  SizeControls();
}

void TForm1::CreateWindows() {
  AboutBox = new TAboutBox(this);
  SureDlg = new TSureDlg(this);
  fmScores = new TfmScores(scores_, *SureDlg, this);
  // These callbacks read the game's live state each time the scores window asks.
  fmScores->CurrentAIMode = [this] { return game_.Modes().AIMode; };
  fmScores->NewScore = [this] { return game_.Rules().FScore; };
  fmScores->NewTimeText = [this] { return lbTime->text(); };
  fmScores->PlayEvent = [this](tav::SoundEvent e) { PlayEvent(e); };
  fmSnds = new TfmSnds(FSoundMask, player_, this);
  fmPiecesView = new TfmPiecesView(ilPaints, this);
  fmPiecesView->StyleOffset = [this] { return styleOffset_; };
  fmPiecesView->ImageOffset = [this] { return FImageOffset; };

  // A window of its own, owned here: no modal window of the program blocks it.
  HelpViewer = new THelpViewer(QUrl(QStringLiteral("qrc:/help/")));
  HelpViewer->setWindowIcon(windowIcon());
  // Opens the help topic for the context passed in.
  helpKey_ = std::make_unique<THelpKey>([this](int context) { HelpViewer->ShowTopic(context); });
}

void TForm1::LoadSettings() {
  const tav::ui::TSettingsValues v = tav::ui::TSettings::Load(settings_);
  PlaceOnScreen(v.Left, v.Top);
  game_.DecodeAIMode(v.AIMode);
  styleOffset_ = v.PV;
  FSoundMask = v.Sounds;
}

void TForm1::SaveSettings() {
  tav::ui::TSettingsValues v;
  // pos() and move() both use the frame's position, so a saved position restores the same place.
  v.Top = pos().y();
  v.Left = pos().x();
  v.AIMode = game_.Modes().AIMode;
  v.PV = styleOffset_;
  v.Sounds = FSoundMask;
  // Save throws when the store cannot be written.
  tav::ui::TSettings::Save(settings_, v);
}

// A stored position that would leave the window on no screen (a monitor was removed) places it
// at the layout's position, so the game never opens out of sight. Worked out in floating point:
// a hand-edited position near the end of the int range has no QRect.
void TForm1::PlaceOnScreen(int left, int top) {
  // Only a 24 px strip at the top of the window is tested, so the title bar must land on some
  // screen's available area. Example: a stored left of -5000 with one screen at the origin meets
  // no screen and falls back to (361, 127).
  const QRectF titleBar(left, top, width(), 24);
  bool visible = false;
  for (const QScreen* screen : QGuiApplication::screens())
    visible = visible || QRectF(screen->availableGeometry()).intersects(titleBar);
  if (!visible) {
    left = kLayoutLeft;
    top = kLayoutTop;
  }
  move(left, top);
}

void TForm1::SizeControls() {
  // Worked: (324 - 4) / 10 = 32 per cell, so FImageOffset = (32 - 32) / 2 = 0. Larger cells would
  // centre the 32 px pictures.
  const int cellWidth = (dgField->width() - 4) / 10;
  const int cellHeight = (dgField->height() - 4) / 10;
  dgField->SetDefaultColWidth(cellWidth);
  dgField->SetDefaultRowHeight(cellHeight);
  FImageOffset = (cellWidth - 32) / 2;
  // Resized to whole cells plus the border, dropping any remainder.
  dgField->resize(cellWidth * 10 + 4, cellHeight * 10 + 4);
  dgAnons->SetDefaultColWidth(dgAnons->width() / 3);
  dgAnons->SetDefaultRowHeight(dgAnons->height());
  // Centres the bar over Panel1: 364 + (109 - 133) / 2 = 352, the toolbar's own x.
  tbHavy->move(Panel1->x() + (Panel1->width() - tbHavy->width()) / 2, tbHavy->y());
}

int TForm1::StyleOffset() const {
  return styleOffset_;
}

void TForm1::dgFieldDrawCell(TBCustomGrid* sender, int col, int row, const QRect& rect,
                             QPainter& p) {
  int code = 0;
  if (sender->Tag() == 1) {
    // Cells whose column plus row is even are light grey, the others dark.
    p.fillRect(rect, (col + row) % 2 ? QColor(128, 128, 128) : QColor(192, 192, 192));
    // The board is indexed by column first.
    code = game_.Rules().FBoard[col][row];
  } else {
    p.fillRect(rect, sender->Color());
    code = game_.Rules().FAnnounce[col];
  }
  // 8-bit arithmetic: only the offset's low byte can change the result.
  if (code > tav::cell::BlastFirst) code = (code + (styleOffset_ & 0xFF)) & 0xFF;
  // Code 0 is an empty cell; picture index is code - 1, because the strip starts at code 1.
  if (code != 0) ilPaints.Draw(p, rect.left() + FImageOffset, rect.top() + FImageOffset, code - 1);
}

void TForm1::dgFieldMouseDown(int x, int y) {
  // Turns the pixel position into a column and row before handing them to the game.
  const QPoint cell = dgField->MouseToCell(x, y);
  Guarded([&] { game_.FieldMouseDown({cell.x(), cell.y()}); });
}

void TForm1::btStartStopClick() {
  Guarded([this] { game_.StartStopClick(); });
}
void TForm1::sbInsertClick() {
  Guarded([this] { game_.InsertClick(); });
}
void TForm1::nStartClick() {
  Guarded([this] { game_.StartClick(); });
}
void TForm1::nEndClick() {
  Guarded([this] { game_.EndClick(); });
}
void TForm1::nQuitClick() {
  // Goes through closeEvent, so FormClose runs as for any other close.
  close();
}
void TForm1::TimerTimer() {
  Guarded([this] { game_.Tick(); });
}
void TForm1::AppStopTimer() {
  game_.AppStopTimer();
}
void TForm1::AppStartTimer() {
  game_.AppStartTimer();
}
void TForm1::nLowClick() {
  // Levels are 1 to 3, the same numbers ShowGameState compares against.
  game_.SetLevel(1);
}
void TForm1::nMiddleClick() {
  game_.SetLevel(2);
}
void TForm1::nHighClick() {
  game_.SetLevel(3);
}
void TForm1::tbRandomClick() {
  game_.ToggleRandom();
}
void TForm1::tbOnChangeClick() {
  game_.ToggleOnChange();
}
// The menu items run the toolbar's commands; menu and toolbar then show the same state.
void TForm1::nRandomClick() {
  tbRandomClick();
}
void TForm1::nOnChangeClick() {
  tbOnChangeClick();
}

void TForm1::RunModal(const std::function<void()>& showModally) {
  // The clock is paused while the modal window is open and resumes after it returns.
  AppStopTimer();
  showModally();
  AppStartTimer();
}

void TForm1::nScoresClick() {
  RunModal([this] { fmScores->ShowForView(); });
}

void TForm1::nSoundsClick() {
  RunModal([this] { fmSnds->exec(); });
}

void TForm1::nPiecesViewClick() {
  RunModal([this] { fmPiecesView->exec(); });
  // Read from the dialog's Tag once it has closed, however it was closed. Both grids are then
  // repainted with the new offset.
  styleOffset_ = fmPiecesView->Tag * 8;
  dgField->update();
  dgAnons->update();
}

void TForm1::nAboutClick() {
  RunModal([this] { AboutBox->exec(); });
}

// Help opens beside the game; the clock goes on.
void TForm1::nGameHelpClick() {
  // Not run through RunModal, and changeEvent does not stop the clock for HelpViewer.
  HelpViewer->ShowContents();
}

tav::CellPos TForm1::FieldCurrentCell() const {
  return {dgField->Col(), dgField->Row()};
}

void TForm1::SetFieldCurrentCell(tav::CellPos cell) {
  dgField->SetCurrentCell(cell.col, cell.row);
}

void TForm1::SetAnnounceCurrentCol(int col) {
  dgAnons->SetCol(col);
}

void TForm1::FocusField() {
  // The board is disabled when no game allows input, so it takes focus only when enabled.
  if (dgField->isEnabled()) dgField->setFocus(Qt::OtherFocusReason);
}

void TForm1::SetClockRunning(bool on) {
  if (on) {
    Timer.start();  // restarts the period
  } else {
    Timer.stop();
  }
}

void TForm1::PlayEvent(tav::SoundEvent event) {
  fmSnds->PlayEvent(event);
}

void TForm1::ShowScore(int score) {
  lbScore->setText(QString::number(score));
}

void TForm1::ShowTime(int seconds) {
  lbTime->setText(QString::number(seconds));
}

void TForm1::ShowGameState() {
  // Returns while the controls are not yet built, so it can be called before BuildControls has
  // run.
  if (!btStartStop) return;
  const bool running = game_.Running();
  const tav::TInsertModes& modes = game_.Modes();
  btStartStop->setText(running ? kStop : kStart);
  // Three hints: stop while running, new game after an end, start before any game.
  btStartStop->setToolTip(running ? kHintStop : game_.Ended() ? kHintNewGame : kHintStart);
  nStart->setEnabled(!running);
  nEnd->setEnabled(running);
  // Disabling the submenu's action greys out the whole Level submenu.
  nLevel->menuAction()->setEnabled(game_.LevelEnabled());
  nAutoInsert->menuAction()->setEnabled(game_.ModesEnabled());
  tbHavy->setEnabled(game_.ModesEnabled());
  dgField->setEnabled(game_.FieldEnabled());
  sbInsert->setEnabled(game_.InsertEnabled());
  sbInsert->setToolTip(game_.InsertEnabled() ? kHintInsert : QString());
  lbEnd->setVisible(game_.Ended());
  imBalls->setVisible(!game_.Ended());

  nRandom->setChecked(modes.RandomOn);
  tbRandom->setChecked(modes.RandomOn);
  nOnChange->setChecked(modes.OnChangeOn);
  tbOnChange->setChecked(modes.OnChangeOn);
  QAction* const levelItems[] = {nLow, nMiddle, nHigh};
  QAction* const levelButtons[] = {tbLow, tbMiddle, tbHigh};
  for (int i = 0; i < 3; ++i) {
    QFont f = levelItems[i]->font();
    // Bold marks the current level among the menu items.
    f.setBold(modes.Level == i + 1);  // the default mark
    levelItems[i]->setFont(f);
    levelButtons[i]->setChecked(modes.Level == i + 1);
    levelButtons[i]->setEnabled(game_.LevelEnabled());
  }
  dgAnons->SetTag(modes.IntervalBase);
}

void TForm1::LoadScoresIfNeeded() {
  if (scores_.Tag == 2) scores_.LoadScores();
}

tav::ScoreAndTime TForm1::FifthPlace(int group) {
  std::string name;
  std::int32_t score = 0;
  std::int32_t time = 0;
  // The fifth record of the group is parsed; its name is discarded.
  tav::TScoreStore::ParseRecord(scores_.Record(group, 5), name, score, time);
  return {score, time};
}

void TForm1::OpenScoreEntry() {
  fmScores->ShowForEntry();
}

void TForm1::changeEvent(QEvent* event) {
  // The base handler runs first so Qt's own handling is kept.
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      // Activating the main window restarts the clock.
      AppStartTimer();
    } else {
      // Only another window of the program stops the clock, not a switch to another program;
      // the help window is the exception, the game goes on beside it.
      const QWidget* active = QApplication::activeWindow();
      if (active && active != this && active != HelpViewer) AppStopTimer();
    }
  } else if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Old and new states are compared so that only actual transitions stop or restart the clock.
    const bool wasMinimised = change->oldState() & Qt::WindowMinimized;
    const bool minimised = windowState() & Qt::WindowMinimized;
    if (minimised && !wasMinimised) AppStopTimer();
    if (!minimised && wasMinimised) AppStartTimer();
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  // The close is always accepted after FormClose.
  FormClose();
  event->accept();
}

// However the window closes: a running game is abandoned (no end rule, no sound, no score
// window) and the settings are written.
void TForm1::FormClose() {
  Timer.stop();
  // The exception Save throws on failure goes through Guarded like the game's actions.
  Guarded([this] { SaveSettings(); });
  // HelpViewer has no parent, so closing the main window does not close it by itself.
  if (HelpViewer) HelpViewer->close();
}
