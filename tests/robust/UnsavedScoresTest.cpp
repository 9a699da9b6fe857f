// Results that a save could not write, through the real main window: they stay pending, every
// later save and the quit try them again, and a quit that still cannot save them asks first.
// And the game always plays, whatever the score file's folder allows.

#include <QtGui/private/qguiapplication_p.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "MainWindowFixture.h"
#include "PosixObstacles.h"
#include "ScoresBx.h"

namespace tav::robust {
namespace {

const std::string kVera =
    "Vera\xB0"
    "40\xB0"
    "8";

// Answers the question about unsaved results whenever it shows, with the button of that name,
// and keeps what it said. Asked nothing, it leaves `asked` empty.
class QuestionAnswerer {
 public:
  explicit QuestionAnswerer(std::function<const char*()> button) : button_(std::move(button)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box->objectName() != QStringLiteral("fmUnsavedScores")) return;
      asked << box->text();
      auto* answer = box->findChild<QAbstractButton*>(QString::fromLatin1(button_()));
      if (answer) {
        answer->click();
      } else {
        ADD_FAILURE() << "no button " << button_();
        box->done(0);
      }
    });
    timer_.start(10);
  }

  QStringList asked;

 private:
  std::function<const char*()> button_;
  QTimer timer_;
};

class RobustUnsavedScores : public testing::MainWindowFixture {
 protected:
  std::string ScoreFile() const { return dir.filePath("Scores.dat").toStdString(); }

  // A result entered through the score window whose save another copy's lock stops.
  void EnterResultThatCannotBeSaved(QLockFile& otherCopy) {
    TForm1& f = OpenActive();
    f.fmScores->SetUpEntry({0, 40, 8});
    f.fmScores->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.fmScores.get()));
    QLineEdit* editor = f.fmScores->sgScores->InplaceEditor();
    editor->setText(QStringLiteral("Vera"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(otherCopy.tryLock(0));
    f.fmScores->btOK->click();
    ASSERT_EQ(errors.size(), 1);
    ASSERT_TRUE(errors[0].contains(QStringLiteral("пишет другая копия")))
        << errors[0].toStdString();
    ASSERT_EQ(f.Scores().Tag(), TScoreStore::LoadState::Changed);
  }

  std::string OnDisk(int group, int place) const {
    ScriptedRandom random;
    TScoreStore fresh(random, ScoreFile());
    fresh.LoadScores();
    return fresh.Record(group, place);
  }
};

struct QuitPath {
  const char* name;
  std::function<void(TForm1&)> quit;
};

std::vector<QuitPath> QuitPaths() {
  return {
      {"menu item «Выход»", [](TForm1& f) { f.nQuit->trigger(); }},
      {"Ctrl+Q", [](TForm1& f) { QTest::keyClick(&f, Qt::Key_Q, Qt::ControlModifier); }},
      {"the window's close box", [](TForm1& f) { f.windowHandle()->close(); }},
  };
}

