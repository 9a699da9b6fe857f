#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>

#include "MainWindowFixture.h"
#include "PosixObstacles.h"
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
  EXPECT_TRUE(errors[0].contains("часть пути — не папка")) << errors[0].toStdString();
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

// What stands at a path, without following a link.
mode_t KindAt(const QString& path) {
  struct stat st {};
  return lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

bool MakePipe(const QString& path) {
  return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

QByteArray Garbage() {
  QByteArray garbage;
  for (int i = 0; i < 4000; ++i) garbage.append(static_cast<char>(i * 7919 % 256));
  return garbage;
}

// Something other than a regular file at the settings file's path is never opened (a named pipe
// would hold the start-up for good): the window opens on the defaults, the player is told once,
// and closing writes nothing and says nothing more.
TEST_F(SettingsTest, SettingsFileThatIsNoRegularFileIsNeverOpenedAndTheDefaultsPlay) {
  struct Case {
    const char* name;
    std::function<bool(const QString& path)> make;
    mode_t kind;
    QString says;
  };
  const Case cases[] = {
      {"a named pipe", MakePipe, S_IFIFO, QStringLiteral("именованный канал")},
      {"a folder", [](const QString& path) { return QDir().mkdir(path); }, S_IFDIR,
       QStringLiteral("папка")},
      {"a link to a named pipe",
       [](const QString& path) {
         return MakePipe(path + ".pipe") && QFile::link(path + ".pipe", path);
       },
       S_IFLNK, QStringLiteral("именованный канал")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    const QString path = dir.filePath(QString::fromLatin1(c.name).replace(' ', '-') + ".ini");
    settings = std::make_unique<QSettings>(path, QSettings::IniFormat);  // before the file
    ASSERT_TRUE(c.make(path));

    TForm1& f = Open();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(path)) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(c.says)) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("по умолчанию")) << errors[0].toStdString();
    EXPECT_EQ(f.Game().Modes().AIMode, 2);
    EXPECT_EQ(f.FSoundMask, 511);

    f.nHigh->trigger();
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(errors.size(), 1) << "told once";
    EXPECT_EQ(KindAt(path), c.kind);
    EXPECT_FALSE(QFileInfo::exists(path + ".lock"));
    form.reset();
  }
}

// A link to a regular file is followed, for reading and for writing, and stays a link.
TEST_F(SettingsTest, LinkToARegularFileIsFollowed) {
  const QString real = dir.filePath("elsewhere.ini");
  {
    QSettings stored(real, QSettings::IniFormat);
    stored.setValue("AIMode", 9);
  }
  const QString link = dir.filePath("linked.ini");
  ASSERT_TRUE(QFile::link(real, link));
  settings = std::make_unique<QSettings>(link, QSettings::IniFormat);
  TForm1& f = Open();
  EXPECT_EQ(f.Game().Modes().AIMode, 9);
  f.nLow->trigger();
  f.close();
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_EQ(KindAt(link), S_IFLNK);
  const QSettings reread(real, QSettings::IniFormat);
  EXPECT_EQ(reread.value("AIMode").toInt(), 7);
}

// A folder or a pipe where Qt keeps the lock of the settings file would keep the save waiting
// for good: the save gives up, says why, and the window closes.
TEST_F(SettingsTest, LockThatIsNoRegularFileStopsTheSaveButNotTheQuit) {
  struct Case {
    const char* name;
    std::function<bool(const QString& path)> make;
    QString says;
  };
  const Case cases[] = {
      {"a folder", [](const QString& path) { return QDir().mkdir(path); },
       QStringLiteral("папка")},
      {"a named pipe", MakePipe, QStringLiteral("именованный канал")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    const QString lock = settings->fileName() + ".lock";
    ASSERT_TRUE(c.make(lock));
    TForm1& f = Open();
    f.nHigh->trigger();
    f.close();
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("Не удалось сохранить настройки")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(lock)) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(c.says)) << errors[0].toStdString();
    EXPECT_FALSE(settings->contains("AIMode"));
    form.reset();
    ASSERT_TRUE(QDir().rmdir(lock) || QFile::remove(lock));
  }
}

