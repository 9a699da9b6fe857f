// A save killed while it held the lock leaves the lock file behind. The lock itself went with the
// process, so the next run saves at once.

#include <gtest/gtest.h>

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
  }

  ScriptedRandom random;
  TScoreStore store(random, path.toStdString());
  store.SetDateSource([] { return kSaveStamp; });
  EXPECT_NO_THROW(store.LoadScores());
  PutTable(store, SaveTable(1));
  EXPECT_NO_THROW(store.Save());
  EXPECT_EQ(store.Tag(), TScoreStore::LoadState::Unchanged);

  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll().toStdString(), scorefile::EncodeFile(SaveTable(1), kSaveStamp));
}

}  // namespace
}  // namespace tav::robust
