// A current folder that cannot take the score file, met when the score window hides after a
// change: the error box shows, the change stays in memory marked as changed, the file on disk
// stays as it was, and the next hiding after the obstacle is gone saves everything.
//
// The tests run as root, whom permission bits do not stop, so the obstacles are ones that hold
// for root as well: another copy of the game holding the lock, a file size limit (a full disk
// for this process), the folder replaced by a file, and a read-only folder met by a thread that
// has given up root's power over permission bits.

#include <sys/stat.h>

#include <QLockFile>
#include <functional>

#include "PosixObstacles.h"
#include "ScoresWindowRig.h"

namespace tav::robust {
namespace {

using scorewin_test::Rec;
using scorewin_test::Rig;

struct Obstacle {
  const char* name;
  // Puts the obstacle in place and returns what takes it away again.
  std::function<std::function<void()>(Rig&)> place;
  // A part of the message that the error box must show.
  QString says;
};

std::vector<Obstacle> Obstacles() {
  std::vector<Obstacle> obstacles{
      {"another copy holds the lock",
       [](Rig& rig) -> std::function<void()> {
         auto other = std::make_shared<QLockFile>(rig.FilePath() + QStringLiteral(".lock"));
         EXPECT_TRUE(other->tryLock(0));
         return [other] { other->unlock(); };
       },
       QStringLiteral("пишет другая копия")},
      {"the disk is full",
       [](Rig&) -> std::function<void()> {
         auto limit = std::make_shared<testing::FileSizeLimit>();
         return [limit]() mutable { limit.reset(); };
       },
       QStringLiteral("нет места")},
      {"the folder is replaced by a file",
       [](Rig& rig) -> std::function<void()> {
         const QString folder = rig.dir.path();
         const QString aside = folder + QStringLiteral(".aside");
         EXPECT_TRUE(QDir().rename(folder, aside));
         QFile blocker(folder);
         EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
         return [folder, aside] {
           QFile::remove(folder);
           QDir().rename(aside, folder);
         };
       },
       QStringLiteral("Scores.dat")},
  };
#ifdef __linux__
  obstacles.push_back({"the folder is read-only",
                       [](Rig& rig) {
                         return testing::ModeThatHolds(
                             QFile::encodeName(rig.dir.path()).toStdString(), 0555, 0755);
                       },
                       QStringLiteral("только для чтения")});
#endif
  return obstacles;
}

TEST(RobustUnwritableFolder, FailedSaveShowsTheErrorKeepsTheChangeAndLosesNothingOnDisk) {
  for (const Obstacle& obstacle : Obstacles()) {
    SCOPED_TRACE(obstacle.name);
    Rig rig;
    rig.WriteGroup(0, {Rec("Old", 50, 10), Rec("Older", 20, 10)});
    const QByteArray before = rig.FileBytes();
    rig.OpenForEntry(40, 8);
    rig.TypeName(QStringLiteral("Vera"));
    rig.PressEnter();
    ASSERT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Changed);

    const std::function<void()> takeAway = obstacle.place(rig);
    rig.window.btOK->click();
    takeAway();

    ASSERT_EQ(rig.errors.messages.size(), 1);
    EXPECT_TRUE(rig.errors.messages.front().contains(obstacle.says))
        << rig.errors.messages.front().toStdString();
    EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Changed)
        << "the change is still marked as changed";
    EXPECT_EQ(rig.store.Record(0, 2), Rec("Vera", 40, 8));
    EXPECT_EQ(rig.FileBytes(), before) << "the file on disk is untouched";
    EXPECT_EQ(rig.StoredOnDisk(0, 1), Rec("Old", 50, 10));

    // With the obstacle gone, the next hiding saves the change kept in memory.
    rig.OpenForView();
    rig.window.btOK->click();
    EXPECT_EQ(rig.errors.messages.size(), 1);
    EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Unchanged);
    EXPECT_EQ(rig.StoredOnDisk(0, 1), Rec("Old", 50, 10));
    EXPECT_EQ(rig.StoredOnDisk(0, 2), Rec("Vera", 40, 8));
    EXPECT_EQ(rig.StoredOnDisk(0, 3), Rec("Older", 20, 10));
    EXPECT_EQ(QDir(rig.dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Scores.dat")})
        << "a failed save leaves nothing behind";
  }
}

}  // namespace
}  // namespace tav::robust
