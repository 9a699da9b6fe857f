#include "Tavmain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <cstdio>

#include "AbBox.h"
#include "AssetPaths.h"
#include "CellNames.h"
#include "ClipPlayer.h"
#include "Dlg.h"
#include "HelpKey.h"
#include "HelpViewer.h"
#include "Language.h"
#include "ScoresBx.h"
#include "ScreenFit.h"
#include "Settings.h"
#include "Snds.h"
#include "Speaker.h"
#include "Spoken.h"
#include "UiKit.h"
#include "UnsavedScores.h"
#include "bgrids.h"
#include "pview.h"

namespace {

// The board's two greys, the top left cell light.
const QColor kLightSquare(192, 192, 192);
const QColor kDarkSquare(128, 128, 128);
// The selected piece's cell: a light blue ground inside a blue frame, plain on either grey and
// around the pieces of every style; the focus mark keeps the cell's outer edge.
const QColor kSelectedGround(168, 204, 255);
const QColor kSelectedFrame(0, 56, 200);
constexpr int kSelectedFrameWidth = 2;

void DrawSelectionFrame(QPainter& p, const QRect& cell) {
  const QRect r = cell.adjusted(1, 1, -1, -1);
  const int w = kSelectedFrameWidth;
  p.fillRect(QRect(r.left(), r.top(), r.width(), w), kSelectedFrame);
  p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), kSelectedFrame);
  p.fillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w), kSelectedFrame);
  p.fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), kSelectedFrame);
}

// An arrow that would take the cursor off the board from `cell`.
bool ArrowOffTheBoard(int key, tav::CellPos cell) {
  constexpr int last = tav::kBoardSize - 1;
  return (key == Qt::Key_Left && cell.col == 0) || (key == Qt::Key_Right && cell.col == last) ||
         (key == Qt::Key_Up && cell.row == 0) || (key == Qt::Key_Down && cell.row == last);
}

// How long the settings wait after a change before they are written.
constexpr int kSettingsSaveDelayMs = 500;

// These two hints mix Latin look-alike letters into the Russian words; they are the program's own.
constexpr const char* kHintStop = QT_TRANSLATE_NOOP("TForm1", "Закончить игpy");
constexpr const char* kHintNewGame = QT_TRANSLATE_NOOP("TForm1", "Hачать новyю игpy");

}  // namespace

TForm1::TForm1(tav::ui::TSettingsFile& settings, tav::ClipPlayer& player,
               const std::string& scoreFile, QWidget* parent)
    : QMainWindow(parent),
      settings_(settings),
      player_(player),
      scores_(random_, scoreFile),
      game_(*this, random_),
      AboutBox([this] { return std::make_unique<TAboutBox>(this); }),
      SureDlg([this] { return std::make_unique<TSureDlg>(this); }),
      fmScores([this] {
        auto window = std::make_unique<TfmScores>(scores_, *SureDlg, this);
        window->PlayEvent = [this](tav::SoundEvent e) { PlayEvent(e); };
        return window;
      }),
      fmSnds([this] { return std::make_unique<TfmSnds>(this); }),
      fmPiecesView([this] {
        auto window = std::make_unique<TfmPiecesView>(ilPaints, this);
        window->ImageOffset = [this] { return FImageOffset; };
        return window;
      }),
      HelpViewer([this] {
        auto window = std::make_unique<THelpViewer>();
        window->setWindowIcon(windowIcon());
        return window;
      }),
      helpKey_(std::make_unique<THelpKey>([this](int context) { HelpViewer->ShowTopic(context); })) {
  Setup(this);
  ConnectControls();
  FormCreate();
  settingsSaveDelay_.setSingleShot(true);
  settingsSaveDelay_.setInterval(kSettingsSaveDelayMs);
  // A failure here is said on the terminal; the save when the window closes shows it in a box.
  connect(&settingsSaveDelay_, &QTimer::timeout, this,
          [this] { ToTerminal([this] { SaveSettings(); }); });
  connect(&appSettings_, &tav::ui::TAppSettings::Changed, &settingsSaveDelay_,
          qOverload<>(&QTimer::start));
  tav::ui::KeepOnScreen(this);
  ShowTexts();
  // A logout asks the program to save what it holds; results that are still unsaved are saved
  // then, as when the player quits.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    // The player who chooses to stay in the game stays in the session too.
    if (!SaveScoresBeforeQuit(this, scores_, [&manager] { return manager.allowsInteraction(); }))
      manager.cancel();
    manager.release();
  });
}

