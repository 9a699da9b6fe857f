// A save killed at any moment leaves the score file whole: the old table or the new one, never
// a cut file that the next run would replace by an empty table.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "Random.h"
#include "SaveTables.h"

extern char** environ;

namespace tav::robust {
namespace {

constexpr int kKills = 200;
// Each child is killed after one to this many of its saves are done, so that both tables are
// left on disk now and then whatever a save costs on this machine.
constexpr int kMostSavesBeforeAKill = 4;

// The save loop in a child process, whose output tells when each of its saves is done.
class SaveLoop {
 public:
  explicit SaveLoop(const std::string& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string program = ROBUST_SAVE_CHILD;
    std::string file = path;
    char* args[] = {program.data(), file.data(), nullptr};
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    readEnd_ = pipeEnds[0];
    if (failed != 0) throw std::runtime_error("cannot start " + program);
  }
  ~SaveLoop() {
    close(readEnd_);
    if (pid_ > 0) Kill();
  }
  SaveLoop(const SaveLoop&) = delete;
  SaveLoop& operator=(const SaveLoop&) = delete;

  // Waits until `saves` more saves are done; false when the child ended instead.
  bool WaitForSaves(int saves) {
    for (; saves > 0; --saves) {
      char byte = 0;
      if (read(readEnd_, &byte, 1) != 1) return false;
    }
    return true;
  }

  // True when the child was still saving, so that the kill ended it.
  bool Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int readEnd_ = -1;
};

std::string ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(RobustCrashSafeScores, SaveKilledAtRandomMomentsLeavesTheOldOrTheNewTable) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("Scores.dat"));
  const std::string oldFile = scorefile::EncodeFile(SaveTable(0), kSaveStamp);
  const std::string newFile = scorefile::EncodeFile(SaveTable(1), kSaveStamp);
  {
    ScriptedRandom random;
    TScoreStore first(random, path.toStdString());
    first.SetDateSource([] { return kSaveStamp; });
    PutTable(first, SaveTable(0));
    first.Save();
  }

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("kill moments seeded with " + std::to_string(seed));
  std::mt19937 moments(seed);
  std::uniform_int_distribution<int> savesDone(1, kMostSavesBeforeAKill);
  std::uniform_real_distribution<double> partOfASave(0.0, 1.0);
  const QString lockPath = path + QStringLiteral(".lock");
  int oldSeen = 0;
  int newSeen = 0;
  int locksLeft = 0;
  for (int kill = 1; kill <= kKills; ++kill) {
    SaveLoop loop(path.toStdString());
    // The kill lands at a random part of the save after the ones waited for: the time of one
    // save is taken from the child's own pace, so the kills cover every phase of a save, the
    // rename included, on a fast disk and a slow one alike.
    ASSERT_TRUE(loop.WaitForSaves(1)) << "the save loop did not start (kill " << kill << ")";
    const auto firstDone = std::chrono::steady_clock::now();
    const int more = savesDone(moments);
    ASSERT_TRUE(loop.WaitForSaves(more)) << "the save loop stopped (kill " << kill << ")";
    const auto oneSave = (std::chrono::steady_clock::now() - firstDone) / more;
    std::this_thread::sleep_for(
        std::chrono::duration_cast<std::chrono::microseconds>(oneSave * partOfASave(moments)));
    ASSERT_TRUE(loop.Kill()) << "the save loop stopped before it was killed (kill " << kill << ")";

    const std::string onDisk = ReadAll(path);
    ASSERT_TRUE(onDisk == oldFile || onDisk == newFile)
        << "kill " << kill << " left a file of " << onDisk.size() << " bytes";
    (onDisk == oldFile ? oldSeen : newSeen)++;

    ScriptedRandom random;
    TScoreStore nextRun(random, path.toStdString());
    nextRun.LoadScores();
    // A lock file left by the kill is taken over by the next save loop at once.
    if (QFileInfo::exists(lockPath)) ++locksLeft;
    const Table expected = onDisk == oldFile ? SaveTable(0) : SaveTable(1);
    for (int slot = 1; slot <= TScoreStore::kRecordSlots; ++slot)
      ASSERT_EQ(nextRun.FRecords()[slot], expected[slot - 1]) << "kill " << kill;
  }
  // Both tables turn up, so the kills did land between and during real saves.
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
  RecordProperty("old_table_seen", oldSeen);
  RecordProperty("new_table_seen", newSeen);
  RecordProperty("locks_left", locksLeft);

  // What the killed saves left beside the table goes with the next save.
  const QStringList newFiles{QStringLiteral("Scores.dat.new-*")};
  RecordProperty(
      "new_files_left",
      static_cast<int>(QDir(dir.path()).entryList(newFiles, QDir::Files | QDir::Hidden).size()));
  ScriptedRandom random;
  TScoreStore last(random, path.toStdString());
  last.LoadScores();
  last.SetRecord(0, 1, last.Record(0, 1));
  last.Save();
  EXPECT_EQ(QDir(dir.path()).entryList(newFiles, QDir::Files | QDir::Hidden), QStringList());
}

}  // namespace
}  // namespace tav::robust
