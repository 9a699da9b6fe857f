#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "AppSettings.h"
#include "FirstUse.h"
#include "GameControl.h"
#include "Random.h"
#include "ScoreStore.h"
#include "TavmainForm.h"

class QKeyEvent;
class TAboutBox;
class TBCustomGrid;
class TfmPiecesView;
class TfmScores;
class TfmSnds;
class THelpKey;
class THelpViewer;
class TSureDlg;

namespace tav {
class ClipPlayer;
}
namespace tav::ui {
class TSettingsFile;
}

// The main window: the field, the announce strip, the clock, the score, the buttons, the toolbar
// and the menus. It shows the game control's state and forwards the player's input to it. The
// controls are its form's, which builds them; the window binds them to its handlers.
class TForm1 final : public QMainWindow, public TForm1Controls, private tav::GameView {
  Q_OBJECT

 public:
  // `settings` is where the settings are kept; `player` plays the clips; the score file is
  // `scoreFile` (relative paths are in the current folder).
  TForm1(tav::ui::TSettingsFile& settings, tav::ClipPlayer& player,
         const std::string& scoreFile = "Scores.dat", QWidget* parent = nullptr);
  ~TForm1() override;

  tav::TGameControl& Game() { return game_; }
  tav::TScoreStore& Scores() { return scores_; }
  tav::RandomSource& Random() { return random_; }
  const tav::ui::TImageList& Paints() const { return ilPaints; }
  // The settings of the run, which the settings file keeps.
  tav::ui::TAppSettings& Settings() { return appSettings_; }

  // The sizing of the grids and the toolbar from their current sizes.
  void SizeControls();
  // Draws one cell of the field or the announce strip.
  void dgFieldDrawCell(TBCustomGrid* sender, int col, int row, const QRect& rect, QPainter& p);
  // Shows a modal window of the menu with the game clock stopped around it.
  void RunModal(const std::function<void()>& showModally);

  int FImageOffset = 0;

  // Ends the program as a quit does, for a session that ends without the player (a signal):
  // results that an earlier save could not write are tried once more and the settings are
  // written, without a question or an error box that nobody would answer; what fails is said on
  // the terminal. A modal window that is open is closed first, as its Esc closes it.
  void EndUnattended();
  // The last attempt to write what is pending when the process is ending by itself (the display
  // has gone): results and settings, with no window touched.
  void KeepWhatIsPending();

  // What the field adds to a piece's code to draw it in the chosen style.
  int StyleOffset() const;

  // The cell whose piece is marked as selected: the selection while a game runs, else none.
  std::optional<tav::CellPos> SelectedCell() const;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // GameView
  tav::CellPos FieldCurrentCell() const override;
  void SetFieldCurrentCell(tav::CellPos cell) override;
  void SetAnnounceCurrentCol(int col) override;
  void FocusField() override;
  void SetClockRunning(bool on) override;
  void PlayEvent(tav::SoundEvent event) override;
  void ShowScore(int score) override;
  void ShowTime(int seconds) override;
  void ShowGameState() override;
  void LoadScoresIfNeeded() override;
  tav::ScoreAndTime FifthPlace(int group) override;
  void OpenScoreEntry(const tav::GameResult& result) override;
  void PostStopCommand() override;
  void Tell(const tav::GameNews& news) override;

  void FormCreate();
  void ConnectControls();
  // Words every text of the window in the interface language, those that follow the game
  // included, and marks the language in the menu.
  void ShowTexts();
  // The player's choice in the language menu: the whole program speaks it from now on, and from
  // the next start.
  void ChooseLanguage(const QString& language);
  void LoadSettings();
  void SaveSettings();
  // Writes the settings; a failure is shown in an error box, or while ending unattended said on
  // the terminal.
  void SaveSettingsGuarded();
  void PlaceOnScreen(int left, int top);
  // Where the window's frame stands: the position the settings keep.
  QPoint FramePosition() const;
  void Guarded(const std::function<void()>& operation);
  // Runs an operation where no box may answer: what fails is said on the terminal.
  static void ToTerminal(const std::function<void()>& operation);

  void DrawInsertButtonGround(QPainter& p, const QRect& cell) const;
  // Repaints the cells whose selection mark has come or gone since the last call.
  void UpdateSelectionMark();

  // Handlers of the controls; the game's logic is in the game control.
  void dgFieldMouseDown(int x, int y);
  // A press on a field cell, by the mouse or by Space and Enter.
  void FieldPress(tav::CellPos cell);
  // Space and Enter on the field; true when the key was the field's.
  bool dgFieldKeyPress(const QKeyEvent& key);
  void btStartStopClick();
  void sbInsertClick();
  // F3: says the score, the time and the announced pieces.
  void acSummaryClick();
  void nStartClick();
  void nEndClick();
  void nQuitClick();
  void TimerTimer();
  void AppStopTimer();
  void AppStartTimer();
  void nLowClick();
  void nMiddleClick();
  void nHighClick();
  void tbRandomClick();
  void tbOnChangeClick();
  void nRandomClick();
  void nOnChangeClick();
  void FormClose();
  void nScoresClick();
  void nSoundsClick();
  void nPiecesViewClick();
  void nAboutClick();
  void nGameHelpClick();

  tav::ui::TSettingsFile& settings_;
  tav::ClipPlayer& player_;
  tav::TRandom random_;
  tav::TScoreStore scores_;
  tav::TGameControl game_;
  tav::ui::TAppSettings appSettings_{game_};
  // Where the selection mark was last asked to be painted.
  std::optional<tav::CellPos> markedCell_;
  // The program is ending without the player: nobody answers a question.
  bool unattended_ = false;
  // Waits out a burst of changes (a window dragged across the screen) before the settings are
  // written.
  QTimer settingsSaveDelay_;

 public:
  // The other windows of the program, each made at its first showing (or first use by a test)
  // and owned here until the main window goes. What they show comes from the settings and the
  // score store when they are shown, so when they are made does not matter. They refer to
  // members above (the score store, the pictures), so they are declared last and go first;
  // this window is their parent only as their owner window, for modality and placement.
  tav::ui::TFirstUse<TAboutBox> AboutBox;
  tav::ui::TFirstUse<TSureDlg> SureDlg;
  tav::ui::TFirstUse<TfmScores> fmScores;
  tav::ui::TFirstUse<TfmSnds> fmSnds;
  tav::ui::TFirstUse<TfmPiecesView> fmPiecesView;
  // A window of its own, with no parent: no modal window of the program blocks it.
  tav::ui::TFirstUse<THelpViewer> HelpViewer;

 private:
  // Shows topics in HelpViewer, so it goes before it.
  std::unique_ptr<THelpKey> helpKey_;
};