void TForm1::ShowTexts() {
  RetranslateUi();
  ShowGameState();
  ShowScore(game_.Rules().FScore());
  ShowTime(game_.Seconds());
  const QString language = tav::i18n::CurrentLanguage();
  nRussian->setChecked(language == tav::i18n::kRussian);
  nEnglish->setChecked(language == tav::i18n::kEnglish);
}

void TForm1::ChooseLanguage(const QString& language) {
  appSettings_.SetLanguage(language);
  // Every window hears of the change and words its texts anew, this one included.
  tav::i18n::UseLanguage(language);
}

TForm1::~TForm1() = default;

void TForm1::Guarded(const std::function<void()>& operation) {
  tav::ui::RunGuarded(this, operation);
}

void TForm1::ConnectControls() {
  dgField->OnDrawCell = [this](TBCustomGrid* s, int c, int r, const QRect& rect, QPainter& p) {
    dgFieldDrawCell(s, c, r, rect, p);
  };
  dgAnons->OnDrawCell = dgField->OnDrawCell;
  dgField->OnMouseDown = [this](TBCustomGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int x,
                                int y) { dgFieldMouseDown(x, y); };
  dgField->installEventFilter(this);
  sbInsert->installEventFilter(this);
  btStartStop->installEventFilter(this);
  dgField->OnCellText = [this](TBCustomGrid*, int col, int row) {
    return tav::ui::FieldCellText(game_.Rules().At({col, row}), {col, row},
                                  SelectedCell() == tav::CellPos{col, row});
  };
  dgAnons->OnCellText = [this](TBCustomGrid*, int col, int) {
    return tav::ui::AnnounceSlotText(game_.Rules().FAnnounce()[col], col);
  };
  connect(btStartStop, &QPushButton::clicked, this, &TForm1::btStartStopClick);
  connect(sbInsert, &QToolButton::clicked, this, &TForm1::sbInsertClick);
  // The keys press the button itself, which does nothing while it is disabled.
  connect(acInsertKeys, &QAction::triggered, sbInsert, &QToolButton::click);
  connect(acSummary, &QAction::triggered, this, &TForm1::acSummaryClick);
  connect(&Timer, &QTimer::timeout, this, &TForm1::TimerTimer);

  connect(tbRandom, &QAction::triggered, this, &TForm1::tbRandomClick);
  connect(tbOnChange, &QAction::triggered, this, &TForm1::tbOnChangeClick);
  // The level buttons run the commands of their menu items.
  connect(tbLow, &QAction::triggered, this, &TForm1::nLowClick);
  connect(tbMiddle, &QAction::triggered, this, &TForm1::nMiddleClick);
  connect(tbHigh, &QAction::triggered, this, &TForm1::nHighClick);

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
  connect(nRussian, &QAction::triggered, this, [this] { ChooseLanguage(tav::i18n::kRussian); });
  connect(nEnglish, &QAction::triggered, this, [this] { ChooseLanguage(tav::i18n::kEnglish); });
}

void TForm1::FormCreate() {
  LoadSettings();
  SizeControls();
}

void TForm1::LoadSettings() {
  const tav::ui::TSettingsValues v = settings_.Load();
  // Told over this window once it is on the screen: a box opened before it would stand in a
  // corner of the screen, far from the game it is about.
  if (const auto notice = settings_.TakeNotice())
    tav::ui::AfterFirstPaint(this, [this, text = *notice] { tav::ui::ErrorBox()(this, text); });
  appSettings_.Apply(v);
  if (tav::ui::WindowsCanBePlaced()) PlaceOnScreen(v.Left, v.Top);
}

void TForm1::SaveSettings() {
  // A frame that the window manager puts round the window can move its outer edge without a
  // move event.
  appSettings_.SetPosition(FramePosition());
  // Where the window system places windows, the window's position is not the player's: the
  // position stored by a run that could place it stays for the next such run.
  settings_.Save(appSettings_.Values(), tav::ui::WindowsCanBePlaced());
}

// A stored position that would leave the window on no screen (a monitor was removed) places it
// at the layout's position, so the game never opens out of sight. Worked out in floating point:
// a hand-edited position near the end of the int range has no QRect.
void TForm1::PlaceOnScreen(int left, int top) {
  if (!tav::ui::ScreenHolding({left, top}, {width(), 24})) {
    const tav::ui::TSettingsValues firstRun;
    left = firstRun.Left;
    top = firstRun.Top;
  }
  move(left, top);
}

// Asked of the window system: the widget's own idea of its frame is brought up to date only when
// the widget moves, and a frame that comes while the window stays put would leave the stored
// position a title bar too low, and the window lower at each start.
QPoint TForm1::FramePosition() const {
  const QWindow* handle = windowHandle();
  return handle ? handle->framePosition() : pos();
}