TEST_F(RobustUnsavedScores, QuitSavesTheResultThatAnEarlierSaveCouldNotWrite) {
  for (const QuitPath& path : QuitPaths()) {
    SCOPED_TRACE(path.name);
    QuestionAnswerer answerer([] { return "btQuitUnsaved"; });
    QLockFile otherCopy(dir.filePath("Scores.dat.lock"));
    EnterResultThatCannotBeSaved(otherCopy);
    otherCopy.unlock();

    path.quit(*form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(answerer.asked.isEmpty()) << "asked although the save worked";
    EXPECT_EQ(OnDisk(0, 1), kVera);
    EXPECT_EQ(errors.size(), 1);
    form.reset();
    ASSERT_TRUE(QFile::remove(dir.filePath("Scores.dat")));
    errors.clear();
  }
}

// A desktop logout asks the program to save what it holds, and the pending result is saved then.
TEST_F(RobustUnsavedScores, LogoutSavesTheResultThatAnEarlierSaveCouldNotWrite) {
  QLockFile otherCopy(dir.filePath("Scores.dat.lock"));
  EnterResultThatCannotBeSaved(otherCopy);
  otherCopy.unlock();
  QGuiApplicationPrivate::instance()->commitData();
  EXPECT_EQ(OnDisk(0, 1), kVera);
  EXPECT_EQ(form->Scores().Tag(), TScoreStore::LoadState::Unchanged);
  EXPECT_TRUE(form->isVisible()) << "saving data is not quitting";
}

TEST_F(RobustUnsavedScores, QuitThatStillCannotSaveAsksWithTheReason) {
  for (const bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "try again" : "quit without saving");
    auto otherCopy = std::make_unique<QLockFile>(dir.filePath("Scores.dat.lock"));
    EnterResultThatCannotBeSaved(*otherCopy);
    const QByteArray before = [&] {
      QFile file(dir.filePath("Scores.dat"));
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // Asked a first time while the lock is still held: try again, and by then it is free.
    int questions = 0;
    QuestionAnswerer answerer([&]() -> const char* {
      if (++questions == 1 && retry) {
        otherCopy.reset();
        return "btRetry";
      }
      return "btQuitUnsaved";
    });
    form->nQuit->trigger();

    EXPECT_FALSE(form->isVisible()) << "the program quits";
    ASSERT_EQ(answerer.asked.size(), 1);
    EXPECT_TRUE(answerer.asked[0].contains(QStringLiteral("пишет другая копия")))
        << answerer.asked[0].toStdString();
    EXPECT_TRUE(answerer.asked[0].contains(dir.filePath("Scores.dat")))
        << answerer.asked[0].toStdString();
    if (retry) {
      EXPECT_EQ(OnDisk(0, 1), kVera);
    } else {
      QFile file(dir.filePath("Scores.dat"));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), before) << "quit without saving writes nothing";
      EXPECT_EQ(form->Scores().Tag(), TScoreStore::LoadState::Unchanged);
    }
    form.reset();
    otherCopy.reset();
    QFile::remove(dir.filePath("Scores.dat"));
    errors.clear();
  }
}

// Esc, like the question's close box, takes the answer that loses nothing: the game stays open
// with the result still waiting, and the next quit, once the file can be written, saves it.
TEST_F(RobustUnsavedScores, EscOnTheQuitQuestionKeepsTheGameAndTheResult) {
  for (const bool byCloseBox : {false, true}) {
    SCOPED_TRACE(byCloseBox ? "the question's close box" : "Esc");
    auto otherCopy = std::make_unique<QLockFile>(dir.filePath("Scores.dat.lock"));
    EnterResultThatCannotBeSaved(*otherCopy);
    // Answered by Esc or the close box once; should it come again, it is answered by quitting,
    // so that the test never waits for ever.
    int asked = 0;
    bool closedByItself = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box->objectName() != QStringLiteral("fmUnsavedScores")) return;
      if (++asked > 1) {
        box->findChild<QAbstractButton*>(QStringLiteral("btQuitUnsaved"))->click();
        return;
      }
      if (byCloseBox) {
        box->windowHandle()->close();
      } else {
        QTest::keyClick(box, Qt::Key_Escape);
      }
      closedByItself = !box->isVisible();
    });
    answerer.start(10);
    form->nQuit->trigger();
    answerer.stop();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(closedByItself);
    EXPECT_TRUE(form->isVisible()) << "the game stays";
    EXPECT_EQ(form->Scores().Tag(), TScoreStore::LoadState::Changed) << "the result still waits";

    otherCopy.reset();
    form->nQuit->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(OnDisk(0, 1), kVera);
    form.reset();
    ASSERT_TRUE(QFile::remove(dir.filePath("Scores.dat")));
    errors.clear();
  }
}

