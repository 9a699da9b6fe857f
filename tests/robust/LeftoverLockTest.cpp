// A save killed between creating the lock file and writing into it leaves an empty lock file,
// which names no copy of the game that could still be saving. The next run, started a few
// seconds later, must be able to save.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "Random.h"
#include "SaveTables.h"

namespace tav::robust {
namespace {

TEST(RobustLeftoverLock, EmptyLockOfAKilledSaveDoesNotBlockTheNextRun) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("Scores.dat"));
  {
    QFile leftover(path + QStringLiteral(".lock"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    // The game was restarted five seconds after the kill; a save holds its lock for a few
    // milliseconds.
    ASSERT_TRUE(leftover.setFileTime(QDateTime::currentDateTime().addSecs(-5),
                                     QFileDevice::FileModificationTime));
  }

  ScriptedRandom random;
  TScoreStore store(random, path.toStdString());
  store.SetDateSource([] { return kSaveStamp; });
  PutTable(store, SaveTable(1));
  EXPECT_NO_THROW(store.Save());
  EXPECT_EQ(store.Tag, TScoreStore::kUnchanged);

  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll().toStdString(), scorefile::EncodeFile(SaveTable(1), kSaveStamp));
}

}  // namespace
}  // namespace tav::robust
