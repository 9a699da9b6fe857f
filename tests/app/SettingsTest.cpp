#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>

#include "AnswerModal.h"
#include "MainWindowFixture.h"
#include "PosixObstacles.h"
#include "ScoreFileAccess.h"
#include "Settings.h"
#include "Snds.h"
#include "pview.h"

namespace tav {
namespace {

using testing::MainWindowFixture;

class SettingsTest : public MainWindowFixture {};

TEST_F(SettingsTest, FirstRunUsesTheLayoutsValues) {
  TForm1& f = Open();
  const ui::TSettingsValues defaults;
  EXPECT_EQ(defaults, (ui::TSettingsValues{127, 361, 2, 0, 511, QString()}));
  EXPECT_EQ(f.Game().Modes().AIMode(), 2);
  EXPECT_EQ(f.StyleOffset(), 0);
  EXPECT_EQ(f.Settings().Sounds(), 511);
}

// The settings are written a moment after they change, with the window still open, so that a
// session that ends without the window's close loses no choice; and read back at the next start.
TEST_F(SettingsTest, WrittenSoonAfterAChangeAndReadBack) {
  TForm1& f = Open();
  f.nOnChange->trigger();
  f.nHigh->trigger();
  f.Settings().SetSounds(0x1005);
  f.move(200, 150);
  EXPECT_FALSE(settings->contains("AIMode")) << "a burst of changes is written once, after it";
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        settings->sync();
        return settings->value("AIMode").toInt() == 9 &&
               settings->value("Sounds").toInt() == 0x1005 &&
               settings->value("Left").toInt() == 200;
      },
      5000));
  Reopen();
  EXPECT_EQ(settings->value("AIMode").toInt(), 9);
  EXPECT_EQ(settings->value("Sounds").toInt(), 0x1005);
  EXPECT_EQ(form->Game().Modes().AIMode(), 9);
  EXPECT_TRUE(form->nOnChange->isChecked());
  EXPECT_TRUE(form->tbHigh->isChecked());
  EXPECT_EQ(form->Settings().Sounds(), 0x1005);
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
    // Told once the window is on the screen, over it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(path)) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(c.says)) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("по умолчанию")) << errors[0].toStdString();
    EXPECT_EQ(f.Game().Modes().AIMode(), 2);
    EXPECT_EQ(f.Settings().Sounds(), 511);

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
  EXPECT_EQ(f.Game().Modes().AIMode(), 9);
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
    QString advice;  // what the player is told to do; %1 stands for the file's folder
  };
  const auto readOnly = [](const QString& path) {
    return testing::ModeThatHolds(QFile::encodeName(path).toStdString(), 0444, 0644);
  };
  const QByteArray values = "[General]\nAIMode=5\nNote=" + QByteArray(200, 'x') + "\n";
  const Case cases[] = {
      {"a read-only file", values, readOnly, QStringLiteral("файл защищён от записи"),
       QStringLiteral("Разрешите запись в папку %1 ")},
      {"an unparseable read-only file", Garbage(), readOnly,
       QStringLiteral("файл защищён от записи"), QStringLiteral("Разрешите запись в папку %1 ")},
      {"a read-only folder",
       {},
       [](const QString& path) {
         return testing::ModeThatHolds(
             QFile::encodeName(QFileInfo(path).absolutePath()).toStdString(), 0555, 0755);
       },
       QStringLiteral("только для чтения"),
       QStringLiteral("Разрешите запись в папку %1 ")},
      {"a full disk", values,
       [](const QString&) -> std::function<void()> {
         // Shorter than the settings the save writes.
         auto limit = std::make_shared<testing::FileSizeLimit>(20);
         return [limit]() mutable { limit.reset(); };
       },
       QStringLiteral("нет места"), QStringLiteral("Освободите место на диске.")},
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
    EXPECT_TRUE(errors[0].contains("Не удалось сохранить настройки в файл " + path + ": "))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(c.says)) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(c.advice.arg(caseDir.path()))) << errors[0].toStdString();
    EXPECT_FALSE(errors[0].contains(".lock")) << "the lock is the game's own business";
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
  EXPECT_TRUE(errors[0].contains("Не удалось сохранить настройки в файл " + path +
                                 ": там папка, а не обычный файл."))
      << errors[0].toStdString();
  EXPECT_TRUE(errors[0].contains("Уберите или переименуйте " + path + "."))
      << errors[0].toStdString();
  EXPECT_EQ(KindAt(path), S_IFDIR);
}

