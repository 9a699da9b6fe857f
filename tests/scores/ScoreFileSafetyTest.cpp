// The score file where it meets the rest of the system: what else may stand at its path, two
// copies of the game in one folder, the lock beside it, a damaged file's bytes and the file's
// permissions. Every test works on real files in a temporary folder of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#ifdef __linux__
#include <poll.h>
#include <sys/inotify.h>
#endif
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PosixObstacles.h"
#include "ScoreFileAccess.h"
#include "ScoreStore.h"
#include "UniqueFd.h"

namespace tav {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

const std::string kSep = "\xB0";

std::string Rec(const std::string& name, int score, int time) {
  return name + kSep + std::to_string(score) + kSep + std::to_string(time);
}

std::string ReadBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st.st_mode;
}

class ScoreFileSafetyTest : public ::testing::Test {
 protected:
  static constexpr int kToday = 45123;
  static constexpr int kFileStamp = 40000;

  std::unique_ptr<TScoreStore> Store() {
    auto store = std::make_unique<TScoreStore>(random_, path_);
    store->SetDateSource([] { return kToday; });
    store->SetSeedSource([] { return 7u; });
    return store;
  }

  // What a fresh run would find in place 1 to 5 of a group.
  std::vector<std::string> OnDisk(int group) {
    auto fresh = Store();
    fresh->LoadScores();
    std::vector<std::string> places;
    for (int place = 1; place <= TScoreStore::kPlaces; ++place)
      places.push_back(fresh->Record(group, place));
    return places;
  }

  void WriteGroup(int group, const std::vector<std::string>& places, int stamp = kFileStamp) {
    std::vector<std::string> lines(TScoreStore::kRecordSlots);
    for (std::size_t i = 0; i < places.size(); ++i) lines[group * 5 + i] = places[i];
    WriteBytes(path_, scorefile::EncodeFile(lines, stamp));
  }

  QTemporaryDir dir_;
  std::string folder_ = dir_.path().toStdString();
  std::string path_ = folder_ + "/Scores.dat";
  ScriptedRandom random_;
};

// ---------------------------------------------------------------------------------------------
// What stands at the path

struct Stranger {
  const char* name;
  // Puts it at `path`, in `folder`.
  std::function<void(const std::string& path, const std::string& folder)> place;
  const char* words;  // how the message names it
};

std::vector<Stranger> Strangers() {
  return {
      {"link to a file",
       [](const std::string& path, const std::string& folder) {
         WriteBytes(folder + "/notes.txt", "my notes\n");
         ASSERT_EQ(symlink((folder + "/notes.txt").c_str(), path.c_str()), 0);
       },
       "символьная ссылка"},
      {"broken link",
       [](const std::string& path, const std::string& folder) {
         ASSERT_EQ(symlink((folder + "/nowhere.txt").c_str(), path.c_str()), 0);
       },
       "символьная ссылка"},
      {"link to a folder",
       [](const std::string& path, const std::string& folder) {
         ASSERT_EQ(mkdir((folder + "/inner").c_str(), 0755), 0);
         ASSERT_EQ(symlink((folder + "/inner").c_str(), path.c_str()), 0);
       },
       "символьная ссылка"},
      {"link to an endless device",
       [](const std::string& path, const std::string&) {
         ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
       },
       "символьная ссылка"},
      {"named pipe",
       [](const std::string& path, const std::string&) {
         ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
       },
       "именованный канал"},
      {"folder",
       [](const std::string& path, const std::string&) { ASSERT_EQ(mkdir(path.c_str(), 0755), 0); },
       "папка"},
  };
}

// Everything in the folder, with each entry's kind and, for files and links, what they hold.
std::string Snapshot(const std::string& folder) {
  std::string all;
  const QDir dir(QString::fromStdString(folder));
  for (const QString& name :
       dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const std::string path = folder + "/" + name.toStdString();
    const mode_t mode = ModeOf(path);
    all += name.toStdString() + " " + std::to_string(mode) + " ";
    if (S_ISLNK(mode)) all += QFile::symLinkTarget(QString::fromStdString(path)).toStdString();
    if (S_ISREG(mode)) all += ReadBytes(path);
    all += "\n";
  }
  return all;
}

// Runs the load on a thread of its own, so that a load that waits on a pipe fails the test
// instead of stopping it: the pipe is then opened from this side and closed, which ends the wait.
bool LoadsWithoutWaiting(TScoreStore& store, const std::string& path) {
  auto load = std::async(std::launch::async, [&store] { store.LoadScores(); });
  if (load.wait_for(5s) == std::future_status::ready) {
    load.get();
    return true;
  }
  const int writer = open(path.c_str(), O_WRONLY);
  if (writer >= 0) close(writer);
  load.wait();
  return false;
}

