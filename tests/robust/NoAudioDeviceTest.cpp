// No audio device: every sound is silence, with no wait, the game goes on, and the terminal is
// told so once, not at every sound.

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "SoundPlayer.h"

namespace tav::robust {
namespace {

// No sound server can be reached, so the audio output list is empty; set before anything in
// this program touches audio, and harmless to the tests that do not.
const bool kNoSoundServer =
    qputenv("PULSE_SERVER", QByteArrayLiteral("unix:/nonexistent/tavlora-no-audio"));

// The messages that mention the missing device, from the program and from Qt Multimedia.
QStringList& DeviceMessages() {
  static QStringList messages;
  return messages;
}

void RecordDeviceMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (message.contains(QStringLiteral("audio device"), Qt::CaseInsensitive))
    DeviceMessages() << message;
}

class RobustNoAudioDevice : public testing::MainWindowFixture {};

TEST_F(RobustNoAudioDevice, EverySoundIsSilenceTheGameGoesOnAndTheTerminalIsToldOnce) {
  ASSERT_TRUE(kNoSoundServer);
  ASSERT_TRUE(QMediaDevices::audioOutputs().isEmpty()) << "an audio output was found after all";
  DeviceMessages().clear();
  const QtMessageHandler previous = qInstallMessageHandler(RecordDeviceMessage);

  TSoundPlayer clips;
  QSignalSpy started(&clips, &TSoundPlayer::ClipStarted);
  clips.Preload();
  for (const char* name :
       {"Blast", "Bloomer", "Fin", "Insert", "Move", "Origin", "Take", "TrScribe", "Yeah"}) {
    ASSERT_FALSE(clips.ClipPath(name).isEmpty()) << name;
    clips.Play(name);
  }

  // The same player behind the main window: a game starts, takes a piece and ends.
  form = std::make_unique<TForm1>(FreshSettingsFile(), clips,
                                  dir.filePath("Scores.dat").toStdString());
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QTest::mouseClick(form->btStartStop, Qt::LeftButton);
  EXPECT_TRUE(form->Game().Running());
  QTest::mouseClick(form->sbInsert, Qt::LeftButton);
  QTest::mouseClick(form->btStartStop, Qt::LeftButton);
  EXPECT_FALSE(form->Game().Running());
  qInstallMessageHandler(previous);

  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_EQ(started.count(), 0) << "no clip is handed to a missing output";
  // Nothing is loading either, so nothing can complain later.
  EXPECT_TRUE(clips.findChildren<QSoundEffect*>().isEmpty()) << "no clip is loaded for it";
  EXPECT_EQ(DeviceMessages().size(), 1) << DeviceMessages().join('\n').toStdString();
}

}  // namespace
}  // namespace tav::robust
