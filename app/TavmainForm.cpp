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
#include <initializer_list>
#include <memory>
#include <utility>

#include "AssetPaths.h"
#include "GameControl.h"
#include "MenuAccessible.h"
#include "ReadableLabel.h"
#include "Speaker.h"
#include "UiKit.h"
#include "bgrids.h"

using tav::ui::SetHelpContext;
namespace help = tav::assets::help;

namespace {

constexpr int kClientWidth = 497;
constexpr int kClientHeight = 332;
// The grids' cells as laid out, one picture wide; the main window then fits the field's cells
// to its frame.
constexpr int kLayoutCellSize = tav::assets::kPaintSize;
const QColor kAqua(0, 255, 255);
const QColor kRed(255, 0, 0);

QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setGeometry(geometry);
  panel->setFrameStyle(QFrame::Box | QFrame::Plain);
  panel->setLineWidth(1);
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, kAqua);
  panel->setPalette(pal);
  return panel;
}

QLabel* PlaceLabel(QLabel* label, const char* name, const QRect& geometry, const QFont& font,
                   Qt::Alignment alignment) {
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  label->setFont(font);
  label->setAlignment(alignment);
  return label;
}

// The figures of a display, pure red on its aqua panel.
QLabel* MakeDisplayLabel(QWidget* panel, const char* name, const QRect& geometry, const QFont& font,
                         Qt::Alignment alignment) {
  QLabel* label =
      PlaceLabel(new QLabel(QStringLiteral("0"), panel), name, geometry, font, alignment);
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

// Makes the items of a menu a set of radio items: one of them checked at a time.
void MakeRadioItems(QMenu* menu, std::initializer_list<QAction*> items) {
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  for (QAction* a : items) {
    a->setCheckable(true);
    group->addAction(a);
  }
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
  RetranslateUi();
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
  for (const int size : tav::assets::kWindowIconSizes)
    icon.addPixmap(tav::ui::LoadPicture(tav::assets::IconPicture(size)));
  window->setWindowIcon(icon);
  window->setFont(tav::ui::SansFont(11));
  SetHelpContext(window, help::kGame);
  window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void TForm1Controls::SetupControls(QMainWindow* window, QWidget* client) {
  dgField = new TBDrawGrid(client);
  dgField->setObjectName(QStringLiteral("dgField"));
  dgField->setGeometry(8, 0, 324, 324);
  dgField->SetBorder(TBCustomGrid::Border::Sunken2px);
  dgField->SetColCount(tav::kBoardSize);
  dgField->SetRowCount(tav::kBoardSize);
  dgField->SetDefaultColWidth(kLayoutCellSize);
  dgField->SetDefaultRowHeight(kLayoutCellSize);
  dgField->SetTabStop(true);
  dgField->SetKeyMoves(true);
  // A move to another row reads the one cell, not the whole row.
  dgField->SetReadAsTable(false);
  dgField->setEnabled(false);
  SetHelpContext(dgField, help::kGame);

  SetupToolbar(client);

  Panel1 = MakePanel(client, "Panel1", {364, 40, 109, 25});
  lbTime = MakeDisplayLabel(Panel1, "lbTime", {4, 0, 97, 25}, tav::ui::SansFont(16, true),
                            Qt::AlignRight | Qt::AlignVCenter);

  Bevel2 = MakeBevel(client, "Bevel2", {352, 72, 137, 129});

  btStartStop = new QPushButton(client);
  btStartStop->setObjectName(QStringLiteral("btStartStop"));
  btStartStop->setGeometry(384, 80, 75, 25);
  SetHelpContext(btStartStop, help::kGame);

  sbInsert = new QToolButton(client);
  sbInsert->setObjectName(QStringLiteral("sbInsert"));
  sbInsert->setGeometry(360, 112, 121, 81);
  sbInsert->setAutoRaise(true);
  sbInsert->setIcon(tav::ui::PictureIcon(tav::assets::kAddArrow));
  sbInsert->setIconSize(QSize(100, 30));
  sbInsert->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // Reached by Tab; a press with the mouse leaves the focus where it was.
  sbInsert->setFocusPolicy(Qt::TabFocus);
  sbInsert->setEnabled(false);
  acInsertKeys = new QAction(window);
  acInsertKeys->setObjectName(QStringLiteral("acInsertKeys"));
  acInsertKeys->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Insert)});
  window->addAction(acInsertKeys);
  acSummary = new QAction(window);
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
  dgAnons->SetColCount(tav::kAnnounceSlots);
  dgAnons->SetRowCount(1);
  dgAnons->SetDefaultColWidth(kLayoutCellSize);
  dgAnons->SetDefaultRowHeight(kLayoutCellSize);
  // The ground of the flat button beneath when it is not lit.
  dgAnons->SetColor(window->palette().color(QPalette::Window));
  dgAnons->SetDefaultDrawing(false);
  // Its draw handler fills every cell with the Add button's current look, and the cells fill the
  // strip: nothing beneath needs repainting when an announced piece changes.
  dgAnons->setAttribute(Qt::WA_OpaquePaintEvent);
  dgAnons->SetOptions(0);
  dgAnons->SetTabStop(false);
  dgAnons->setEnabled(false);

  Bevel1 = MakeBevel(client, "Bevel1", {352, 208, 137, 81});
  imBalls = new QLabel(client);
  imBalls->setObjectName(QStringLiteral("imBalls"));
  imBalls->setGeometry(356, 212, 129, 73);
  imBalls->setPixmap(tav::ui::PictureIcon(tav::assets::kBalls).pixmap(imBalls->size()));
  imBalls->setScaledContents(true);
  // Red on the window, in the shade of red that reads on the theme's window colour.
  lbEnd = PlaceLabel(new tav::ui::TReadableLabel(kRed, client), "lbEnd", {360, 222, 121, 57},
                     tav::ui::SansFont(16, true), Qt::AlignCenter);
  lbEnd->setWordWrap(true);
  lbEnd->hide();

  Panel2 = MakePanel(client, "Panel2", {364, 296, 109, 28});
  lbScore = MakeDisplayLabel(Panel2, "lbScore", {0, 0, 105, 28}, tav::ui::MonoFont(27, true),
                             Qt::AlignRight | Qt::AlignBottom);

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
  SetHelpContext(tbHavy, help::kDifficulty);
  auto* row = new QHBoxLayout(tbHavy);
  row->setContentsMargins(2, 1, 1, 1);  // a small indent before the first button
  row->setSpacing(0);

  // The icons read their pictures when first drawn, from a strip they share, which lives as long
  // as any of them.
  const auto strip = std::make_shared<const tav::ui::TImageList>(ilBtns);
  auto addButton = [this, row, strip](const char* name, int picture) {
    const QIcon icon =
        tav::ui::TwoScaleIcon([strip, picture] { return strip->Pixmap(picture, 1.0); },
                              [strip, picture] { return strip->Pixmap(picture, 2.0); });
    auto* a = new QAction(icon, QString(), tbHavy);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(true);
    SetHelpContext(a, help::kDifficulty);
    auto* button = new QToolButton(tbHavy);
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    button->setFocusPolicy(Qt::NoFocus);
    button->setDefaultAction(a);
    row->addWidget(button);
    return a;
  };
  tbRandom = addButton("tbRandom", 0);
  tbOnChange = addButton("tbOnChange", 1);
  auto* separator = new QFrame(tbHavy);
  separator->setFrameStyle(QFrame::VLine | QFrame::Sunken);
  separator->setFixedWidth(6);
  row->addWidget(separator);
  tbLow = addButton("tbLow", 2);
  tbMiddle = addButton("tbMiddle", 3);
  tbHigh = addButton("tbHigh", 4);
  auto* levels = new QActionGroup(tbHavy);
  levels->setExclusive(true);
  for (QAction* a : {tbLow, tbMiddle, tbHigh}) levels->addAction(a);

  tbHavy->setGeometry(352, 0, 133, 28);
}