TEST_F(ScoreFileSafetyTest, WhatIsNotARegularFileIsNeverReadWrittenOrFollowed) {
  for (const Stranger& stranger : Strangers()) {
    SCOPED_TRACE(stranger.name);
    QTemporaryDir caseDir;
    const std::string folder = caseDir.path().toStdString();
    const std::string path = folder + "/Scores.dat";
    stranger.place(path, folder);
    const std::string before = Snapshot(folder);

    TScoreStore store(random_, path);
    store.SetDateSource([] { return kToday; });
    ASSERT_TRUE(LoadsWithoutWaiting(store, path)) << "the load waited on the pipe";
    EXPECT_EQ(store.Tag(), TScoreStore::LoadState::Unchanged);
    EXPECT_FALSE(store.KeepsFile());
    EXPECT_EQ(store.Record(0, 1), "");

    // Told once, naming the file and what stands there.
    const auto notice = store.TakeNotice();
    ASSERT_TRUE(notice.has_value());
    EXPECT_NE(notice->find(path), std::string::npos) << *notice;
    EXPECT_NE(notice->find(stranger.words), std::string::npos) << *notice;
    EXPECT_FALSE(store.TakeNotice().has_value());

    // Results of the run stay in memory; saving writes nothing anywhere.
    store.InsertAt(0, 1, Rec("Anna", 50, 10));
    EXPECT_NO_THROW(store.Save());
    EXPECT_EQ(store.Tag(), TScoreStore::LoadState::Unchanged);
    EXPECT_EQ(store.Record(0, 1), Rec("Anna", 50, 10));
    EXPECT_FALSE(store.TakeNotice().has_value());
    EXPECT_EQ(Snapshot(folder), before);
  }
}

