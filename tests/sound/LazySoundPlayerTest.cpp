#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "LazySoundPlayer.h"

namespace tav {
namespace {

// A server that answers: the module is looked for. No server is reached from these tests all
// the same, which leaves the module's player silent.
const TLazySoundPlayer::ServerCheck kServer = [] { return true; };
const bool kNoRealServer =
    qputenv("PULSE_SERVER", QByteArrayLiteral("unix:/nonexistent/tavlora-no-audio"));

TEST(LazySoundPlayer, LoadsTheModuleOnceFromTheFirstFolderThatHasIt) {
  ASSERT_TRUE(kNoRealServer);
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  TLazySoundPlayer player({empty.path(), QStringLiteral(TAVLORA_SOUND_MODULE_FOLDER)}, kServer);
  ASSERT_TRUE(player.Load());
  EXPECT_TRUE(player.Load());
  player.Play(QStringLiteral("Blast"));  // no clips in this program: silence
  player.Play(QStringLiteral("no such clip"));
}

TEST(LazySoundPlayer, WithoutTheModuleEverySoundIsSilence) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  TLazySoundPlayer player({empty.path(), empty.filePath(QStringLiteral("missing"))}, kServer);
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
  TLazySoundPlayer player({folder.path()}, kServer);
  EXPECT_FALSE(player.Load());
  player.Play(QStringLiteral("Move"));
}

// Without a server the module stays where it is, and each sound asks again: a server started
// after the game is heard from the next sound on.
TEST(LazySoundPlayer, WithoutAServerEachSoundAsksAgain) {
  int asked = 0;
  bool serverUp = false;
  TLazySoundPlayer player({QStringLiteral(TAVLORA_SOUND_MODULE_FOLDER)}, [&] {
    ++asked;
    return serverUp;
  });
  EXPECT_FALSE(player.Load());
  player.Play(QStringLiteral("Blast"));
  player.Play(QStringLiteral("Move"));
  EXPECT_EQ(asked, 3);
  serverUp = true;
  player.Play(QStringLiteral("Move"));
  EXPECT_TRUE(player.Load());
  EXPECT_EQ(asked, 4) << "once loaded, the server is not asked again";
}

}  // namespace
}  // namespace tav