void TForm1Controls::SetupMenus(QMainWindow* window) {
  tav::ui::InstallMenuAccessibility();
  auto item = [](QMenu* menu, const char* name, int context) {
    QAction* a = menu->addAction(QString());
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

  nGame = menu(bar->addMenu(QString()), "nGame", help::kGame);
  nStart = item(nGame, "nStart", help::kGame);
  nEnd = item(nGame, "nEnd", help::kGame);
  nEnd->setEnabled(false);
  nStart->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_N)});
  // Stopping ends the game for good: two modifiers, so that no stray key does it.
  nEnd->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2));
  nLine = nGame->addSeparator();
  nLine->setObjectName(QStringLiteral("nLine"));
  nQuit = item(nGame, "nQuit", help::kGame);
  nQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  nHavy = menu(bar->addMenu(QString()), "nHavy", help::kDifficulty);
  nLevel = menu(nHavy->addMenu(QString()), "nLevel", help::kDifficulty);
  nLow = item(nLevel, "nLow", help::kDifficulty);
  nMiddle = item(nLevel, "nMiddle", help::kDifficulty);
  nHigh = item(nLevel, "nHigh", help::kDifficulty);
  nAutoInsert = menu(nHavy->addMenu(QString()), "nAutoInsert", help::kDifficulty);
  nRandom = item(nAutoInsert, "nRandom", help::kDifficulty);
  nOnChange = item(nAutoInsert, "nOnChange", help::kDifficulty);
  // Radio items: the chosen level is marked and read as checked.
  MakeRadioItems(nLevel, {nLow, nMiddle, nHigh});
  nRandom->setCheckable(true);
  nOnChange->setCheckable(true);

  nServise = menu(bar->addMenu(QString()), "nServise", help::kGame);
  nScores = item(nServise, "nScores", help::kScores);
  nSounds = item(nServise, "nSounds", help::kSounds);
  nPiecesView = item(nServise, "nPiecesView", help::kPiecesView);
  nLanguage = menu(nServise->addMenu(QString()), "nLanguage", help::kGame);
  // Each language is named in itself, so that a player who cannot read the other one finds it.
  nRussian = item(nLanguage, "nRussian", help::kGame);
  nRussian->setText(QStringLiteral("&Русский"));
  nEnglish = item(nLanguage, "nEnglish", help::kGame);
  nEnglish->setText(QStringLiteral("&English"));
  MakeRadioItems(nLanguage, {nRussian, nEnglish});

  nHelp = menu(bar->addMenu(QString()), "nHelp", help::kAbout);
  nGameHelp = item(nHelp, "nGameHelp", help::kGame);
  nAbout = item(nHelp, "nAbout", help::kAbout);
}