TEST_F(ScoreFileSafetyTest, FileTurnedIntoALinkBeforeASaveIsLeftAlone) {
  auto store = Store();
  store->LoadScores();
  ASSERT_TRUE(store->KeepsFile());
  WriteBytes(folder_ + "/notes.txt", "my notes\n");
  ASSERT_EQ(unlink(path_.c_str()), 0);
  ASSERT_EQ(symlink((folder_ + "/notes.txt").c_str(), path_.c_str()), 0);

  store->InsertAt(0, 1, Rec("Anna", 50, 10));
  EXPECT_NO_THROW(store->Save());
  EXPECT_EQ(ReadBytes(folder_ + "/notes.txt"), "my notes\n");
  EXPECT_TRUE(S_ISLNK(ModeOf(path_)));
  EXPECT_FALSE(store->KeepsFile());
  EXPECT_TRUE(store->TakeNotice().has_value());
  EXPECT_EQ(store->Record(0, 1), Rec("Anna", 50, 10));
  // The result still waits, so that the quit asks about it like any other unsaved one.
  EXPECT_EQ(store->Tag(), TScoreStore::LoadState::Changed);
  try {
    store->Save();
    ADD_FAILURE() << "a save into a link goes through";
  } catch (const ScoreFileError& e) {
    EXPECT_NE(std::string(e.what()).find(path_), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadBytes(folder_ + "/notes.txt"), "my notes\n");
  store->DropPendingChanges();
  EXPECT_EQ(store->Tag(), TScoreStore::LoadState::Unchanged);
}

// Another copy saves better results while this one plays. Ranked against the table on disk,
// this copy's result enters no place; one that ranked when it was entered but no longer does
// at the save is left out, and the player is told.
TEST_F(ScoreFileSafetyTest, ResultsRankAgainstTheTableOnDisk) {
  auto mine = Store();
  auto other = Store();
  mine->LoadScores();
  other->LoadScores();
  mine->InsertAt(3, 1, Rec("Mine", 7, 7));  // pending, and kept through the refresh
  const TScoreRecord result = TScoreRecord::ParseRecord(Rec("Anna", 50, 10));
  EXPECT_EQ(mine->PlaceFor(0, result), 1);
  for (int i = 0; i < TScoreStore::kPlaces; ++i) other->InsertAt(0, 1, Rec("Boris", 100 + i, 1));
  other->Save();

  mine->Refresh();
  EXPECT_EQ(mine->PlaceFor(0, result), 0);
  EXPECT_EQ(mine->Record(0, 1), Rec("Boris", 104, 1));
  EXPECT_EQ(mine->Record(3, 1), Rec("Mine", 7, 7));
  EXPECT_EQ(mine->Tag(), TScoreStore::LoadState::Changed);

  auto late = Store();
  late->LoadScores();
  late->InsertAt(1, 1, Rec("Anna", 50, 10));
  for (int i = 0; i < TScoreStore::kPlaces; ++i) other->InsertAt(1, 1, Rec("Boris", 100 + i, 1));
  other->Save();
  late->Save();
  EXPECT_EQ(OnDisk(1)[4], Rec("Boris", 100, 1));
  const std::string notice = late->TakeNotice().value_or("no notice");
  EXPECT_NE(notice.find("Anna (50)"), std::string::npos) << notice;
  mine->Save();
  EXPECT_FALSE(mine->TakeNotice().has_value()) << "every result of this copy entered";
}

// ---------------------------------------------------------------------------------------------
// Two copies of the game in one folder

TEST_F(ScoreFileSafetyTest, TwoCopiesSavingInEitherOrderKeepBothResults) {
  for (const bool firstSavesFirst : {true, false}) {
    SCOPED_TRACE(firstSavesFirst ? "first copy saves first" : "second copy saves first");
    WriteGroup(2, {Rec("Old", 100, 50), Rec("Older", 10, 5)});
    auto first = Store();
    auto second = Store();
    first->LoadScores();
    second->LoadScores();

    first->InsertAt(2, 2, Rec("Anna", 60, 30));
    second->InsertAt(2, 1, Rec("Boris", 200, 70));
    second->SetRecord(7, 1, Rec("Set", 1, 1));
    (firstSavesFirst ? first : second)->Save();
    (firstSavesFirst ? second : first)->Save();

    const std::vector<std::string> ranked{Rec("Boris", 200, 70), Rec("Old", 100, 50),
                                          Rec("Anna", 60, 30), Rec("Older", 10, 5), ""};
    EXPECT_EQ(OnDisk(2), ranked);
    EXPECT_EQ(OnDisk(7)[0], Rec("Set", 1, 1));
    // The copy that saved last holds what it wrote; the other its own table as it wrote it.
    auto& last = firstSavesFirst ? second : first;
    for (int place = 1; place <= 5; ++place) EXPECT_EQ(last->Record(2, place), ranked[place - 1]);
    EXPECT_EQ(ReadBytes(path_).substr(ReadBytes(path_).size() - 7), "40000\r\n")
        << "the file keeps its stamp";
  }
}

TEST_F(ScoreFileSafetyTest, ClearInOneCopyRemovesOnlyTheResultsThatCopySaw) {
  for (const bool clearSavesFirst : {true, false}) {
    SCOPED_TRACE(clearSavesFirst ? "the clear is saved first" : "the result is saved first");
    WriteGroup(4, {Rec("Old", 100, 50), Rec("Older", 10, 5)});
    auto clearing = Store();
    auto storing = Store();
    clearing->LoadScores();
    storing->LoadScores();

    clearing->ClearGroup(4);
    clearing->InsertAt(4, 1, Rec("Fresh", 5, 5));  // stored after the clear, in the same copy
    storing->InsertAt(4, 2, Rec("Later", 40, 9));
    (clearSavesFirst ? clearing : storing)->Save();
    (clearSavesFirst ? storing : clearing)->Save();

    EXPECT_EQ(OnDisk(4),
              (std::vector<std::string>{Rec("Later", 40, 9), Rec("Fresh", 5, 5), "", "", ""}));
  }
}

// ---------------------------------------------------------------------------------------------
// A damaged file, a stamp below zero

TEST_F(ScoreFileSafetyTest, DamagedFileIsKeptBesideItsReplacement) {
  const std::string damaged = "not a score file\r\n\0with a NUL"s + std::string(5000, 'x');
  WriteBytes(path_, damaged);
  auto store = Store();
  store->LoadScores();
  EXPECT_EQ(ReadBytes(path_ + ".damaged"), damaged);
  EXPECT_EQ(ReadBytes(path_), scorefile::EncodeFile({}, kToday));

  // A later damaged file replaces the copy; a sound one leaves it alone.
  const std::string crlfToLf = "\n\n\n";
  WriteBytes(path_, crlfToLf);
  Store()->LoadScores();
  EXPECT_EQ(ReadBytes(path_ + ".damaged"), crlfToLf);
  Store()->LoadScores();
  EXPECT_EQ(ReadBytes(path_ + ".damaged"), crlfToLf);

  // Damage found by a save is kept the same way, and the save goes on with an empty table.
  store->InsertAt(0, 1, Rec("Anna", 5, 5));
  WriteBytes(path_, "garbage");
  store->Save();
  EXPECT_EQ(ReadBytes(path_ + ".damaged"), "garbage");
  EXPECT_EQ(OnDisk(0)[0], Rec("Anna", 5, 5));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"Scores.dat", "Scores.dat.damaged"}));
}

TEST_F(ScoreFileSafetyTest, NegativeStampIsReadLikeTheChecksum) {
  WriteGroup(1, {Rec("Anna", 5, 5)}, -5);
  const std::string sound = ReadBytes(path_);
  auto store = Store();
  store->LoadScores();
  EXPECT_EQ(store->FStamp(), -5);
  EXPECT_EQ(store->Record(1, 1), Rec("Anna", 5, 5));
  EXPECT_EQ(ReadBytes(path_), sound);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path_ + ".damaged")));

  store->InsertAt(1, 2, Rec("Boris", 1, 1));
  store->Save();
  auto again = Store();
  again->LoadScores();
  EXPECT_EQ(again->FStamp(), -5);
  EXPECT_EQ(again->Record(1, 2), Rec("Boris", 1, 1));
}