// A result waits; then Scores.dat turns into a link, and the table into one kept in memory only.
// The quit asks about the result as about any other unsaved one, and never writes through the
// link.
TEST_F(RobustUnsavedScores, QuitAsksAboutAResultThatWaitedWhenTheFileTurnedIntoALink) {
  QuestionAnswerer answerer([] { return "btQuitUnsaved"; });
  QLockFile otherCopy(dir.filePath("Scores.dat.lock"));
  EnterResultThatCannotBeSaved(otherCopy);
  otherCopy.unlock();
  const QString notes = dir.filePath("notes.txt");
  {
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("my notes\n");
  }
  ASSERT_TRUE(QFile::remove(dir.filePath("Scores.dat")));
  ASSERT_TRUE(QFile::link(notes, dir.filePath("Scores.dat")));

  form->nQuit->trigger();
  EXPECT_FALSE(form->isVisible());
  ASSERT_EQ(answerer.asked.size(), 1);
  EXPECT_TRUE(answerer.asked[0].contains(QStringLiteral("символьная ссылка")))
      << answerer.asked[0].toStdString();
  QFile file(notes);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "my notes\n");
}

// ---------------------------------------------------------------------------------------------
// The game always plays

struct Folder {
  const char* name;
  // Puts the obstacle in place; what it returns takes it away again.
  std::function<std::function<void()>(const QString& folder)> place;
  bool fileExists;  // a sound table is in the file and shows in the score window
};

std::vector<Folder> Folders() {
  return {
#ifdef __linux__
      {"no file in a read-only folder",
       [](const QString& folder) {
         return tav::testing::ModeThatHolds(QFile::encodeName(folder).toStdString(), 0555, 0755);
       },
       false},
      {"an unreadable file",
       [](const QString& folder) {
         return tav::testing::ModeThatHolds(
             QFile::encodeName(folder + QStringLiteral("/Scores.dat")).toStdString(), 0, 0644);
       },
       true},
#endif
      {"no file, and a lock that another copy holds",
       [](const QString& folder) -> std::function<void()> {
         auto other = std::make_shared<QLockFile>(folder + QStringLiteral("/Scores.dat.lock"));
         EXPECT_TRUE(other->tryLock(0));
         return [other] { other->unlock(); };
       },
       false},
  };
}

TEST_F(RobustUnsavedScores, GameStartsWhateverTheFolderAllowsAndThePlayerIsToldOnce) {
  for (const Folder& folder : Folders()) {
    SCOPED_TRACE(folder.name);
    QTemporaryDir caseDir;
    const QString path = caseDir.filePath(QStringLiteral("Scores.dat"));
    if (folder.fileExists) {
      ScriptedRandom random;
      TScoreStore writer(random, path.toStdString());
      writer.LoadScores();
      writer.InsertAt(0, 1, kVera);
      writer.Save();
    }
    errors.clear();
    form = std::make_unique<TForm1>(FreshSettingsFile(), player, path.toStdString());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const std::function<void()> takeAway = folder.place(caseDir.path());

    QTest::mouseClick(form->btStartStop, Qt::LeftButton);
    EXPECT_TRUE(form->Game().Running()) << "a game starts";
    QTest::mouseClick(form->btStartStop, Qt::LeftButton);  // ends it: no result to enter
    QTest::mouseClick(form->btStartStop, Qt::LeftButton);
    EXPECT_TRUE(form->Game().Running());
    takeAway();

    ASSERT_EQ(errors.size(), 1) << "told once";
    EXPECT_TRUE(errors[0].contains(path)) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("результаты этого сеанса"), Qt::CaseInsensitive))
        << errors[0].toStdString();
    EXPECT_EQ(form->Scores().Tag(), TScoreStore::LoadState::Unchanged);
    EXPECT_EQ(form->Scores().Record(0, 1), "") << "what could not be read is an empty table";
    form.reset();
  }
}

}  // namespace
}  // namespace tav::robust
