#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "LazySoundPlayer.h"

namespace tav {
namespace {

TEST(LazySoundPlayer, LoadsTheModuleOnceFromTheFirstFolderThatHasIt) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  TLazySoundPlayer player({empty.path(), QStringLiteral(TAVLORA_SOUND_MODULE_FOLDER)});
  ASSERT_TRUE(player.Load());
  EXPECT_TRUE(player.Load());
  player.Play(QStringLiteral("Blast"));  // no clips in this program: silence
  player.Play(QStringLiteral("no such clip"));
}

TEST(LazySoundPlayer, WithoutTheModuleEverySoundIsSilence) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  TLazySoundPlayer player({empty.path(), empty.filePath(QStringLiteral("missing"))});
  player.Play(QStringLiteral("Blast"));  // loads at the first sound, finds nothing
  EXPECT_FALSE(player.Load());
}

TEST(LazySoundPlayer, AFileThatIsNotTheModuleIsSilence) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile impostor(folder.filePath(QStringLiteral("tavlora_audio.so")));
  ASSERT_TRUE(impostor.open(QIODevice::WriteOnly));
  impostor.write("not a library");
  impostor.close();
  TLazySoundPlayer player({folder.path()});
  EXPECT_FALSE(player.Load());
  player.Play(QStringLiteral("Move"));
}

}  // namespace
}  // namespace tav