// ---------------------------------------------------------------------------------------------
// The lock beside the file

struct LockCase {
  const char* name;
  // Puts the obstacle in place and returns what takes it away again.
  std::function<std::function<void()>(const std::string& path)> place;
  const char* says;  // part of the message; nullptr: the save succeeds
};

std::vector<LockCase> LockCases() {
  return {
      {"another copy holds the lock",
       [](const std::string& path) -> std::function<void()> {
         auto other = std::make_shared<QLockFile>(QString::fromStdString(path + ".lock"));
         EXPECT_TRUE(other->tryLock(0));
         return [other] { other->unlock(); };
       },
       "пишет другая копия"},
#ifdef __linux__
      {"another copy lets go while the save waits",
       [](const std::string& path) -> std::function<void()> {
         const std::string lockPath = path + ".lock";
         auto other = std::make_shared<QLockFile>(QString::fromStdString(lockPath));
         EXPECT_TRUE(other->tryLock(0));
         // The save opens the lock file at every try: the other copy lets go once the save has
         // tried twice, that is when it has found the lock taken and waits for it.
         const int watch = inotify_init1(IN_CLOEXEC);
         EXPECT_GE(watch, 0);
         EXPECT_GE(inotify_add_watch(watch, lockPath.c_str(), IN_OPEN), 0);
         auto release = std::make_shared<std::thread>([other, watch] {
           int opens = 0;
           alignas(inotify_event) char events[4096];
           pollfd ready{watch, POLLIN, 0};
           while (opens < 2 && poll(&ready, 1, 10000) == 1) {
             const ssize_t size = read(watch, events, sizeof events);
             for (ssize_t at = 0; at < size;) {
               const auto* event = reinterpret_cast<const inotify_event*>(events + at);
               opens += (event->mask & IN_OPEN) != 0;
               at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
             }
           }
           EXPECT_GE(opens, 2) << "the save never tried the lock again";
           other->unlock();
           close(watch);
         });
         return [release] { release->join(); };
       },
       nullptr},
#endif
      {"lock of a copy killed a moment ago, still empty",
       [](const std::string& path) -> std::function<void()> {
         WriteBytes(path + ".lock", "");
         return [] {};
       },
       nullptr},
      {"lock of a copy killed a moment ago, naming it",
       [](const std::string& path) -> std::function<void()> {
         WriteBytes(path + ".lock", "999999\nTavlora\n");
         return [] {};
       },
       nullptr},
      {"a folder named like the lock",
       [](const std::string& path) -> std::function<void()> {
         EXPECT_EQ(mkdir((path + ".lock").c_str(), 0755), 0);
         return [path] { rmdir((path + ".lock").c_str()); };
       },
       "папка"},
      {"the disk is full",
       [](const std::string&) -> std::function<void()> {
         auto limit = std::make_shared<testing::FileSizeLimit>();
         return [limit]() mutable { limit.reset(); };
       },
       "нет места"},
#ifdef __linux__
      {"a read-only folder",
       [](const std::string& path) {
         return testing::ModeThatHolds(path.substr(0, path.rfind('/')), 0555, 0755);
       },
       "только для чтения"},
#endif
  };
}

TEST_F(ScoreFileSafetyTest, EachLockProblemIsToldByItsReason) {
  for (const LockCase& c : LockCases()) {
    SCOPED_TRACE(c.name);
    QTemporaryDir caseDir;
    const std::string path = caseDir.path().toStdString() + "/Scores.dat";
    TScoreStore store(random_, path);
    store.SetDateSource([] { return kToday; });
    store.LoadScores();
    const std::string before = ReadBytes(path);
    store.InsertAt(0, 1, Rec("Anna", 5, 5));

    const std::function<void()> takeAway = c.place(path);
    std::string message;
    try {
      store.Save();
    } catch (const ScoreFileError& e) {
      message = e.what();
    }
    takeAway();

    if (!c.says) {
      EXPECT_EQ(message, "");
      EXPECT_EQ(store.Tag(), TScoreStore::LoadState::Unchanged);
      TScoreStore next(random_, path);
      next.LoadScores();
      EXPECT_EQ(next.Record(0, 1), Rec("Anna", 5, 5));
      continue;
    }
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_EQ(store.Tag(), TScoreStore::LoadState::Changed);
    EXPECT_EQ(ReadBytes(path), before);
    // Once the obstacle is gone the change kept in memory is saved.
    store.Save();
    EXPECT_EQ(store.Tag(), TScoreStore::LoadState::Unchanged);
    EXPECT_EQ(
        QDir(caseDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"Scores.dat"})
        << "nothing is left beside the file";
  }
}

// ---------------------------------------------------------------------------------------------
// Permissions

