#pragma once

// A score window over a store in a temporary folder, with the main window's hooks replaced by
// plain fields and the error box by a recorder. The window is shown without exec(), so a test
// drives it directly; a question of SureDlg is answered by a scheduled click.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <string>
#include <utility>
#include <vector>

#include "AnswerModal.h"
#include "Dlg.h"
#include "Random.h"
#include "ScoreStore.h"
#include "ScoresBx.h"
#include "Speaker.h"
#include "TypeText.h"
#include "UiKit.h"
#include "bgrids.h"

namespace scorewin_test {

inline const std::string kSep = "\xB0";

using tav::testing::TypeText;

inline std::string Rec(const std::string& name, int score, int time) {
  return name + kSep + std::to_string(score) + kSep + std::to_string(time);
}

// Records the messages of the error and warning boxes while it lives, in the order shown, and
// puts the real boxes back afterwards.
class ErrorBoxRecorder {
 public:
  ErrorBoxRecorder() : saved_(tav::ui::ErrorBox()), savedWarning_(tav::ui::WarningBox()) {
    tav::ui::ErrorBox() = [this](QWidget*, const QString& message) { messages.push_back(message); };
    tav::ui::WarningBox() = [this](QWidget*, const QString& message) {
      messages.push_back(message);
      warnings.push_back(message);
    };
  }
  ~ErrorBoxRecorder() {
    tav::ui::ErrorBox() = saved_;
    tav::ui::WarningBox() = savedWarning_;
  }
  ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
  ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

  // Every message; those of the warning box also in `warnings`.
  QStringList messages;
  QStringList warnings;

 private:
  std::function<void(QWidget*, const QString&)> saved_;
  std::function<void(QWidget*, const QString&)> savedWarning_;
};

struct Rig {
  static constexpr int kStamp = 45000;

  Rig() : store(random, dir.filePath(QStringLiteral("Scores.dat")).toStdString()) {
    store.SetDateSource([] { return kStamp; });
    window.PlayEvent = [this](tav::SoundEvent e) { events.push_back(e); };
  }

  ~Rig() {
    window.hide();
    sure.hide();
  }

  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  QString FilePath() const { return QString::fromStdString(store.FilePath()); }

  // Writes a score file with these plain record lines (slot 1 first); the window reads it when
  // it is first shown.
  void WriteFile(const std::vector<std::string>& records) {
    QFile file(FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string bytes = tav::scorefile::EncodeFile(records, kStamp);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  // Five places of one group, the other groups empty.
  void WriteGroup(int group, const std::vector<std::string>& places) {
    std::vector<std::string> records(tav::TScoreStore::kRecordSlots);
    for (std::size_t i = 0; i < places.size(); ++i) records[group * 5 + i] = places[i];
    WriteFile(records);
  }

  QByteArray FileBytes() const {
    QFile file(FilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // What a fresh run of the program would find in the file.
  std::string StoredOnDisk(int group, int place) const {
    tav::ScriptedRandom otherRandom;
    tav::TScoreStore fresh(otherRandom, store.FilePath());
    fresh.LoadScores();
    return fresh.Record(group, place);
  }

  void Show() {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // Activation leaves queued work behind (a line edit checks its selection a moment later);
    // let it run now, as the event loop of a modal window would, not in the next showing.
    QCoreApplication::processEvents();
  }

  // Shows the window as its openers do, for the group in `group`.
  void OpenForEntry(int score, int seconds) {
    window.SetUpEntry({group, score, seconds});
    Show();
  }

  void OpenForView() {
    window.SetUpView(group);
    Show();
  }

  QLineEdit* Editor() const { return window.sgScores->InplaceEditor(); }

  QStringList Column(int col) const {
    QStringList texts;
    for (int row = 0; row < window.sgScores->RowCount(); ++row)
      texts << window.sgScores->Cells(col, row);
    return texts;
  }

  // What the window said to a screen reader last, once nothing waits to be said: phrases go out
  // a moment apart.
  QString Said() const {
    const auto* speaker = window.findChild<tav::ui::TSpeaker*>();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([speaker] { return !speaker->Waiting(); }, 2000));
    return speaker->Said();
  }

  QString NameCell() const { return window.sgScores->Cells(1, window.FNewRow); }

  bool EditorOnNameCell() const {
    const TBStringGrid* grid = window.sgScores;
    return grid->Col() == 1 && grid->Row() == window.FNewRow && Editor()->isVisible() &&
           Editor()->hasFocus() && Editor()->geometry() == grid->CellRect(1, window.FNewRow);
  }

  void TypeName(const QString& name) {
    Editor()->selectAll();
    TypeText(Editor(), name);
  }

  void PressEnter() { QTest::keyClick(Editor(), Qt::Key_Return); }

  // Clicks btClear and answers the question; returns the question as it was shown.
  QString ClearAnswering(bool yes) {
    QString question;
    tav::testing::AnswerModal(&sure, [this, yes, &question] {
      question = sure.lbDlg->text();
      (yes ? sure.OKBtn : sure.CancelBtn)->click();
    });
    QTest::mouseClick(window.btClear, Qt::LeftButton);
    // The window system hands activation back to the score window after the question.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QCoreApplication::processEvents();
    return question;
  }

  ErrorBoxRecorder errors;
  QTemporaryDir dir;
  tav::ScriptedRandom random;
  tav::TScoreStore store;
  TSureDlg sure;
  TfmScores window{store, sure};

  int group = 0;
  std::vector<tav::SoundEvent> events;
};

}  // namespace scorewin_test
