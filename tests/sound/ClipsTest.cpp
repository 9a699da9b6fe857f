/*
 * Tests the WAV reader, the clip folder's lookup and caching, and the sound server probe. Wav
 * builds RIFF files byte by byte so that each row can bend one field, and Parse hands a byte array
 * to ParseWav. The folder tests write files into a temporary folder and look clips up by name. The
 * probe tests feed the probe a fake environment or a real Unix socket.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <map>

#include "ClipFolder.h"
#include "QStringPrinter.h"
#include "SoundServer.h"
#include "WavClip.h"

namespace tav {
namespace {

// A RIFF WAVE file: the format chunk as given, then any extra chunk, then `samples` bytes of data
// of which the header claims `claimed`.
QByteArray Wav(quint16 format, quint16 channels, quint32 rate, quint16 bits, int samples,
               int claimed = -1, const QByteArray& extraChunk = {}) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  // Bytes per frame: 2 channels of 16 bits give 4, so 44100 Hz stereo writes a byte rate of
  // 176400.
  const quint16 frame = channels * bits / 8;
  out.writeRawData("RIFF", 4);
  // The RIFF size counts everything after it: 4 bytes of WAVE, 24 of format chunk and 8 of data
  // header make 36, plus the extra chunk and the samples.
  out << quint32(36 + extraChunk.size() + samples);
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << format << channels << rate << quint32(rate * frame) << frame << bits;
  out.writeRawData(extraChunk.constData(), int(extraChunk.size()));
  out.writeRawData("data", 4);
  // claimed lets the header promise more data than actually follows.
  out << quint32(claimed < 0 ? samples : claimed);
  // The sample bytes alternate between two values; only their count is checked.
  for (int i = 0; i < samples; ++i) out << quint8(i % 2 ? 0xA0 : 0x60);
  return bytes;
}

std::optional<WavClip> Parse(const QByteArray& bytes) {
  return ParseWav({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                   static_cast<std::size_t>(bytes.size())});
}

TEST(WavClip, ReadsPcmClipsAndRefusesEverythingElse) {
  // An odd-sized chunk before the data is padded to an even size.
  const QByteArray list = QByteArray("LIST\x03\0\0\0abc\0", 12);
  struct Row {
    const char* what;
    QByteArray file;
    int rate, channels, bits;  // 0: refused
    int samples;
  };
  // In the cut-short row the header claims 4000 bytes but only 10 follow; with 4-byte frames that
  // is 2 whole frames, so 8 bytes are expected. The cut-inside-header row keeps 30 of the 44
  // header bytes.
  const Row rows[] = {
      {"8-bit mono, as the game's clips", Wav(1, 1, 11025, 8, 2000), 11025, 1, 8, 2000},
      {"16-bit stereo", Wav(1, 2, 44100, 16, 400), 44100, 2, 16, 400},
      {"a padded chunk before the data", Wav(1, 1, 22050, 8, 10, -1, list), 22050, 1, 8, 10},
      {"data cut short: what is there, in whole frames", Wav(1, 2, 22050, 16, 10, 4000), 22050,
       2, 16, 8},
      {"not PCM", Wav(3, 1, 22050, 8, 100), 0, 0, 0, 0},
      {"24-bit", Wav(1, 1, 22050, 24, 99), 0, 0, 0, 0},
      {"six channels", Wav(1, 6, 22050, 8, 60), 0, 0, 0, 0},
      {"no samples", Wav(1, 1, 22050, 8, 0), 0, 0, 0, 0},
      {"cut inside the header", Wav(1, 1, 22050, 8, 100).left(30), 0, 0, 0, 0},
      {"not RIFF", QByteArray("not a RIFF file at all"), 0, 0, 0, 0},
      {"empty", QByteArray(), 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::optional<WavClip> clip = Parse(row.file);
    // A rate of 0 in a row means the file must be refused.
    if (row.rate == 0) {
      EXPECT_FALSE(clip.has_value());
      continue;
    }
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->rate, row.rate);
    EXPECT_EQ(clip->channels, row.channels);
    EXPECT_EQ(clip->bitsPerSample, row.bits);
    // samples holds bytes of sample data, as the 16-bit stereo row with 400 bytes shows.
    EXPECT_EQ(clip->samples.size(), std::size_t(row.samples));
  }
}

TEST(WavClip, TheGamesClipsAreReadWithTheirLengths) {
  // Expected lengths in seconds, each within 0.02 of Seconds().
  const std::map<QString, double> seconds = {
      {"BLAST", 0.62}, {"BLOOMER", 0.01}, {"FIN", 2.74},      {"INSERT", 0.23}, {"MOVE", 0.18},
      {"ORIGIN", 0.66}, {"TAKE", 0.18},   {"TRSCRIBE", 0.51}, {"YEAH", 3.14}};
  // Reads the program's clips from its Qt resources.
  TClipFolder clips(QStringLiteral(":/sounds"));
  for (const auto& [name, length] : seconds) {
    SCOPED_TRACE(name.toStdString());
    const auto clip = clips.Clip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->bitsPerSample, 8);
    EXPECT_NEAR(clip->Seconds(), length, 0.02);
  }
}

class ClipFolderTest : public ::testing::Test {
 protected:
  // BROKEN.wav is not a WAV file and TAKE.txt has the wrong extension, so neither may be found by
  // name.
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    Write("BLAST.wav", Wav(1, 1, 11025, 8, 2000));
    Write("move.WAV", Wav(1, 1, 22050, 8, 500));
    Write("BROKEN.wav", "not a RIFF file");
    Write("TAKE.txt", Wav(1, 1, 11025, 8, 10));
  }
  void Write(const char* name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  QTemporaryDir folder;
  // folder is declared first, so its path exists when clips is built. The files are written
  // afterwards in SetUp, so lookups must see files created after construction.
  TClipFolder clips{folder.path()};
};

TEST_F(ClipFolderTest, NamesFindClipsRegardlessOfCase) {
  const QString blast = folder.filePath("BLAST.wav");
  for (const char* name : {"Blast", "blast", "BLAST", "bLaSt"}) {
    EXPECT_EQ(QDir::cleanPath(clips.ClipPath(name)), QDir::cleanPath(blast)) << name;
    ASSERT_NE(clips.Clip(name), nullptr) << name;
    EXPECT_EQ(clips.Clip(name)->samples.size(), 2000u);
  }
  ASSERT_NE(clips.Clip("Move"), nullptr);
  EXPECT_EQ(clips.Clip("Move")->rate, 22050);
  // A name with its extension, an unknown or empty name, a non-RIFF file and a .txt file all give
  // nullptr.
  for (const char* name : {"Take", "Nope", "", "BLAST.wav", "Broken"}) {
    EXPECT_EQ(clips.Clip(name), nullptr) << name;
  }
}

TEST_F(ClipFolderTest, EachFileIsReadOnce) {
  const auto first = clips.Clip("Blast");
  // Getting the same pointer after the file has been overwritten shows that the first read is
  // cached.
  Write("BLAST.wav", "replaced by something else");
  EXPECT_EQ(clips.Clip("BLAST"), first);
}

TEST(ClipFolderResources, ClipsInResourcesAreFound) {
  TClipFolder clips(QStringLiteral(":/test-sounds"));
  // The returned path carries the file's own case, not the case of the name asked for.
  EXPECT_EQ(clips.ClipPath("PING"), QStringLiteral(":/test-sounds/Ping.wav"));
  EXPECT_NE(clips.Clip("ping"), nullptr);
}

TEST(SoundServerProbe, TriesTheServersThePulseAudioLibraryWould) {
  using Env = std::map<std::string, std::string>;
  struct Row {
    const char* what;
    Env env;
    std::vector<std::string> servers;
  };
  // Without PULSE_SERVER, each row puts the runtime folder's pulse/native first and the
  // system-wide socket last, and PULSE_RUNTIME_PATH takes the place of XDG_RUNTIME_DIR. A
  // PULSE_SERVER list is split on spaces, with unix: and braced prefixes dropped and tcp:
  // addresses kept whole.
  const Row rows[] = {
      {"nothing set", {}, {"/var/run/pulse/native"}},
      {"the desktop's runtime folder",
       {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
       {"/run/user/1000/pulse/native", "/var/run/pulse/native"}},
      {"PulseAudio's own runtime path comes first",
       {{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"PULSE_RUNTIME_PATH", "/tmp/p"}},
       {"/tmp/p/native", "/var/run/pulse/native"}},
      {"a named server list replaces them all",
       {{"XDG_RUNTIME_DIR", "/run/user/1000"},
        {"PULSE_SERVER", "unix:/a/native  {0123abc}unix:/b/native /c tcp:host:4713"}},
       {"/a/native", "/b/native", "/c", "tcp:host:4713"}},
      {"an empty PULSE_SERVER counts as unset",
       {{"PULSE_SERVER", ""}, {"XDG_RUNTIME_DIR", "/r"}},
       {"/r/pulse/native", "/var/run/pulse/native"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The probe reads variables through this function, so the real environment is not touched.
    const TSoundServerProbe probe([&](const char* name) -> std::optional<std::string> {
      const auto found = row.env.find(name);
      if (found == row.env.end()) return std::nullopt;
      return found->second;
    });
    EXPECT_EQ(probe.Candidates(), row.servers);
  }
}

TEST(SoundServerProbe, ASocketAnswersOnlyWhileSomebodyListens) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.filePath("native").toStdString();
  auto probeFor = [&](const std::string& server) {
    return TSoundServerProbe([server](const char* name) -> std::optional<std::string> {
      if (std::strcmp(name, "PULSE_SERVER") == 0) return server;
      return std::nullopt;
    });
  };
  // No file exists at the path yet.
  EXPECT_FALSE(probeFor("unix:" + path).Answers()) << "no socket";

  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  // Binding creates the socket file, but a connect is refused until listen is called.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_FALSE(probeFor(path).Answers()) << "a socket that nobody listens on";
  ASSERT_EQ(listen(fd, 4), 0);
  EXPECT_TRUE(probeFor(path).Answers());
  // A list is tried in order, and the missing first entry does not keep the second from answering.
  EXPECT_TRUE(probeFor("/nonexistent/native " + path).Answers()) << "the second of a list";
  // Closing leaves the socket file on disk with no listener behind it.
  close(fd);
  EXPECT_FALSE(probeFor(path).Answers()) << "a socket file left by a server that has gone";
  // Only the library can try a network address.
  EXPECT_TRUE(probeFor("tcp:localhost:1").Answers());
}

}  // namespace
}  // namespace tav