TEST_F(ScoreFileSafetyTest, SavedFileKeepsThePermissionsOfTheFileItReplaces) {
  std::vector<mode_t> modes{0640, 0604};
  if (geteuid() == 0) modes.push_back(0444);  // only root may replace a write-protected file
  for (const mode_t mode : modes) {
    SCOPED_TRACE(mode);
    WriteGroup(0, {Rec("Old", 1, 1)});
    ASSERT_EQ(chmod(path_.c_str(), mode), 0);
    auto store = Store();
    store->LoadScores();
    store->InsertAt(0, 1, Rec("Anna", 5, 5));
    store->Save();
    EXPECT_EQ(ModeOf(path_) & 07777, mode);
    EXPECT_EQ(OnDisk(0)[0], Rec("Anna", 5, 5));
    chmod(path_.c_str(), 0644);
  }
}

TEST_F(ScoreFileSafetyTest, WriteProtectedFileIsNotReplacedByAnOrdinaryUser) {
  WriteGroup(0, {Rec("Old", 1, 1)});
  const std::string before = ReadBytes(path_);
  ASSERT_EQ(chmod(path_.c_str(), 0444), 0);
  auto store = Store();
  store->LoadScores();
  store->InsertAt(0, 1, Rec("Anna", 5, 5));
  std::string message;
  {
    testing::PermissionBitsHold hold;  // as root, acts like any other user
    if (!hold.Holds()) GTEST_SKIP() << "root cannot give up passing over permission bits here";
    try {
      store->Save();
    } catch (const ScoreFileError& e) {
      message = e.what();
    }
  }
  EXPECT_NE(message.find("защищён от записи"), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(path_), before);
  EXPECT_EQ(store->Tag(), TScoreStore::LoadState::Changed);
}

// ---------------------------------------------------------------------------------------------
// Outsized files, and what a save leaves behind

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
}

TEST_F(ScoreFileSafetyTest, FileLargerThanAnyScoreFileIsMovedAsideUnread) {
  // A sound table followed after the end mark by more than the limit allows; and a sparse file
  // of a terabyte, which would take hours to read through.
  const std::string sound = scorefile::EncodeFile(std::vector<std::string>{Rec("Anna", 5, 5)}, 7);
  const struct {
    const char* name;
    std::function<void()> make;
  } cases[] = {
      {"sound table with a long tail",
       [&] { WriteBytes(path_, sound + "\x1A" + std::string(TScoreStore::kLargestFile, 'x')); }},
      {"sparse terabyte",
       [&] {
         WriteBytes(path_, sound);
         ASSERT_EQ(truncate(path_.c_str(), off_t{1} << 40), 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    ASSERT_EQ(chmod(path_.c_str(), 0600), 0);
    const struct stat before = StatOf(path_);
    auto store = Store();
    store->LoadScores();
    EXPECT_EQ(store->Record(0, 1), "");
    EXPECT_FALSE(store->TakeNotice().has_value());
    EXPECT_EQ(ReadBytes(path_), scorefile::EncodeFile({}, kToday));
    // Renamed, not copied: the same file, with its size, owner and mode.
    const struct stat aside = StatOf(path_ + ".damaged");
    EXPECT_EQ(aside.st_ino, before.st_ino);
    EXPECT_EQ(aside.st_size, before.st_size);
    EXPECT_EQ(aside.st_mode & 07777, 0600u);
    EXPECT_EQ(ModeOf(path_) & 07777, 0600u) << "the fresh file takes the damaged one's mode";
    ASSERT_EQ(unlink((path_ + ".damaged").c_str()), 0);
  }
}

TEST_F(ScoreFileSafetyTest, SaveRemovesTheNewFilesThatKilledSavesLeft) {
  WriteGroup(0, {Rec("Old", 1, 1)});
  for (const char* leftover :
       {"/Scores.dat.new-4242-0", "/Scores.dat.new-1-17", "/Scores.dat.new-0123456789abcdef"})
    WriteBytes(folder_ + leftover, "half a table");
  WriteBytes(folder_ + "/Scores.dat.damaged", "kept");
  WriteBytes(folder_ + "/notes.txt", "kept");
  auto store = Store();
  store->LoadScores();
  store->InsertAt(0, 1, Rec("Anna", 5, 5));
  store->Save();
  EXPECT_EQ(OnDisk(0)[0], Rec("Anna", 5, 5));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"notes.txt", "Scores.dat", "Scores.dat.damaged"}));
}

// Every new file gets a name nobody could have told in advance, and none of the names that a
// save of another process would once have chosen stands in its way.
TEST_F(ScoreFileSafetyTest, NewFilesHaveUnpredictableNames) {
  QStringList names;
  for (int save = 0; save < 3; ++save) {
    scorefile::ReplaceFile(path_, [&](scorefile::Sink& sink) {
      names << QDir(dir_.path()).entryList({"Scores.dat.new-*"}, QDir::Files | QDir::Hidden);
      sink.Write("x", 1);
    });
  }
  ASSERT_EQ(names.size(), 3);
  EXPECT_EQ(names.removeDuplicates(), 0);
  for (const QString& name : names) {
    EXPECT_FALSE(name.contains(QString::number(getpid()))) << name.toStdString();
    EXPECT_EQ(name.size(), QString("Scores.dat.new-").size() + 16) << name.toStdString();
  }
}

