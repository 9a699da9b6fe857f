#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include "MainWindowFixture.h"
#include "Settings.h"
#include "Snds.h"

namespace tav {
namespace {

using testing::MainWindowFixture;

class SettingsTest : public MainWindowFixture {};

TEST_F(SettingsTest, FirstRunUsesTheLayoutsValues) {
  TForm1& f = Open();
  const ui::TSettingsValues defaults;
  EXPECT_EQ(defaults, (ui::TSettingsValues{127, 361, 2, 0, 511, QString()}));
  EXPECT_EQ(f.Game().Modes().AIMode, 2);
  EXPECT_EQ(f.StyleOffset(), 0);
  EXPECT_EQ(f.FSoundMask, 511);
  EXPECT_TRUE(f.fmSnds->cbBegin->isChecked());
}

TEST_F(SettingsTest, WrittenOnceWhenTheWindowClosesAndReadBack) {
  TForm1& f = Open();
  f.nOnChange->trigger();
  f.nHigh->trigger();
  f.FSoundMask = 0x1005;
  f.move(200, 150);
  EXPECT_FALSE(settings->contains("AIMode")) << "nothing is written before the window closes";
  Reopen();
  EXPECT_EQ(settings->value("AIMode").toInt(), 9);
  EXPECT_EQ(settings->value("Sounds").toInt(), 0x1005);
  EXPECT_EQ(form->Game().Modes().AIMode, 9);
  EXPECT_TRUE(form->nOnChange->isChecked());
  EXPECT_TRUE(form->tbHigh->isChecked());
  EXPECT_EQ(form->FSoundMask, 0x1005);
  EXPECT_FALSE(form->fmSnds->cbInsert->isChecked());
  EXPECT_TRUE(form->fmSnds->cbBegin->isChecked());
}

TEST_F(SettingsTest, SettingsThatCannotBeWrittenShowTheErrorAndTheWindowStillCloses) {
  // A file where the settings' folder should be stops root as well as anyone.
  QFile blocker(dir.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  settings =
      std::make_unique<QSettings>(dir.filePath("blocked/settings.ini"), QSettings::IniFormat);
  TForm1& f = Open();
  f.nHigh->trigger();
  f.close();
  EXPECT_FALSE(f.isVisible());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("blocked/settings.ini")) << errors[0].toStdString();
}

// A file that cannot be parsed is not a failed write: it is rewritten with the five values, and no
// error is shown.
TEST_F(SettingsTest, SettingsFileOfBinaryGarbageIsRewrittenWithoutAnError) {
  QByteArray garbage;
  for (int i = 0; i < 4000; ++i) garbage.append(static_cast<char>(i * 7919 % 256));
  QFile file(dir.filePath("settings.ini"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(garbage);
  file.close();
  settings = std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);

  TForm1& f = Open();
  f.nOnChange->trigger();
  f.close();
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  const QSettings reread(dir.filePath("settings.ini"), QSettings::IniFormat);
  EXPECT_EQ(reread.status(), QSettings::NoError);
  EXPECT_EQ(reread.value("AIMode").toInt(), 8);
  EXPECT_EQ(reread.value("Sounds").toInt(), 511);
}

TEST_F(SettingsTest, StoredModesDecodeToSwitchesAndLevel) {
  struct Case {
    int aiMode;
    bool randomOn;
    bool onChange;
    int level;
    bool levelEnabled;
  };
  for (const Case& c : {Case{5, false, true, 2, true}, Case{-1, false, false, 2, false},
                        Case{0, false, false, 3, false}, Case{-2, false, false, 1, false},
                        Case{9, true, true, 3, true}, Case{1, true, false, 1, true}}) {
    settings->setValue("AIMode", c.aiMode);
    Open();
    EXPECT_EQ(form->nRandom->isChecked(), c.randomOn) << c.aiMode;
    EXPECT_EQ(form->tbRandom->isChecked(), c.randomOn) << c.aiMode;
    EXPECT_EQ(form->nOnChange->isChecked(), c.onChange) << c.aiMode;
    EXPECT_EQ(form->Game().Modes().Level, c.level) << c.aiMode;
    EXPECT_EQ(form->nLevel->menuAction()->isEnabled(), c.levelEnabled) << c.aiMode;
    EXPECT_EQ(form->tbLow->isEnabled(), c.levelEnabled) << c.aiMode;
    form.reset();
  }
}

TEST_F(SettingsTest, HandEditedValuesFallBackToTheirDefaults) {
  settings->setValue("Top", "abc");
  settings->setValue("Left", "99999999999");
  settings->setValue("AIMode", 42);
  settings->setValue("PV", 16);
  settings->setValue("Sounds", "");
  const ui::TSettingsValues v = ui::TSettings::Load(*settings);
  EXPECT_EQ(v.Top, 127);
  EXPECT_EQ(v.Left, 361);
  EXPECT_EQ(v.AIMode, 2);
  EXPECT_EQ(v.PV, 16) << "good values still count";
  EXPECT_EQ(v.Sounds, 511);
  settings->setValue("AIMode", -3);
  EXPECT_EQ(ui::TSettings::Load(*settings).AIMode, 2);
  settings->setValue("Sounds", 0x12345);
  EXPECT_EQ(ui::TSettings::Load(*settings).Sounds, 0x2345) << "the set is the low 16 bits";
}

// Where the layout's position fits on the screen is a matter of the screen (see PlacementTest);
// here the stored position lands wherever a first run lands.
TEST_F(SettingsTest, APositionOffEveryScreenFallsBackToTheLayouts) {
  const QPoint firstRun = Open().pos();
  form.reset();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  settings->setValue("Left", screen.right() + 5000);
  settings->setValue("Top", screen.bottom() + 5000);
  TForm1& f = Open();
  EXPECT_EQ(f.pos(), firstRun);
  EXPECT_EQ(f.pos().y(), 127);
}

}  // namespace
}  // namespace tav