void TForm1Controls::RetranslateUi() {
  dgField->setAccessibleName(tr("Игровое поле"));
  Panel1->setToolTip(tr("Время игры"));
  lbTime->setToolTip(Panel1->toolTip());
  //: The Add button's text, hidden beneath the announced pieces.
  sbInsert->setText(tr("Add"));
  sbInsert->setAccessibleName(tr(tav::ui::kInsertHint));
  acInsertKeys->setText(sbInsert->accessibleName());
  acSummary->setText(tr("Сводка"));
  dgAnons->setAccessibleName(tr("Следующие фигуры"));
  lbEnd->setText(tr("ИГРА ЗАКОНЧЕНА"));
  Panel2->setToolTip(tr(tav::ui::kScoreCaption));
  lbScore->setToolTip(Panel2->toolTip());

  const std::pair<QAction*, QString> hints[] = {
      {tbRandom, tr("Случайное добавление")}, {tbOnChange, tr("Добавление по смене фигуры")},
      {tbLow, tr("Слабый уровень")},          {tbMiddle, tr("Средний уровень")},
      {tbHigh, tr("Сильный уровень")},
  };
  for (const auto& [action, hint] : hints) {
    action->setText(hint);
    action->setToolTip(hint);
  }

  nGame->setTitle(tr("&Игра"));
  nStart->setText(tr("&Старт"));
  nEnd->setText(tr("С&топ"));
  nQuit->setText(tr("&Выход"));
  nHavy->setTitle(tr("С&ложность"));
  nLevel->setTitle(tr("&Уровень"));
  nLow->setText(tr("&Слабый"));
  nMiddle->setText(tr("С&редний"));
  nHigh->setText(tr("Си&льный"));
  nLow->setStatusTip(tr("Слабый уровень"));
  nMiddle->setStatusTip(tr("Средний уровень"));
  nHigh->setStatusTip(tr("Сильный уровень"));
  nAutoInsert->setTitle(tr("&Добавка"));
  nRandom->setText(tr("&Случайно"));
  nOnChange->setText(tr("&По смене фигуры"));
  nRandom->setStatusTip(tr("Случайное добавление"));
  nOnChange->setStatusTip(tr("Добавление по смене фигуры"));
  nServise->setTitle(tr("С&ервис"));
  nScores->setText(tr("&Рекорды..."));
  nSounds->setText(tr("&Звуки..."));
  nPiecesView->setText(tr("&Вид фигур..."));
  nLanguage->setTitle(tr("&Язык"));
  nHelp->setTitle(tr("&Справка"));
  nGameHelp->setText(tr("&Об игре"));
  nAbout->setText(tr("О &программе ..."));
  // The arrow that a bar too narrow for its menus shows (a long translation) is named as well.
  if (auto* more = nGame->parentWidget()->findChild<QToolButton*>(
          QStringLiteral("qt_menubar_ext_button")))
    more->setAccessibleName(tr("Другие меню"));
}