TEST_F(ScoreFileSafetyTest, LockOpensOnlyToThoseWhoMayWriteTheFile) {
  const struct {
    mode_t file;  // 0: no file yet
    mode_t lock;
  } cases[] = {{0644, 0600}, {0600, 0600}, {0664, 0660}, {0666, 0666}, {0, 0600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    unlink(path_.c_str());
    if (c.file) {
      WriteBytes(path_, "x");
      ASSERT_EQ(chmod(path_.c_str(), c.file), 0);
    }
    const scorefile::FileLock lock(path_, 0ms);
    EXPECT_EQ(ModeOf(path_ + ".lock") & 07777, c.lock);
  }
}

TEST_F(ScoreFileSafetyTest, HardLinkedLockIsNeverWrittenInto) {
  WriteGroup(0, {Rec("Old", 1, 1)});
  const std::string other = folder_ + "/precious.txt";
  WriteBytes(other, "precious\n");
  ASSERT_EQ(link(other.c_str(), (path_ + ".lock").c_str()), 0);
  auto store = Store();
  store->LoadScores();
  store->InsertAt(0, 1, Rec("Anna", 5, 5));
  EXPECT_NO_THROW(store->Save());
  EXPECT_EQ(ReadBytes(other), "precious\n");
  EXPECT_EQ(OnDisk(0)[0], Rec("Anna", 5, 5));
}

// ---------------------------------------------------------------------------------------------
// Folders shared between accounts. Each case runs as an ordinary account in a child process;
// the files of "another account" are made by root for it.

constexpr uid_t kPlayer = 41001;
constexpr uid_t kOther = 41002;
constexpr gid_t kPlayerGroup = 41001;
constexpr gid_t kGames = 41100;
const testing::Account kPlayerAccount{kPlayer, kPlayerGroup, {kPlayerGroup, kGames}};

class SharedFolderTest : public ScoreFileSafetyTest {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "making files of other accounts needs root";
    // The temporary folder's parent must let the player through.
    ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
  }

  void Own(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
    ASSERT_EQ(lchown(path.c_str(), uid, gid), 0) << path;
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
  }

  // A sound table of the player's, with one result.
  void PlayersTable(mode_t mode = 0644, gid_t group = kPlayerGroup) {
    WriteGroup(0, {Rec("Old", 1, 1)});
    Own(path_, kPlayer, group, mode);
  }

  // Loads, stores a result and saves, as the player (or another account); "saved", or the
  // message of the failure and whether the change stayed pending.
  std::string PlayerSaves(const testing::Account& account = kPlayerAccount) {
    return testing::AsAccount(account, [this] {
      auto store = Store();
      store->LoadScores();
      store->InsertAt(0, 1, Rec("Anna", 5, 5));
      try {
        store->Save();
      } catch (const ScoreFileError& e) {
        return std::string(e.what()) +
               (store->Tag() == TScoreStore::LoadState::Changed ? " [pending]" : " [lost]");
      }
      return std::string("saved");
    });
  }
};

TEST_F(SharedFolderTest, GroupSharedTableKeepsItsGroupAndMode) {
  PlayersTable(0664, kGames);
  Own(path_, kOther, kGames, 0664);  // another player of the group made it
  EXPECT_EQ(PlayerSaves(), "saved");
  const struct stat saved = StatOf(path_);
  EXPECT_EQ(saved.st_gid, kGames);
  EXPECT_EQ(saved.st_mode & 07777, 0664u);
  EXPECT_EQ(OnDisk(0)[0], Rec("Anna", 5, 5));
}

// In a folder shared by a group (setgid, the group may write), the first save makes a table, and
// a lock, that every member of the group may write, whatever the umask of the one who saved.
TEST_F(SharedFolderTest, NewTableInAGroupFolderIsTheGroupsToWrite) {
  ASSERT_EQ(chown(folder_.c_str(), 0, kGames), 0);
  ASSERT_EQ(chmod(folder_.c_str(), 02775), 0);
  const mode_t umaskBefore = umask(022);
  EXPECT_EQ(PlayerSaves(), "saved");
  const struct stat made = StatOf(path_);
  EXPECT_EQ(made.st_gid, kGames);
  EXPECT_EQ(made.st_mode & 0060, 0060u);
  EXPECT_EQ(PlayerSaves({kOther, kOther, {kOther, kGames}}), "saved")
      << "another member of the group";
  const testing::Account stranger{kOther + 1, kOther + 1, {}};
  EXPECT_NE(PlayerSaves(stranger), "saved") << "the folder's group only";
  umask(umaskBefore);
}