// Each obstacle holds for root as well, who runs the tests: a write-protected file or folder is
// met by a thread that has given up root's power over permission bits, a full disk is a file
// size limit. The message gives the reason, and the file on disk stays as it was.
TEST_F(SettingsTest, FailedSaveSaysWhyAndKeepsTheFile) {
  struct Case {
    const char* name;
    QByteArray stored;  // the file's bytes before; none for no file
    // Puts the obstacle in place and returns what takes it away again.
    std::function<std::function<void()>(const QString& path)> place;
    QString says;
  };
  const auto readOnly = [](const QString& path) {
    return testing::ModeThatHolds(QFile::encodeName(path).toStdString(), 0444, 0644);
  };
  // Longer than the file size limit below, as the rewritten file would be.
  const QByteArray values = "[General]\nAIMode=5\nNote=" + QByteArray(200, 'x') + "\n";
  const Case cases[] = {
      {"a read-only file", values, readOnly, QStringLiteral("только для чтения")},
      {"an unparseable read-only file", Garbage(), readOnly, QStringLiteral("только для чтения")},
      {"a read-only folder", {},
       [](const QString& path) {
         return testing::ModeThatHolds(
             QFile::encodeName(QFileInfo(path).absolutePath()).toStdString(), 0555, 0755);
       },
       QStringLiteral("только для чтения")},
      {"a full disk", values,
       [](const QString&) -> std::function<void()> {
         auto limit = std::make_shared<testing::FileSizeLimit>();
         return [limit]() mutable { limit.reset(); };
       },
       QStringLiteral("нет места")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    QTemporaryDir caseDir;
    const QString path = caseDir.filePath("settings.ini");
    if (!c.stored.isNull()) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.stored);
    }
    settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    TForm1& f = Open();
    f.nHigh->trigger();
    const std::function<void()> takeAway = c.place(path);
    f.close();
    takeAway();
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("Не удалось сохранить настройки: " + path))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(c.says)) << errors[0].toStdString();
    QFile file(path);
    if (c.stored.isNull()) {
      EXPECT_FALSE(file.exists());
    } else {
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), c.stored) << "the file on disk is untouched";
    }
    form.reset();
  }
}

// Replaced by something other than a file while the game runs: the save does not open it.
TEST_F(SettingsTest, SettingsFileReplacedByAFolderIsNotWritten) {
  const QString path = settings->fileName();
  TForm1& f = Open();
  ASSERT_TRUE(QDir().mkdir(path));
  f.close();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains(path + " — папка, а не обычный файл")) << errors[0].toStdString();
  EXPECT_EQ(KindAt(path), S_IFDIR);
}

// The player's file is the one Qt's settings keep for the program, so earlier runs' settings
// stay; $XDG_CONFIG_HOME moves it.
TEST(SettingsFileTest, UserPathIsWhereQtKeepsTheProgramsSettings) {
  const QString organization = QCoreApplication::organizationName();
  const QString application = QCoreApplication::applicationName();
  const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
  QCoreApplication::setOrganizationName("Vestrel Co");
  QCoreApplication::setApplicationName("Tavlora");
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(ui::TSettingsFile::UserPath(),
            QSettings(QSettings::UserScope, "Vestrel Co", "Tavlora").fileName());
  qputenv("XDG_CONFIG_HOME", "/somewhere/config");
  EXPECT_EQ(ui::TSettingsFile::UserPath(), "/somewhere/config/Vestrel Co/Tavlora.conf");
  if (configHome.isNull()) {
    qunsetenv("XDG_CONFIG_HOME");
  } else {
    qputenv("XDG_CONFIG_HOME", configHome);
  }
  QCoreApplication::setOrganizationName(organization);
  QCoreApplication::setApplicationName(application);
}

// A save without the position (where windows cannot be placed) writes none into a new file and
// leaves the one of an earlier run as it was.
TEST(SettingsFileTest, SaveWithoutPositionKeepsTheStoredOne) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Tavlora.conf");
  ui::TSettingsValues values;
  values.Left = -3;
  values.Top = -30;
  values.PV = 8;
  {
    ui::TSettingsFile file(path);
    file.Save(values, false);
  }
  {
    const QSettings written(path, QSettings::IniFormat);
    EXPECT_FALSE(written.contains("Left"));
    EXPECT_FALSE(written.contains("Top"));
    EXPECT_EQ(written.value("PV").toInt(), 8);
  }
  {
    QSettings earlier(path, QSettings::IniFormat);
    earlier.setValue("Left", 40);
    earlier.setValue("Top", 50);
  }
  ui::TSettingsFile file(path);
  file.Save(values, false);
  const ui::TSettingsValues read = file.Load();
  EXPECT_EQ(read.Left, 40);
  EXPECT_EQ(read.Top, 50);
  EXPECT_EQ(read.PV, 8);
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
