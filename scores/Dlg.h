#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QEvent;
class QFrame;
class QLabel;
class QPushButton;
class QShowEvent;

// The borderless question before a score group is cleared. "Да" closes it with Accepted,
// "Нет" (also Enter and Esc) with Rejected. Created once and shown modally by the score window.
class TSureDlg : public QDialog {
  Q_OBJECT

 public:
  // The question is put together from these three, each shown through tr(); the look-alike
  // Latin letters in them are the program's own.
  //: The question before a high score table is cleared; " кpоме pезyльтата последней игpы" and
  //: "?" may follow it.
  static constexpr const char* kQuestion =
      QT_TR_NOOP("Вы действительно хотите очистить таблицy pезyльтатов");
  //: Follows the question when a new result is being entered: the table is cleared except for
  //: the result of the game just played.
  static constexpr const char* kExceptLastGame = QT_TR_NOOP(" кpоме pезyльтата последней игpы");
  //: Ends the question.
  static constexpr const char* kQuestionMark = QT_TR_NOOP("?");

  explicit TSureDlg(QWidget* parent = nullptr);

  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QFrame* Bevel1;
  QLabel* lbDlg;
  QFrame* Bevel2;

  // The untrimmed text of the name being typed while the score window is in entry mode, and a
  // null string otherwise. Set by the score window; unset means no entry is in progress.
  std::function<QString()> EntryNameInProgress;

  // Words the question for the state of the score window and puts the focus on "Нет", so that
  // a hasty Enter keeps the table. Runs whenever the window becomes active.
  void FormActivate();

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Words the buttons in the interface language; again whenever the language changes. The
  // question is worded at every showing.
  void RetranslateUi();
};
