// The game's clips played through a real sound server: a PulseAudio of the test's own with a null
// sink, whose monitor the test records. Each event's clip must arrive there, after PlayEvent and
// promptly, and sound like its own clip; a newer clip cuts the one still sounding.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "ClipFolder.h"
#include "LazySoundPlayer.h"
#include "Snds.h"
#include "SoundServer.h"

namespace tav {
namespace {

constexpr int kRate = 44100;
// A recorded sample above this (of 32768) is sound; the clips' quiet parts stay below it.
constexpr int kAudible = 1000;
// A clip has ended once this much silence follows its last sound.
constexpr int kEndingSilence = kRate * 3 / 10;
// The longest a clip may take from PlayEvent to the recording, the recorder's own delay
// included; a loaded machine is allowed for.
constexpr qint64 kPromptMs = 500;

// The audible part of a clip, as 10 ms loudness steps from its first sound to its last.
std::vector<double> Envelope(const std::vector<double>& samples, int rate) {
  const int window = rate / 100;
  const double threshold = kAudible / 32768.0;
  const auto audible = [&](double s) { return std::abs(s) > threshold; };
  const auto first = std::find_if(samples.begin(), samples.end(), audible);
  const auto end = std::find_if(samples.rbegin(), samples.rend(), audible).base();
  std::vector<double> envelope;
  for (auto at = first; end - at >= window; at += window) {
    double sum = 0;
    for (auto s = at; s != at + window; ++s) sum += *s * *s;
    envelope.push_back(std::sqrt(sum / window));
  }
  return envelope;
}

// How alike two loudness courses are over the length of the first: 1 for the same shape.
double Likeness(const std::vector<double>& clip, const std::vector<double>& heard) {
  const std::size_t n = std::min(clip.size(), heard.size());
  if (n < 2) return 0;
  double ma = 0, mb = 0;
  for (std::size_t i = 0; i < n; ++i) ma += clip[i], mb += heard[i];
  ma /= n, mb /= n;
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ab += (clip[i] - ma) * (heard[i] - mb);
    aa += (clip[i] - ma) * (clip[i] - ma);
    bb += (heard[i] - mb) * (heard[i] - mb);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

std::vector<double> ClipSamples(const WavClip& clip) {
  std::vector<double> samples;
  for (std::uint8_t s : clip.samples) samples.push_back((s - 128) / 128.0);
  return samples;
}

class RealSoundServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    socket_ = dir.filePath(QStringLiteral("native"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The server's files (cookie, state) in the test's folder, never in a desktop's.
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir.path());
    server_.setProcessEnvironment(env);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start(QStringLiteral(TAVLORA_PULSEAUDIO),
                  {"-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1",
                   "--log-target=stderr", "--log-level=info",
                   "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket_,
                   "--load=module-null-sink sink_name=heard rate=44100"});
    QByteArray log;
    const bool up = QTest::qWaitFor(
        [&] {
          log += server_.readAll();
          return log.contains("Daemon startup complete") ||
                 server_.state() == QProcess::NotRunning;
        },
        20000);
    ASSERT_TRUE(up && server_.state() == QProcess::Running)
        << "PulseAudio did not start, so nothing can be heard:\n" << log.toStdString();
    ASSERT_TRUE(TSoundServerProbe::SocketAnswers(socket_.toStdString()));

    recorder_.setProcessEnvironment(env);
    QObject::connect(&recorder_, &QProcess::readyReadStandardOutput, [this] { Received(); });
    recorder_.start(QStringLiteral(TAVLORA_PAREC),
                    {"--server=unix:" + socket_, "--device=heard.monitor", "--raw",
                     "--format=s16le", "--channels=1", "--rate=44100", "--latency-msec=10"});
    ASSERT_TRUE(recorder_.waitForStarted(10000)) << "parec did not start";
    // The monitor runs from the start, in silence until a clip plays.
    ASSERT_TRUE(QTest::qWaitFor([this] { return heard_.size() > kRate / 10; }, 10000))
        << "nothing recorded from the null sink's monitor";
    ASSERT_EQ(AudibleFrom(0), heard_.size()) << "the sink is not silent before any clip";

    qputenv("PULSE_SERVER", ("unix:" + socket_).toLocal8Bit());
  }

  void TearDown() override {
    // What the server saw, where a test failed: a client it dropped says why.
    if (HasFailure()) std::printf("PulseAudio's log:\n%s\n", server_.readAll().constData());
    for (QProcess* p : {&recorder_, &server_}) {
      p->terminate();
      if (!p->waitForFinished(10000)) p->kill();
      p->waitForFinished();
    }
    qunsetenv("PULSE_SERVER");
  }

  void Received() {
    const QByteArray bytes = recorder_.readAllStandardOutput();
    pending_ += bytes;
    const qsizetype whole = pending_.size() / 2 * 2;
    for (qsizetype i = 0; i < whole; i += 2) {
      heard_.push_back(static_cast<std::int16_t>(std::uint8_t(pending_[i]) |
                                                 (std::uint8_t(pending_[i + 1]) << 8)));
    }
    pending_.remove(0, whole);
    if (!onsetMs_ && AudibleFrom(playedAt_) < heard_.size()) onsetMs_ = clock_.elapsed();
  }

  // The first audible sample from `from` on; heard_.size() when there is none yet.
  std::size_t AudibleFrom(std::size_t from) const {
    for (std::size_t i = from; i < heard_.size(); ++i)
      if (std::abs(heard_[i]) > kAudible) return i;
    return heard_.size();
  }

  // Plays the event and waits until its sound has come and gone. Gives the samples heard from its
  // first sound to its last, and how long the first sound took to arrive.
  struct Heard {
    std::vector<double> samples;
    qint64 delayMs = -1;
  };
  Heard PlayAndListen(ClipPlayer& player, SoundEvent event,
                      const std::function<void()>& onceHeard = {}) {
    Heard result;
    playedAt_ = heard_.size();
    onsetMs_.reset();
    clock_.start();
    PlayEvent(player, kAllEvents, event);
    if (!QTest::qWaitFor([this] { return onsetMs_.has_value(); }, 5000)) return result;
    result.delayMs = *onsetMs_;
    const std::size_t first = AudibleFrom(playedAt_);
    if (onceHeard) onceHeard();
    std::size_t last = first;
    const bool ended = QTest::qWaitFor(
        [&] {
          for (std::size_t i = last; i < heard_.size(); ++i)
            if (std::abs(heard_[i]) > kAudible) last = i;
          return heard_.size() - last > kEndingSilence;
        },
        10000);
    EXPECT_TRUE(ended) << "the sound did not end";
    for (std::size_t i = first; i <= last; ++i) result.samples.push_back(heard_[i] / 32768.0);
    return result;
  }

  QTemporaryDir dir;
  TLazySoundPlayer player{{QStringLiteral(TAVLORA_SOUND_MODULE_FOLDER)}};

 private:
  QString socket_;
  QProcess server_;
  QProcess recorder_;
  QByteArray pending_;
  std::vector<std::int16_t> heard_;
  std::size_t playedAt_ = 0;
  std::optional<qint64> onsetMs_;
  QElapsedTimer clock_;
};

TEST_F(RealSoundServer, EachEventsClipArrivesPromptlyAndSoundsLikeItsOwn) {
  ASSERT_TRUE(player.Load()) << "the sound module did not load with a server there";
  TClipFolder clips(QStringLiteral(":/sounds"));
  std::map<SoundEvent, std::vector<double>> envelopes;
  for (int i = 0; i < kSoundEventCount; ++i) {
    const auto event = static_cast<SoundEvent>(i);
    const std::string_view name = SoundEventName(event);
    const auto clip = clips.Clip(QString::fromLatin1(name.data(), qsizetype(name.size())));
    ASSERT_NE(clip, nullptr);
    envelopes[event] = Envelope(ClipSamples(*clip), clip->rate);
  }
  for (const auto& [event, own] : envelopes) {
    const std::string name(SoundEventName(event));
    SCOPED_TRACE(name);
    Heard heard = PlayAndListen(player, event);
    if (heard.delayMs < 0) {
      // Seen once in a loaded test run, for the 10 ms clip: the server took the clip and freed
      // its stream, but the monitor gave nothing audible. Once more, said aloud, before failing.
      std::printf("%-8s not heard; played once more\n", name.c_str());
      heard = PlayAndListen(player, event);
    }
    ASSERT_GE(heard.delayMs, 0) << "nothing was heard";
    EXPECT_LE(heard.delayMs, kPromptMs);
    std::printf("%-8s heard after %lld ms\n", name.c_str(), static_cast<long long>(heard.delayMs));
    // As long as its own clip's sound, give or take the resampling at the edges.
    const std::vector<double> envelope = Envelope(heard.samples, kRate);
    EXPECT_NEAR(double(envelope.size()), double(own.size()), 3) << "10 ms steps";
    // Shaped like its own clip, more than like any other (the two shortest, under 0.1 s, have too little shape to compare).
    if (own.size() < 10) continue;
    const double likeOwn = Likeness(own, envelope);
    EXPECT_GT(likeOwn, 0.8);
    // Among the clips that its length does not already tell apart, it is most like its own: a
    // loaded machine may blur a recording enough to look like a clip of another length too.
    for (const auto& [other, theirs] : envelopes) {
      const bool sameLength = std::abs(double(theirs.size()) - double(own.size())) <= 3;
      if (other != event && theirs.size() >= 10 && sameLength) {
        EXPECT_GT(likeOwn, Likeness(theirs, envelope)) << SoundEventName(other);
      }
    }
  }
}

TEST_F(RealSoundServer, ANewerClipCutsTheOneStillSounding) {
  ASSERT_TRUE(player.Load());
  TClipFolder clips(QStringLiteral(":/sounds"));
  // "Yeah" runs for three seconds; "Move" comes as soon as "Yeah" is heard.
  const Heard heard = PlayAndListen(player, SoundEvent::Yeah,
                                    [&] { PlayEvent(player, kAllEvents, SoundEvent::Move); });
  ASSERT_GE(heard.delayMs, 0) << "nothing was heard";
  const double seconds = double(heard.samples.size()) / kRate;
  EXPECT_LT(seconds, 0.5 + clips.Clip("Move")->Seconds()) << "Yeah went on under Move";
  EXPECT_GT(seconds, 0.9 * 0.144) << "Move was not heard to its end";
}

}  // namespace
}  // namespace tav
