#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "GameView.h"
#include "ScoreStore.h"
#include "SoundEvent.h"

class QEvent;
class QFrame;
class QHideEvent;
class QKeyEvent;
class QLabel;
class QPushButton;
class QShowEvent;
class TBCustomGrid;
class TBStringGrid;
class TSureDlg;

namespace tav::ui {
class TSpeaker;
}

// Shows the store's message for the player, when it has one to give: once per run, the reason
// why the table is kept in memory only.
void ShowScoreStoreNotice(QWidget* parent, tav::TScoreStore& store);

// The score table of one group: five places read-only (view mode), or six rows with the result
// of the game just ended standing at its rank and its name cell open for typing (entry mode).
// The name cell takes typing exactly in entry mode; otherwise the places are read one by one.
// The only place where
// results enter the store and where a group is cleared; the store is written when the window
// hides after a change. Created once; shown modally.
class TfmScores : public QDialog {
  Q_OBJECT

 public:
  // Both must stay alive while the window is in use; the window sets sureDlg's
  // EntryNameInProgress so that the question is worded from the table's state.
  TfmScores(tav::TScoreStore& store, TSureDlg& sureDlg, QWidget* parent = nullptr);

  // Supplied by the main window; unset means no sound.
  std::function<void(tav::SoundEvent)> PlayEvent;

  QPushButton* btOK;
  QPushButton* btClear;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QFrame* Bevel1;
  TBStringGrid* sgScores;
  // Says why the name editor left out what was typed: every character the score file cannot hold,
  // with the letters it can, or a name longer than it keeps. Shown until the entry ends, as much
  // as fits on its line; the whole hint is its tooltip and accessible name.
  QLabel* lbNameHint;

  // The table row, 0 to 5, of the new result in entry mode.
  int FNewRow = 0;

  // Modal showings of a group (0 to 9). The entry opener has already played its sound and
  // checked that the result beats the fifth place of its group; a result that does not is shown
  // in view mode and dropped.
  void ShowForView(int group);
  void ShowForEntry(const tav::GameResult& result);
  // The mode, the group and the result of the next showing, without showing the window.
  void SetUpView(int group);
  void SetUpEntry(const tav::GameResult& result);

  bool EntryMode() const { return entry_; }
  int Group() const { return group_; }

  // Fills the grid for the group and the mode.
  void FillTable();
  // Stores the result under the typed name at its place; a blank name drops it. Either way the
  // entry is over afterwards. Does nothing in view mode.
  void StoreNewEntry();

  void FormCreate();
  void FormShow();
  void FormHide();
  void btOKClick();
  void btClearClick();
  void sgScoresKeyDown(TBCustomGrid* sender, int& key, Qt::KeyboardModifiers shift);
  void sgScoresSelectCell(TBCustomGrid* sender, int col, int row, bool& canSelect);

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // Enter belongs to the name editor and the focused button, never to the default button of the
  // window. Esc closes the window in view mode and does nothing while a name is entered.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Words every text in the interface language; again whenever the language changes.
  void RetranslateUi();
  void NameRefused(const QString& refused, bool cut);
  void ShowNameHint();
  void ClearNameHint();
  // True when what was typed holds nothing the table can keep but letters were refused: a name
  // in another script, not a blank one.
  bool OnlyRefusedTyped() const;
  // What a screen reader hears with the name field: the result being entered, in entry mode,
  // and why a letter was refused.
  void DescribeNameField();
  // Entry mode on or off: the name cell can be typed into exactly while it is on.
  void SetEntryMode(bool on);
  // What a screen reader reads for a cell: outside entry mode the name cell reads its whole place.
  QString CellSpoken(int col, int row) const;
  // The result being entered, as the store ranks and keeps it; the name is filled in later.
  tav::TScoreRecord NewResult() const;
  void WriteRow(int row, const QString& number, const QString& name, const QString& score,
                const QString& time);
  void OpenNameEditor();

  tav::TScoreStore& store_;
  TSureDlg& sureDlg_;
  // Tells a screen reader what became of a result and of a clearing.
  tav::ui::TSpeaker* speaker_ = nullptr;
  // The group of the next or current showing, the mode, and the result of an entry.
  int group_ = 0;
  bool entry_ = false;
  tav::GameResult result_;
  // The name of the entry as the player has typed it so far, offered as the last name stored.
  QString typedName_;
  // What the name hint tells of the entry in progress: each refused character once, in the order
  // typed, and the whole text of the hint.
  QString hintRefused_;
  bool hintCut_ = false;
  QString hintText_;
};
