#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>

#include "QStringPrinter.h"
#include "SoundPlayer.h"

namespace {

// A short RIFF file of 8-bit mono PCM, the format of the game's clips.
void WriteWav(const QString& path, int samples) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QDataStream out(&file);
  out.setByteOrder(QDataStream::LittleEndian);
  const quint32 rate = 11025;
  out.writeRawData("RIFF", 4);
  out << quint32(36 + samples);
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << quint16(1) << rate << rate << quint16(1) << quint16(8);
  out.writeRawData("data", 4);
  out << quint32(samples);
  for (int i = 0; i < samples; ++i) out << quint8(i % 2 ? 0xA0 : 0x60);
}

// The request logic is the same whether a machine has speakers or not; these tests run as if it
// had (the missing device is RobustNoAudioDevice's).
const tav::TSoundPlayer::OutputCheck kAnOutput = [] { return true; };

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    WriteWav(folder.filePath("BLAST.wav"), 2000);
    WriteWav(folder.filePath("move.WAV"), 2000);
    QFile broken(folder.filePath("BROKEN.wav"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a RIFF file");
    QFile notAClip(folder.filePath("TAKE.txt"));
    ASSERT_TRUE(notAClip.open(QIODevice::WriteOnly));
  }

  // The clips started so far, after waiting for the one expected last.
  QStringList StartedUpTo(const QString& last) {
    while (started.isEmpty() || started.constLast().constFirst().toString() != last) {
      if (!started.wait(5000)) break;
    }
    QStringList paths;
    for (const QList<QVariant>& call : started) paths << call.constFirst().toString();
    return paths;
  }

  QTemporaryDir folder;
  tav::TSoundPlayer player{nullptr, folder.path(), kAnOutput};
  QSignalSpy started{&player, &tav::TSoundPlayer::ClipStarted};
};

TEST_F(SoundPlayerTest, NamesFindClipsRegardlessOfCase) {
  const QString blast = folder.filePath("BLAST.wav");
  const QString move = folder.filePath("move.WAV");
  for (const char* name : {"Blast", "blast", "BLAST", "bLaSt"}) {
    EXPECT_EQ(QDir::cleanPath(player.ClipPath(name)), QDir::cleanPath(blast)) << name;
  }
  EXPECT_EQ(QDir::cleanPath(player.ClipPath("Move")), QDir::cleanPath(move));
  for (const char* name : {"Take", "Nope", "", "BLAST.wav"}) {
    EXPECT_TRUE(player.ClipPath(name).isEmpty()) << name;
  }
}

TEST_F(SoundPlayerTest, UnknownNameIsSilent) {
  player.Play("Nope");
  player.Play("");
  player.Play("Take");
  player.Preload();
  player.Play("Blast");
  EXPECT_EQ(StartedUpTo(player.ClipPath("Blast")), QStringList{player.ClipPath("Blast")});
}

TEST_F(SoundPlayerTest, ClipStillLoadingStartsOnlyWhileItIsTheLatestRequest) {
  // A long clip, so that its loading is still under way when the next request comes: a short one
  // can be ready before the player even asks for its status.
  WriteWav(folder.filePath("BLAST.wav"), 8'000'000);
  const QString blast = player.ClipPath("Blast");
  const QString move = player.ClipPath("Move");
  // Nothing is preloaded: both requests find their clips still loading.
  player.Play("blast");
  player.Play("move");
  ASSERT_EQ(StartedUpTo(move), QStringList{move});
  // Blast loads in the background whatever happens; asked for again, it must start exactly once,
  // so a start of its own when its loading ended would show up as an extra entry.
  player.Play("Blast");
  EXPECT_EQ(StartedUpTo(blast), QStringList({move, blast}));
}

TEST_F(SoundPlayerTest, ClipThatFailsToLoadIsSilentAndLaterRequestsStillPlay) {
  player.Preload();
  player.Play("Broken");
  player.Play("Nope");
  player.Play("Move");
  const QString move = player.ClipPath("Move");
  EXPECT_EQ(StartedUpTo(move), QStringList{move});
}

TEST(SoundPlayerResources, ClipsInResourcesAreFoundAndPlayed) {
  tav::TSoundPlayer player(nullptr, QStringLiteral(":/test-sounds"), kAnOutput);
  QSignalSpy started(&player, &tav::TSoundPlayer::ClipStarted);
  EXPECT_EQ(player.ClipPath("PING"), QStringLiteral(":/test-sounds/Ping.wav"));
  player.Play("ping");
  ASSERT_TRUE(started.count() == 1 || started.wait(5000));
  EXPECT_EQ(started.constFirst().constFirst().toString(), QStringLiteral(":/test-sounds/Ping.wav"));
}

}  // namespace