// The player's file is the one Qt's settings keep for the program, so earlier runs' settings
// stay; an absolute $XDG_CONFIG_HOME moves it, a relative one is ignored, and the bytes of the
// folders are kept as the system gives them, UTF-8 or not.
TEST(SettingsFileTest, UserPathIsWhereQtKeepsTheProgramsSettings) {
  const QString organization = QCoreApplication::organizationName();
  const QString application = QCoreApplication::applicationName();
  const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
  const QByteArray home = qgetenv("HOME");
  QCoreApplication::setOrganizationName("Vestrel Co");
  QCoreApplication::setApplicationName("Tavlora");
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(QFile::decodeName(QByteArray::fromStdString(ui::TSettingsFile::UserPath())),
            QSettings(QSettings::UserScope, "Vestrel Co", "Tavlora").fileName());
  struct Case {
    const char* home;
    const char* configHome;  // none: unset
    std::string path;
  };
  const Case cases[] = {
      {"/home/p", "/somewhere/config", "/somewhere/config/Vestrel Co/Tavlora.conf"},
      {"/home/p", "/somewhere/config/", "/somewhere/config/Vestrel Co/Tavlora.conf"},
      {"/home/p", "relcfg", "/home/p/.config/Vestrel Co/Tavlora.conf"},
      {"/home/p", "", "/home/p/.config/Vestrel Co/Tavlora.conf"},
      {"/home/\xE9t\xE9", nullptr, "/home/\xE9t\xE9/.config/Vestrel Co/Tavlora.conf"},
      {"/home/p", "/cfg/\xFF", "/cfg/\xFF/Vestrel Co/Tavlora.conf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    qputenv("HOME", c.home);
    if (c.configHome)
      qputenv("XDG_CONFIG_HOME", c.configHome);
    else
      qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ui::TSettingsFile::UserPath(), c.path);
  }
  qputenv("HOME", home);
  if (configHome.isNull()) {
    qunsetenv("XDG_CONFIG_HOME");
  } else {
    qputenv("XDG_CONFIG_HOME", configHome);
  }
  QCoreApplication::setOrganizationName(organization);
  QCoreApplication::setApplicationName(application);
}

// A settings file in a folder whose name is not UTF-8 is read and written there, not in a
// look-alike folder with U+FFFD in its name.
TEST(SettingsFileTest, PathThatIsNotUtf8IsUsedAsItIs) {
  QTemporaryDir dir;
  const std::string path = QFile::encodeName(dir.path()).toStdString() + "/\xE9t\xE9/settings.ini";
  ui::TSettingsValues values;
  values.AIMode = 9;
  ui::TSettingsFile(path).Save(values);
  EXPECT_EQ(ui::TSettingsFile(path).Load().AIMode, 9);
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  // Qt cannot name what is in the folder to remove it.
  EXPECT_EQ(unlink(path.c_str()), 0);
  EXPECT_EQ(rmdir(path.substr(0, path.rfind('/')).c_str()), 0);
}

// QSettings' "@Variant(...)" value of a list holding one list: one level of nesting.
QByteArray NestedLists(int levels) {
  return "@Variant(" + QByteArray("\\0\\0\\0\\t\\0\\0\\0\\0\\x1").repeated(levels) + ")";
}

// Only the known keys of [General] are read, each as plain text: nothing else in the file is
// parsed, so no value, however deeply nested, can crash the reader.
TEST(SettingsTextTest, OnlyTheKnownKeysAreReadWhateverElseTheFileHolds) {
  struct Case {
    const char* name;
    QByteArray text;
    int aiMode;
  };
  const Case cases[] = {
      {"deep unknown key", "[General]\nDeep=" + NestedLists(200000) + "\nAIMode=5\n", 5},
      {"deep known key", "[General]\nAIMode=" + NestedLists(200000) + "\n", 2},
      {"other section", "[Other]\nAIMode=5\n", 2},
      {"before any section", "AIMode=5\n[Other]\nAIMode=7\n", 5},
      {"byte order mark, CRLF", "\xEF\xBB\xBF[General]\r\nAIMode=5\r\n", 5},
      {"quoted, blanks", "[General]\n  AIMode = \"5\"  \n", 5},
      {"last one counts", "[General]\nAIMode=5\nAIMode=6\n", 6},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::TSettings::Parse(c.text).AIMode, c.aiMode) << c.name;
}

