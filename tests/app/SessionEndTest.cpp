// The session ends without the player: a real signal to this process while a result waits that
// an earlier save could not write, a setting has changed, and perhaps a modal window is open.

#include <signal.h>

#include <QApplication>
#include <QTimer>
#include <chrono>

#include "MainWindowFixture.h"
#include "ScoreFileAccess.h"
#include "ScoresBx.h"
#include "SessionEnd.h"

namespace tav {
namespace {

using testing::MainWindowFixture;

class SessionEndTest : public MainWindowFixture {};

// Each signal a session sends ends the game as a quit does: the waiting result and the settings
// are written, no question or error box is shown, and the window closes.
TEST_F(SessionEndTest, SignalEndsTheGameAsAQuitDoesWithoutAQuestion) {
  const std::string scoreFile = dir.filePath("Scores.dat").toStdString();
  const std::string result = "Anna\xB0" "50\xB0" "10";
  for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(number);
    for (const bool modalOpen : {false, true}) {
      SCOPED_TRACE(modalOpen ? "with the score window open" : "main window alone");
      ASSERT_TRUE(!QFile::exists(dir.filePath("Scores.dat")) ||
                  QFile::remove(dir.filePath("Scores.dat")));
      errors.clear();
      TForm1& f = Open();
      f.Scores().LoadScores();
      {
        const scorefile::FileLock otherCopy(scoreFile, std::chrono::milliseconds(0));
        f.Scores().InsertAt(0, 1, result);
        EXPECT_THROW(f.Scores().Save(), ScoreFileError);
      }
      f.nHigh->trigger();
      const int aiMode = f.Game().Modes().AIMode();
      const ui::TSessionEnd sessionEnd([&f] { f.EndUnattended(); });
      bool raised = false;
      if (modalOpen) {
        QTimer::singleShot(0, &f, [number, &raised] { raised = raise(number) == 0; });
        f.fmScores->ShowForView(0);  // returns once the signal has closed it
      } else {
        raised = raise(number) == 0;
      }
      ASSERT_TRUE(raised);
      EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible(); }, 5000));
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
      EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
      EXPECT_EQ(ui::TSettingsFile(settings->fileName()).Load().AIMode, aiMode);
      ScriptedRandom random;
      TScoreStore onDisk(random, scoreFile);
      onDisk.LoadScores();
      EXPECT_EQ(onDisk.Record(0, 1), result);
      form.reset();
      ASSERT_TRUE(QFile::remove(settings->fileName()));
    }
  }
}

}  // namespace
}  // namespace tav