void TForm1::SizeControls() {
  // The board's cells share the field inside its frame; the pictures stand centred in them.
  const int frames = 2 * dgField->FrameWidth();
  const int cellWidth = (dgField->width() - frames) / tav::kBoardSize;
  const int cellHeight = (dgField->height() - frames) / tav::kBoardSize;
  dgField->SetDefaultColWidth(cellWidth);
  dgField->SetDefaultRowHeight(cellHeight);
  FImageOffset = (cellWidth - tav::assets::kPaintSize) / 2;
  dgField->resize(cellWidth * tav::kBoardSize + frames, cellHeight * tav::kBoardSize + frames);
  dgAnons->SetDefaultColWidth(dgAnons->width() / tav::kAnnounceSlots);
  dgAnons->SetDefaultRowHeight(dgAnons->height());
  tbHavy->move(Panel1->x() + (Panel1->width() - tbHavy->width()) / 2, tbHavy->y());
}

int TForm1::StyleOffset() const {
  return tav::ui::StyleOffset(appSettings_.Style());
}

void TForm1::dgFieldDrawCell(TBCustomGrid* sender, int col, int row, const QRect& rect,
                             QPainter& p) {
  int code = 0;
  bool selected = false;
  if (sender == dgField) {
    selected = SelectedCell() == tav::CellPos{col, row};
    const QColor ground = (col + row) % 2 ? kDarkSquare : kLightSquare;
    p.fillRect(rect, selected ? kSelectedGround : ground);
    code = game_.Rules().At({col, row});
  } else {
    p.fillRect(rect, sender->Color());
    DrawInsertButtonGround(p, rect);
    code = game_.Rules().FAnnounce()[col];
  }
  if (code > tav::cell::BlastFirst) code += StyleOffset();
  if (code != 0) ilPaints.Draw(p, rect.left() + FImageOffset, rect.top() + FImageOffset, code - 1);
  if (selected) DrawSelectionFrame(p, rect);
}

// The strip lies over the Add button: its cells show the button's panel as the button draws it
// now, lit under the mouse, pressed or with the focus, so the strip never stands out grey on it.
void TForm1::DrawInsertButtonGround(QPainter& p, const QRect& cell) const {
  QStyleOptionToolButton option;
  option.initFrom(sbInsert);
  option.rect = QRect(sbInsert->pos() - dgAnons->pos(), sbInsert->size());
  option.subControls = QStyle::SC_ToolButton;
  option.toolButtonStyle = Qt::ToolButtonIconOnly;
  if (sbInsert->autoRaise()) option.state |= QStyle::State_AutoRaise;
  option.state |= sbInsert->isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
  if (sbInsert->isDown()) option.activeSubControls = QStyle::SC_ToolButton;
  p.save();
  p.setClipRect(cell);
  sbInsert->style()->drawComplexControl(QStyle::CC_ToolButton, &option, &p, sbInsert);
  p.restore();
}

std::optional<tav::CellPos> TForm1::SelectedCell() const {
  const tav::TRules& rules = game_.Rules();
  if (!game_.Running() || !rules.FSelected()) return std::nullopt;
  const tav::CellPos cell{rules.FSelCol(), rules.FSelRow()};
  // The selection stays where a line took its piece away; there is nothing to mark there.
  if (!tav::IsPiece(rules.At(cell))) return std::nullopt;
  return cell;
}

void TForm1::UpdateSelectionMark() {
  const std::optional<tav::CellPos> selected = SelectedCell();
  if (selected == markedCell_) return;
  for (const std::optional<tav::CellPos>& cell : {markedCell_, selected})
    if (cell) dgField->InvalidateCell(cell->col, cell->row);
  markedCell_ = selected;
}

void TForm1::dgFieldMouseDown(int x, int y) {
  const QPoint cell = dgField->MouseToCell(x, y);
  FieldPress({cell.x(), cell.y()});
}

void TForm1::FieldPress(tav::CellPos cell) {
  Guarded([&] { game_.FieldMouseDown(cell); });
  UpdateSelectionMark();
}