// A save writes the file byte for byte as Qt's settings write the same values, so the file stays
// as earlier versions of the game left it.
TEST(SettingsTextTest, WrittenAsQtsSettingsWriteIt) {
  QTemporaryDir dir;
  const ui::TSettingsValues values{150, 200, 9, 16, 4101, QStringLiteral("en")};
  ui::TSettingsValues noLanguage = values;
  noLanguage.Language.clear();
  for (const ui::TSettingsValues& v : {values, noLanguage}) {
    const QString path = dir.filePath(v.Language.isEmpty() ? "plain.ini" : "en.ini");
    {
      QSettings qt(path, QSettings::IniFormat);
      for (const auto& [key, value] : {std::pair{"Top", v.Top}, {"Left", v.Left},
                                       {"AIMode", v.AIMode}, {"PV", v.PV}, {"Sounds", v.Sounds}})
        qt.setValue(key, value);
      if (!v.Language.isEmpty()) qt.setValue("Language", v.Language);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(ui::TSettings::Text(v), file.readAll());
    EXPECT_EQ(ui::TSettings::Parse(ui::TSettings::Text(v)), v);
  }
}

// Saves on every change cost nothing while the file holds the values already; a file changed by
// someone else meanwhile is written again.
TEST(SettingsFileTest, SaveOfValuesTheFileHoldsLeavesItAlone) {
  QTemporaryDir dir;
  const std::string path = QFile::encodeName(dir.filePath("settings.ini")).toStdString();
  const auto inode = [&path] {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  ui::TSettingsFile file(path);
  ui::TSettingsValues values;
  file.Save(values);
  const ino_t first = inode();
  file.Save(values);
  EXPECT_EQ(inode(), first) << "unchanged values: not written";
  values.AIMode = 9;
  file.Save(values);
  EXPECT_NE(inode(), first);
  {
    QFile other(QString::fromStdString(path + ".other"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[General]\nAIMode=1\n");
  }
  ASSERT_EQ(rename((path + ".other").c_str(), path.c_str()), 0);
  file.Save(values);
  EXPECT_EQ(ui::TSettingsFile(path).Load(), values);
}

// A file far larger than any settings file is never read: a sparse 4 GB file, or 3.6 MB of
// nested lists under one key, as Qt's own parser would recurse through until the stack ran out.
// It is moved aside at once, the game starts on the defaults, the player is told once, and the
// next save writes a fresh file.
TEST_F(SettingsTest, FileLargerThanAnySettingsFileIsMovedAsideUnreadAtOnce) {
  struct Case {
    const char* name;
    std::function<bool(const QString& path)> make;
  };
  const Case cases[] = {
      {"a sparse 4 GB file",
       [](const QString& path) {
         QFile file(path);
         return file.open(QIODevice::WriteOnly) && file.resize(qint64(4) << 30);
       }},
      {"3.6 MB of nested lists",
       [](const QString& path) {
         QFile file(path);
         return file.open(QIODevice::WriteOnly) &&
                file.write("[General]\nAIMode=9\nDeep=" + NestedLists(200000) + "\n") > 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    const QString path = settings->fileName();
    ASSERT_TRUE(c.make(path));
    const qint64 size = QFileInfo(path).size();
    QElapsedTimer started;
    started.start();
    TForm1& f = Open();
    EXPECT_LT(started.elapsed(), 3000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(path + ".damaged")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("по умолчанию")) << errors[0].toStdString();
    EXPECT_EQ(f.Game().Modes().AIMode(), 2);
    EXPECT_EQ(QFileInfo(path + ".damaged").size(), size);
    f.nHigh->trigger();
    const int aiMode = f.Game().Modes().AIMode();
    f.close();
    EXPECT_EQ(errors.size(), 1) << "told once";
    EXPECT_EQ(ui::TSettingsFile(path).Load().AIMode, aiMode);
    form.reset();
    ASSERT_TRUE(QFile::remove(path + ".damaged"));
    ASSERT_TRUE(QFile::remove(path));
  }
}

// A lock that cannot be taken never holds the quit for long: another copy that holds it, or a
// lock planted by another account in a shared folder, stops the save within a second or so with
// a message naming the lock; a lock file left with the number of a live process in it is no
// lock at all and is taken at once.
TEST_F(SettingsTest, LockThatCannotBeTakenGivesUpSoonAndTheWindowStillCloses) {
  const QString path = settings->fileName();
  const QString lockPath = path + ".lock";
  {
    const scorefile::FileLock otherCopy(QFile::encodeName(path).toStdString(),
                                        std::chrono::milliseconds(0));
    TForm1& f = Open();
    f.nHigh->trigger();
    QElapsedTimer closing;
    closing.start();
    f.close();
    EXPECT_LT(closing.elapsed(), 3000);
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("Не удалось сохранить настройки в файл " + path +
                                   ": в него сейчас пишет другая копия игры."))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("Закройте другую копию игры")) << errors[0].toStdString();
    EXPECT_FALSE(errors[0].contains(lockPath)) << "the lock is the game's own business";
    form.reset();
  }
  {
    QFile left(lockPath);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write(QByteArray::number(QCoreApplication::applicationPid()) + "\nTavlora\nhost\n");
  }
  errors.clear();
  TForm1& f = Open();
  f.nHigh->trigger();
  const int aiMode = f.Game().Modes().AIMode();
  f.close();
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_EQ(ui::TSettingsFile(path).Load().AIMode, aiMode);
}

TEST(SettingsFileTest, LockPlantedByAnotherAccountInASharedFolderStopsTheSaveAtOnce) {
  QTemporaryDir dir;
  ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const std::string shared = QFile::encodeName(dir.filePath("shared")).toStdString();
  ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  const std::string path = shared + "/settings.ini";
  const testing::Account planter{54321, 54321, {}};
  ASSERT_EQ(testing::AsAccount(planter,
                               [&path] {
                                 const int fd = open((path + ".lock").c_str(),
                                                     O_WRONLY | O_CREAT | O_EXCL, 0600);
                                 return fd >= 0 && close(fd) == 0 ? "" : "no lock";
                               }),
            "");
  const std::string said = testing::AsAccount({54322, 54322, {}}, [&path] {
    const auto started = std::chrono::steady_clock::now();
    try {
      ui::TSettingsFile(path).Save({});
      return std::string("saved");
    } catch (const std::runtime_error& e) {
      const auto took = std::chrono::steady_clock::now() - started;
      return std::string(e.what()) + (took < std::chrono::seconds(2) ? "" : " (slow)");
    }
  });
  EXPECT_NE(said.find(path + ".lock"), std::string::npos) << said;
  EXPECT_NE(said.find("(54321)"), std::string::npos) << said;
  EXPECT_EQ(said.find("(slow)"), std::string::npos) << said;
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
    EXPECT_EQ(form->Game().Modes().Level(), c.level) << c.aiMode;
    EXPECT_EQ(form->nLevel->menuAction()->isEnabled(), c.levelEnabled) << c.aiMode;
    EXPECT_EQ(form->tbLow->isEnabled(), c.levelEnabled) << c.aiMode;
    form.reset();
  }
}

TEST(SettingsTextTest, HandEditedValuesFallBackToTheirDefaults) {
  const ui::TSettingsValues v =
      ui::TSettings::Parse("[General]\nTop=abc\nLeft=99999999999\nAIMode=42\nPV=16\nSounds=\n");
  EXPECT_EQ(v.Top, 127);
  EXPECT_EQ(v.Left, 361);
  EXPECT_EQ(v.AIMode, 2);
  EXPECT_EQ(v.PV, 16) << "good values still count";
  EXPECT_EQ(v.Sounds, 511);
  EXPECT_EQ(ui::TSettings::Parse("[General]\nAIMode=-3\n").AIMode, 2);
  EXPECT_EQ(ui::TSettings::Parse("[General]\nSounds=74565\n").Sounds, 0x2345)
      << "the set is the low 16 bits";
  EXPECT_EQ(ui::TSettings::Parse("[General]\nLanguage=de\n").Language, QString());
}

// "PV" keeps 8 * style. A hand-edited value that names no style counts as missing, like other bad
// values: the first style, drawn as such and written back as 0.
TEST_F(SettingsTest, PieceStyleIsReadFromPVAndAnythingElseIsTheFirstStyle) {
  struct Case {
    QVariant stored;
    int style;
  };
  const Case cases[] = {{0, 0}, {8, 1}, {16, 2}, {5, 0}, {24, 0}, {-8, 0}, {"x", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toString().toStdString());
    settings->setValue("PV", c.stored);
    TForm1& f = Open();
    EXPECT_EQ(f.Settings().Style(), c.style);
    EXPECT_EQ(f.StyleOffset(), 8 * c.style) << "the pictures the field draws with";
    f.close();
    form.reset();
    settings = std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
    EXPECT_EQ(settings->value("PV").toInt(), 8 * c.style);
  }
}

// The switches are the settings' own, whenever they are set: the sound window shows what it is
// handed, hands back what the player made of it, and the game plays by that.
TEST_F(SettingsTest, SoundWindowEditsTheSwitchesThatTheGamePlaysBy) {
  constexpr quint16 kSpare = 1u << 12;
  constexpr auto Bit = [](SoundEvent e) { return static_cast<quint16>(1u << static_cast<int>(e)); };
  TForm1& f = Open();
  f.Settings().SetSounds((kAllEvents | kSpare) & ~Bit(SoundEvent::Take));
  testing::AnswerModal(f.fmSnds.get(), [&] {
    EXPECT_FALSE(f.fmSnds->cbTake->isChecked());
    EXPECT_TRUE(f.fmSnds->cbStep->isChecked());
    f.fmSnds->cbStep->click();
    f.fmSnds->cbTake->click();
    f.fmSnds->close();
  });
  f.nSounds->trigger();
  EXPECT_EQ(f.Settings().Sounds(), (kAllEvents | kSpare) & ~Bit(SoundEvent::Move));

  f.tbRandom->trigger();
  StartOnEmptyBoard();
  Rules().SetCell({2, 2}, cell::LightBishop);
  Press(2, 2);
  Press(5, 5);
  EXPECT_EQ(Rules().At({5, 5}), cell::LightBishop);
  EXPECT_EQ(player.played, QStringList{"Take"}) << "the move is switched off";
}

// The style chosen in its window is the one the field draws with from then on, and the one the
// settings keep: a dark queen in the third style is picture 20 of the strip.
TEST_F(SettingsTest, StyleChosenInItsWindowIsDrawnAndKept) {
  TForm1& f = Open();
  Rules().SetCell({4, 4}, cell::DarkQueen);  // on a light cell
  testing::AnswerModal(f.fmPiecesView.get(), [&] {
    QTest::mouseClick(f.fmPiecesView->rbPV3, Qt::LeftButton);
    f.fmPiecesView->close();
  });
  f.nPiecesView->trigger();
  EXPECT_EQ(f.Settings().Style(), 2);

  const QRect cell = f.dgField->CellRect(4, 4);
  QImage expected(cell.size(), QImage::Format_RGB32);
  expected.fill(QColor(192, 192, 192));
  {
    QPainter p(&expected);
    f.Paints().Draw(p, f.FImageOffset, f.FImageOffset, 20);
  }
  EXPECT_EQ(f.dgField->grab(cell).toImage().convertToFormat(QImage::Format_RGB32), expected);
  Reopen();
  EXPECT_EQ(settings->value("PV").toInt(), 16);
  EXPECT_EQ(form->Settings().Style(), 2);
}

// Every value that really changes is told once, however it changed; what changes nothing, or
// what a running game keeps from changing, is not told.
TEST_F(SettingsTest, EachRealChangeIsToldOnce) {
  TForm1& f = Open();
  ui::TAppSettings& s = f.Settings();
  QSignalSpy changed(&s, &ui::TAppSettings::Changed);
  const struct {
    const char* what;
    std::function<void()> change;
    int told;
  } steps[] = {
      {"the level", [&] { f.nHigh->trigger(); }, 1},
      {"the same level", [&] { f.tbHigh->trigger(); }, 0},
      {"random insertion", [&] { f.nRandom->trigger(); }, 1},
      {"on-change insertion", [&] { f.tbOnChange->trigger(); }, 1},
      {"the style", [&] { s.SetStyle(1); }, 1},
      {"no style", [&] { s.SetStyle(3); }, 0},
      {"the sounds", [&] { s.SetSounds(7); }, 1},
      {"the same sounds", [&] { s.SetSounds(7); }, 0},
      {"the language", [&] { f.nEnglish->trigger(); }, 1},
      {"the position", [&] { f.move(f.pos() - QPoint(10, 10)); }, 1},
      {"the modes during a game", [&] {
         QTest::mouseClick(f.btStartStop, Qt::LeftButton);
         s.SetLevel(1);
         s.ToggleRandom();
         QTest::mouseClick(f.btStartStop, Qt::LeftButton);
       }, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    changed.clear();
    step.change();
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.size(), step.told);
  }
  const ui::TSettingsValues v = s.Values();
  EXPECT_EQ(v.AIMode, 6);
  EXPECT_EQ(v.PV, 8);
  EXPECT_EQ(v.Sounds, 7);
  EXPECT_EQ(v.Language, QStringLiteral("en"));
  EXPECT_EQ(QPoint(v.Left, v.Top), f.pos());
  f.nRussian->trigger();  // the language of the other tests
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