TEST_F(SharedFolderTest, ForeignLockIsNotHonouredWhereItCanBeRemoved) {
  // A lock file of another account that may not write the table, held all the while.
  PlayersTable();
  WriteBytes(path_ + ".lock", "");
  Own(path_ + ".lock", kOther, kOther, 0644);
  const int holder = open((path_ + ".lock").c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(PlayerSaves(), "saved");
  EXPECT_EQ(OnDisk(0)[0], Rec("Anna", 5, 5));
  close(holder);
}

TEST_F(SharedFolderTest, PlantsOfAnotherAccountInAStickyFolderNeverStopTheGame) {
  struct Plant {
    const char* name;
    std::function<void()> place;
    const char* file;  // what the message names; nullptr: the save goes through
  };
  const std::vector<Plant> plants{
      {"a 0600 lock file",
       [&] {
         WriteBytes(path_ + ".lock", "");
         Own(path_ + ".lock", kOther, kOther, 0600);
       },
       "Scores.dat.lock"},
      {"a readable lock file",
       [&] {
         WriteBytes(path_ + ".lock", "");
         Own(path_ + ".lock", kOther, kOther, 0644);
       },
       "Scores.dat.lock"},
      {"new files under the names of old saves",
       [&] {
         for (int pid = 1; pid < 50; ++pid) {
           const std::string name = path_ + ".new-" + std::to_string(pid) + "-0";
           WriteBytes(name, "");
           Own(name, kOther, kOther, 0644);
         }
       },
       nullptr},
  };
  for (const Plant& plant : plants) {
    SCOPED_TRACE(plant.name);
    QTemporaryDir caseDir;
    folder_ = caseDir.path().toStdString();
    path_ = folder_ + "/Scores.dat";
    ASSERT_EQ(chmod(folder_.c_str(), 01777), 0);
    PlayersTable();
    plant.place();
    const std::string result = PlayerSaves();
    if (!plant.file) {
      EXPECT_EQ(result, "saved");
      EXPECT_EQ(OnDisk(0)[0], Rec("Anna", 5, 5));
      continue;
    }
    EXPECT_NE(result.find(path_ + ":"), std::string::npos) << result;
    EXPECT_NE(result.find(plant.file), std::string::npos) << result;
    EXPECT_NE(result.find("другой учётной записи"), std::string::npos) << result;
    EXPECT_NE(result.find("[pending]"), std::string::npos) << result;
  }
}

// Only a damaged file moved aside a moment ago hands its owner and mode on to the fresh one; an
// older one of another account is never a model for a file that root makes.
TEST_F(SharedFolderTest, FreshFileNeverTakesTheOwnerOfAnOldDamagedFile) {
  WriteBytes(path_ + ".damaged", "old");
  Own(path_ + ".damaged", kOther, kOther, 0666);
  Store()->LoadScores();
  EXPECT_EQ(StatOf(path_).st_uid, geteuid());
  EXPECT_EQ(ReadBytes(path_ + ".damaged"), "old");
}

// A damaged table of another account in a sticky folder cannot be moved aside: the message names
// that file and its owner, not the place it was to go.
TEST_F(SharedFolderTest, DamagedFileOfAnotherAccountIsNamedWithItsOwner) {
  ASSERT_EQ(chmod(folder_.c_str(), 01777), 0);
  WriteBytes(path_, "damaged");
  Own(path_, kOther, kOther, 0666);
  const std::string result = testing::AsAccount(kPlayerAccount, [this] {
    auto store = Store();
    store->LoadScores();
    return store->TakeNotice().value_or("no notice");
  });
  EXPECT_NE(result.find(path_ + ": "), std::string::npos) << result;
  EXPECT_EQ(result.find(".damaged"), std::string::npos) << result;
  EXPECT_NE(result.find("другой учётной записи (" + std::to_string(kOther) + ")"),
            std::string::npos)
      << result;
  EXPECT_EQ(ReadBytes(path_), "damaged");
}

TEST_F(SharedFolderTest, DamagedFileWhoseAsidePlaceIsTakenStillLetsTheGamePlay) {
  ASSERT_EQ(chmod(folder_.c_str(), 01777), 0);
  WriteBytes(path_, "damaged");
  Own(path_, kPlayer, kPlayerGroup, 0644);
  WriteBytes(path_ + ".damaged", "planted");
  Own(path_ + ".damaged", kOther, kOther, 0644);
  const std::string result = testing::AsAccount(kPlayerAccount, [this] {
    auto store = Store();
    store->LoadScores();
    return store->TakeNotice().value_or("no notice") + " / " + store->Record(0, 1);
  });
  EXPECT_NE(result.find("Scores.dat.damaged"), std::string::npos) << result;
  EXPECT_NE(result.find("другой учётной записи"), std::string::npos) << result;
  EXPECT_EQ(ReadBytes(path_ + ".damaged"), "planted");
}

// What a player meets in a folder of theirs that they may not write, or with another copy at
// work: every message names the score table with its whole path (the game keeps it in the folder
// it was started in), says what went wrong and what to do, and never talks of the lock beside it.
TEST_F(SharedFolderTest, EveryMessageNamesTheTableWithItsFolderAndWhatToDo) {
  struct Case {
    const char* name;
    bool existingTable;   // a sound table of the player's is there before the run
    bool otherCopyHolds;  // another copy of the game holds the lock while the player saves
    const char* reason;
    const char* advice;
  };
  const Case cases[] = {
      {"read-only folder, no table yet", false, false, "нет прав доступа",
       "Разрешите запись в папку "},
      {"read-only folder, a table there", true, false, "нет прав доступа",
       "Разрешите запись в папку "},
      {"another copy writes the table", true, true, "пишет другая копия игры",
       "Закройте другую копию игры"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir caseDir;
    ASSERT_EQ(chmod(caseDir.path().toUtf8().constData(), 0777), 0);
    const std::string folder = caseDir.path().toStdString() + "/my games";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(chown(folder.c_str(), kPlayer, kPlayerGroup), 0);
    const std::string table = folder + "/Scores.dat";
    if (c.existingTable) {
      WriteBytes(table, scorefile::EncodeFile({}, kFileStamp));
      Own(table, kPlayer, kPlayerGroup, 0644);
    }
    if (!c.otherCopyHolds) {
      ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    }
    std::unique_ptr<QLockFile> otherCopy;
    if (c.otherCopyHolds) {
      otherCopy = std::make_unique<QLockFile>(QString::fromStdString(table + ".lock"));
      ASSERT_TRUE(otherCopy->tryLock(0));
      Own(table + ".lock", kPlayer, kPlayerGroup, 0600);
    }

    // Started from the folder, as a desktop menu starts it: the path is the bare file name.
    const std::string said = testing::AsAccount(kPlayerAccount, [&folder, this] {
      if (chdir(folder.c_str()) != 0) return std::string("no chdir");
      TScoreStore store(random_, "Scores.dat");
      store.LoadScores();
      std::string messages = store.TakeNotice().value_or("") + "\n---\n";
      store.InsertAt(0, 1, Rec("Anna", 5, 5));
      try {
        store.Save();
        messages += "saved";
      } catch (const ScoreFileError& e) {
        messages += e.what();
      }
      return messages;
    });
    const std::string load = said.substr(0, said.find("\n---\n"));
    const std::string save = said.substr(said.find("\n---\n") + 5);
    if (c.existingTable) {
      EXPECT_EQ(load, "") << "a sound table is read without a word";
    } else {
      EXPECT_NE(load.find("Не удаётся записать таблицу рекордов " + table + ": "),
                std::string::npos)
          << load;
    }
    EXPECT_NE(save.find("Не удалось сохранить таблицу рекордов " + table + ": "), std::string::npos)
        << save;
    for (const std::string& message : {load, save}) {
      if (message.empty()) continue;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      EXPECT_NE(message.find(c.advice), std::string::npos) << message;
      if (std::string(c.advice).starts_with("Разрешите")) {
        EXPECT_NE(message.find(c.advice + folder + " "), std::string::npos) << message;
      }
      EXPECT_EQ(message.find(".lock"), std::string::npos) << message;
      EXPECT_EQ(message.find("блокиров"), std::string::npos) << message;
    }
    chmod(folder.c_str(), 0755);
  }
}

}  // namespace
}  // namespace tav