// Space and Enter act on the current cell exactly as a press of the left button on it does; a
// key held down acts once, as a button held down does. An arrow at the board's edge says so.
bool TForm1::dgFieldKeyPress(const QKeyEvent& key) {
  const int k = key.key();
  if (k == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) {
    Guarded([this] { game_.DropSelection(); });
    UpdateSelectionMark();
    return true;
  }
  // The grid keeps the cursor where it is; a player who does not see it hears why.
  if (!(key.modifiers() & ~Qt::KeypadModifier) && ArrowOffTheBoard(k, FieldCurrentCell()))
    speaker->Say(tav::ui::TSpoken::Edge());
  if (k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter) return false;
  if (key.modifiers() & ~Qt::KeypadModifier) return false;
  if (!key.isAutoRepeat()) FieldPress({dgField->Col(), dgField->Row()});
  return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dgField && event->type() == QEvent::KeyPress &&
      dgFieldKeyPress(*static_cast<QKeyEvent*>(event)))
    return true;
  // Qt's buttons pass the focus on with the arrows: one stray arrow from Add and a Space would
  // end the game. Tab moves between them; the arrows stay put.
  if ((watched == sbInsert || watched == btStartStop) && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
        return true;
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        // Between games the field takes no focus, so Tab stays on Start and a screen reader
        // would say nothing: the player hears where Tab leads and why it went nowhere.
        if (watched == btStartStop && !dgField->isEnabled())
          speaker->Say(tav::ui::TSpoken::NoGame(dgField->accessibleName()));
        break;
      default:
        break;
    }
  }
  if (watched == sbInsert) {
    // The Add button changes its look; the strip over it, painted apart, follows.
    switch (event->type()) {
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::EnabledChange:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        dgAnons->update();
        break;
      default:
        break;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::btStartStopClick() {
  Guarded([this] { game_.StartStopClick(); });
}
void TForm1::sbInsertClick() {
  Guarded([this] { game_.InsertClick(); });
  UpdateSelectionMark();
}
void TForm1::nStartClick() {
  Guarded([this] { game_.StartClick(); });
}
void TForm1::nEndClick() {
  Guarded([this] { game_.EndClick(); });
}
void TForm1::nQuitClick() {
  close();
}
void TForm1::TimerTimer() {
  Guarded([this] { game_.Tick(); });
  UpdateSelectionMark();
}

void TForm1::acSummaryClick() {
  const tav::TRules& rules = game_.Rules();
  speaker->Say(tav::ui::TSpoken::Summary(rules.FScore(), game_.Seconds(), rules.FreeCellCount(),
                                         rules.FAnnounce()));
}
void TForm1::AppStopTimer() {
  game_.AppStopTimer();
}
void TForm1::AppStartTimer() {
  game_.AppStartTimer();
}
void TForm1::nLowClick() {
  appSettings_.SetLevel(1);
}
void TForm1::nMiddleClick() {
  appSettings_.SetLevel(2);
}
void TForm1::nHighClick() {
  appSettings_.SetLevel(3);
}
void TForm1::tbRandomClick() {
  appSettings_.ToggleRandom();
}
void TForm1::tbOnChangeClick() {
  appSettings_.ToggleOnChange();
}
// The menu items run the toolbar's commands; menu and toolbar then show the same state.
void TForm1::nRandomClick() {
  tbRandomClick();
}
void TForm1::nOnChangeClick() {
  tbOnChangeClick();
}

void TForm1::RunModal(const std::function<void()>& showModally) {
  AppStopTimer();
  showModally();
  AppStartTimer();
}

void TForm1::nScoresClick() {
  RunModal([this] { fmScores->ShowForView(game_.Modes().ScoreGroup()); });
}

void TForm1::nSoundsClick() {
  RunModal([this] { appSettings_.SetSounds(fmSnds->Edit(appSettings_.Sounds())); });
}

void TForm1::nPiecesViewClick() {
  RunModal([this] { appSettings_.SetStyle(fmPiecesView->Edit(appSettings_.Style())); });
  dgField->update();
  dgAnons->update();
}

void TForm1::nAboutClick() {
  RunModal([this] { AboutBox->exec(); });
}

// Help opens beside the game; the clock goes on.
void TForm1::nGameHelpClick() {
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
  tav::PlayEvent(player_, appSettings_.Sounds(), event);
}

void TForm1::ShowScore(int score) {
  tav::ui::ShowNumber(lbScore, tr(tav::ui::kScoreCaption), score);
}

void TForm1::ShowTime(int seconds) {
  tav::ui::ShowNumber(lbTime, tr(tav::ui::kTimeCaption), seconds);
}

void TForm1::ShowGameState() {
  const bool running = game_.Running();
  const tav::TInsertModes& modes = game_.Modes();
  btStartStop->setText(tr(running ? tav::ui::kStopCaption : tav::ui::kStartCaption));
  btStartStop->setToolTip(tr(running         ? kHintStop
                             : game_.Ended() ? kHintNewGame
                                             : tav::ui::kStartHint));
  btStartStop->setAccessibleDescription(tav::ui::TSpoken::InCyrillic(btStartStop->toolTip()));
  nStart->setEnabled(!running);
  nEnd->setEnabled(running);
  nLevel->menuAction()->setEnabled(game_.LevelEnabled());
  nAutoInsert->menuAction()->setEnabled(game_.ModesEnabled());
  tbHavy->setEnabled(game_.ModesEnabled());
  dgField->setEnabled(game_.FieldEnabled());
  sbInsert->setEnabled(game_.InsertEnabled());
  sbInsert->setToolTip(game_.InsertEnabled() ? tr(tav::ui::kInsertHint) : QString());
  lbEnd->setVisible(game_.Ended());
  imBalls->setVisible(!game_.Ended());

  nRandom->setChecked(modes.RandomOn());
  tbRandom->setChecked(modes.RandomOn());
  nOnChange->setChecked(modes.OnChangeOn());
  tbOnChange->setChecked(modes.OnChangeOn());
  QAction* const levelItems[] = {nLow, nMiddle, nHigh};
  QAction* const levelButtons[] = {tbLow, tbMiddle, tbHigh};
  for (int i = 0; i < 3; ++i) {
    QFont f = levelItems[i]->font();
    f.setBold(modes.Level() == i + 1);  // the default mark
    levelItems[i]->setFont(f);
    levelItems[i]->setChecked(modes.Level() == i + 1);
    levelButtons[i]->setChecked(modes.Level() == i + 1);
    levelButtons[i]->setEnabled(game_.LevelEnabled());
  }
  UpdateSelectionMark();
}

void TForm1::LoadScoresIfNeeded() {
  if (scores_.Tag() != tav::TScoreStore::LoadState::NotLoaded) return;
  scores_.LoadScores();
  ShowScoreStoreNotice(this, scores_);
}

tav::ScoreAndTime TForm1::FifthPlace(int group) {
  // The table as it stands on disk: another copy of the game may have saved since loading.
  scores_.Refresh();
  const tav::TScoreRecord fifth = scores_.FifthPlace(group);
  return {fifth.score, fifth.time};
}

void TForm1::Tell(const tav::GameNews& news) {
  speaker->Tell(news);
}

void TForm1::OpenScoreEntry(const tav::GameResult& result) {
  // Ranked against the table on disk now, which another copy may have changed during the game:
  // a result that no longer ranks is shown as the plain table, never as entered.
  scores_.Refresh();
  fmScores->ShowForEntry(result);
}

void TForm1::PostStopCommand() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        Guarded([this] { game_.RunPendingStop(); });
        UpdateSelectionMark();
      },
      Qt::QueuedConnection);
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    ShowTexts();
  } else if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      AppStartTimer();
    } else {
      // Only another window of the program stops the clock, not a switch to another program;
      // the help window is the exception, the game goes on beside it.
      const QWidget* active = QApplication::activeWindow();
      if (active && active != this && active != HelpViewer.IfMade()) AppStopTimer();
    }
  } else if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMinimised = change->oldState() & Qt::WindowMinimized;
    const bool minimised = windowState() & Qt::WindowMinimized;
    if (minimised && !wasMinimised) AppStopTimer();
    if (!minimised && wasMinimised) AppStartTimer();
  }
}

