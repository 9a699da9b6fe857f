// No sound server: every sound is silence, with no wait, the game goes on, the terminal is told
// so once, not at every sound, and no audio library is loaded for nobody to hear.

#include <QFile>
#include <QToolButton>

#include "LazySoundPlayer.h"
#include "MainWindowFixture.h"

namespace tav::robust {
namespace {

// No sound server can be reached; set before anything in this program asks for one.
const bool kNoSoundServer =
    qputenv("PULSE_SERVER", QByteArrayLiteral("unix:/nonexistent/tavlora-no-audio"));

constexpr const char* kClipNames[] = {"Blast", "Bloomer", "Fin",      "Insert", "Move",
                                      "Origin", "Take",   "TrScribe", "Yeah"};

// The messages that mention the missing server.
QStringList& ServerMessages() {
  static QStringList messages;
  return messages;
}

void RecordServerMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (message.contains(QStringLiteral("sound server"), Qt::CaseInsensitive))
    ServerMessages() << message;
}

// The shared libraries mapped into this process whose path has `part` in it.
bool Mapped(const QByteArray& part) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

class RobustNoSoundServer : public testing::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_TRUE(kNoSoundServer);
    ServerMessages().clear();
    previous_ = qInstallMessageHandler(RecordServerMessage);
  }
  void TearDown() override {
    qInstallMessageHandler(previous_);
    MainWindowFixture::TearDown();
  }

  // Starts a game, adds pieces and stops it, with `clips` behind the window.
  void PlayAGame(ClipPlayer& clips) {
    form = std::make_unique<TForm1>(FreshSettingsFile(), clips,
                                    dir.filePath("Scores.dat").toStdString());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(form->btStartStop, Qt::LeftButton);
    EXPECT_TRUE(form->Game().Running());
    QTest::mouseClick(form->sbInsert, Qt::LeftButton);
    QTest::mouseClick(form->btStartStop, Qt::LeftButton);
    EXPECT_FALSE(form->Game().Running());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  }

 private:
  QtMessageHandler previous_ = nullptr;
};

TEST_F(RobustNoSoundServer, TheProgramsPlayerLoadsNothingAndSaysSoOnce) {
  TLazySoundPlayer clips({QStringLiteral(TAVLORA_SOUND_MODULE_FOLDER)});
  EXPECT_FALSE(clips.Load());
  for (const char* name : kClipNames) clips.Play(name);
  PlayAGame(clips);
  EXPECT_EQ(ServerMessages().size(), 1) << ServerMessages().join('\n').toStdString();
  EXPECT_FALSE(Mapped("tavlora_audio")) << "the sound module was loaded";
  // This program links no audio library of its own, so any would have come with the module.
  EXPECT_FALSE(Mapped("libpulse")) << "an audio library was loaded";
}

}  // namespace
}  // namespace tav::robust
