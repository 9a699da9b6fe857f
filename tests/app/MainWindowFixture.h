#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "ClipPlayer.h"
#include "Settings.h"
#include "Tavmain.h"
#include "UiKit.h"
#include "bgrids.h"

namespace tav::testing {

class RecordingPlayer : public ClipPlayer {
 public:
  QStringList played;
  void Play(const QString& name) override { played << name; }
};

// A main window over settings and a score file in a temporary folder; error boxes are recorded
// instead of shown.
class MainWindowFixture : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<ui::TSettingsFile> settingsFile;
  RecordingPlayer player;
  std::unique_ptr<TForm1> form;
  QStringList errors;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    settings = std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
    ui::ErrorBox() = [this](QWidget*, const QString& message) { errors << message; };
    ui::WarningBox() = [this](QWidget*, const QString& message) { errors << message; };
  }

  void TearDown() override {
    form.reset();
    ui::ErrorBox() = programErrorBox;
    ui::WarningBox() = programWarningBox;
  }

  // The error box the program shows, as it was before the fixture put its recorder in place.
  const std::function<void(QWidget*, const QString&)> programErrorBox = ui::ErrorBox();
  const std::function<void(QWidget*, const QString&)> programWarningBox = ui::WarningBox();

  // The settings file of the next main window: the file of `settings`, with what the test put
  // there written out, looked at afresh. Something other than a file there (a pipe would hold
  // Qt's settings for good), or a file larger than the game reads, is left as it is.
  ui::TSettingsFile& FreshSettingsFile() {
    form.reset();
    const QFileInfo file(settings->fileName());
    if (!file.exists() || (file.isFile() && file.size() <= ui::TSettingsFile::kLargestFile))
      settings->sync();
    settingsFile = std::make_unique<ui::TSettingsFile>(settings->fileName());
    return *settingsFile;
  }

  TForm1& Open() {
    form = std::make_unique<TForm1>(FreshSettingsFile(), player,
                                    dir.filePath("Scores.dat").toStdString());
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return *form;
  }

  // Opened and made the active window, where the player's keys go.
  TForm1& OpenActive() {
    TForm1& f = Open();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    return f;
  }

  void Reopen() {
    form->close();
    form.reset();
    settings = std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
    Open();
  }

  // Presses a field cell with the mouse, as the player does.
  void Press(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    const QRect r = form->dgField->CellRect(col, row);
    QTest::mouseClick(form->dgField, button, {}, r.center());
  }

  TRules& Rules() { return form->Game().Rules(); }

  // Starts a game, then empties the board so that a test can lay out its own position.
  void StartOnEmptyBoard() {
    QTest::mouseClick(form->btStartStop, Qt::LeftButton);
    Rules().SetBoard({});
    form->dgField->update();
    player.played.clear();
  }
};

}  // namespace tav::testing