void TForm1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  appSettings_.SetPosition(FramePosition());
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!SaveScoresBeforeQuit(this, scores_, [this] { return !unattended_; }) && !unattended_) {
    event->ignore();  // the player stays in the game
    return;
  }
  if (unattended_ && scores_.Tag() == tav::TScoreStore::LoadState::Changed)
    std::fprintf(stderr, "%s\n", qPrintable(tr("Новые рекорды не сохранены.")));
  FormClose();
  event->accept();
}

// However the window closes: a running game is abandoned (no end rule, no sound, no score
// window) and the settings are written.
void TForm1::FormClose() {
  Timer.stop();
  settingsSaveDelay_.stop();
  SaveSettingsGuarded();
  if (THelpViewer* help = HelpViewer.IfMade()) help->close();
}

void TForm1::ToTerminal(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
}

void TForm1::SaveSettingsGuarded() {
  if (unattended_) {
    ToTerminal([this] { SaveSettings(); });
  } else {
    Guarded([this] { SaveSettings(); });
  }
}

void TForm1::EndUnattended() {
  unattended_ = true;
  // A modal window that is open goes as its Esc would take it away: nobody is there to answer.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != this && window->isVisible() && window->isModal()) window->close();
  close();
}

void TForm1::KeepWhatIsPending() {
  unattended_ = true;
  ToTerminal([this] { scores_.Save(); });
  SaveSettingsGuarded();
}