namespace tav::scorefile {
namespace {

bool IsOpen(int fd) {
  return fcntl(fd, F_GETFD) != -1;
}

// The descriptor is closed by its last owner only, and exactly once: a close() that fails gives
// the number up, since by then it may already name a file opened meanwhile.
TEST(UniqueFdTest, ClosesOnceByItsLastOwner) {
  const int number = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(number, 0);
  {
    UniqueFd first(number);
    UniqueFd second(std::move(first));
    EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): moved from, it owns nothing
    UniqueFd third;
    third = std::move(second);
    EXPECT_EQ(third.Get(), number);
    EXPECT_TRUE(IsOpen(number));
  }
  EXPECT_FALSE(IsOpen(number));

  // A descriptor whose close() fails (here: closed behind the owner's back).
  const int stale = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(stale, 0);
  int reused = -1;
  {
    UniqueFd owner(stale);
    ASSERT_EQ(close(stale), 0);
    EXPECT_EQ(owner.Close(), EBADF);
    EXPECT_FALSE(owner);
    reused = open("/dev/null", O_RDONLY | O_CLOEXEC);  // the lowest free number: the same one
    ASSERT_EQ(reused, stale);
  }
  EXPECT_TRUE(IsOpen(reused)) << "the file opened meanwhile was closed by the old owner";
  close(reused);
}

}  // namespace
}  // namespace tav::scorefile
