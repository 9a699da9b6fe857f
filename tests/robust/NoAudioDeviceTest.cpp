// No audio device: every sound is silence, with no message and no wait, and the game goes on.

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "SoundPlayer.h"

namespace tav::robust {
namespace {

// No sound server can be reached, so the audio output list is empty; set before anything in
// this program touches audio, and harmless to the tests that do not.
const bool kNoSoundServer =
    qputenv("PULSE_SERVER", QByteArrayLiteral("unix:/nonexistent/tavlora-no-audio"));

class RobustNoAudioDevice : public testing::MainWindowFixture {};

TEST_F(RobustNoAudioDevice, EverySoundIsSilenceAndTheGameGoesOn) {
  ASSERT_TRUE(kNoSoundServer);
  ASSERT_TRUE(QMediaDevices::audioOutputs().isEmpty()) << "an audio output was found after all";

  TSoundPlayer clips;
  QSignalSpy started(&clips, &TSoundPlayer::ClipStarted);
  clips.Preload();
  for (const char* name :
       {"Blast", "Bloomer", "Fin", "Insert", "Move", "Origin", "Take", "TrScribe", "Yeah"}) {
    ASSERT_FALSE(clips.ClipPath(name).isEmpty()) << name;
    const qsizetype before = started.count();
    clips.Play(name);
    if (started.count() == before) started.wait(5000);
    ASSERT_EQ(started.count(), before + 1) << name << " was not handed to the missing output";
    EXPECT_EQ(started.constLast().constFirst().toString(), clips.ClipPath(name));
  }

  // The same player behind the main window: a game starts, takes a piece and ends.
  form = std::make_unique<TForm1>(*settings, clips, dir.filePath("Scores.dat").toStdString());
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QTest::mouseClick(form->btStartStop, Qt::LeftButton);
  EXPECT_TRUE(form->Game().Running());
  QTest::mouseClick(form->sbInsert, Qt::LeftButton);
  QTest::mouseClick(form->btStartStop, Qt::LeftButton);
  EXPECT_FALSE(form->Game().Running());
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace
}  // namespace tav::robust
