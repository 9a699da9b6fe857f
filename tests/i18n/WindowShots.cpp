// Pictures of every window in one language, for looking them over and for the README:
//
//   xvfb-run -a build/test/tests/i18n/window_shots en docs/shots
//
// writes <folder>/<language>-<window>.png: the main window a moment into a game and when it is
// over, the score window over a table of five results, the question before clearing it, the
// sound, piece style and About windows, and the help. The program runs on scratch settings and a
// scratch score file, so the player's own are neither read nor touched.

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "AbBox.h"
#include "AppSetup.h"
#include "ClipPlayer.h"
#include "Dlg.h"
#include "HelpViewer.h"
#include "Language.h"
#include "ScoreRecord.h"
#include "ScoresBx.h"
#include "Snds.h"
#include "Tavmain.h"
#include "pview.h"

namespace {

class SilentPlayer : public tav::ClipPlayer {
 public:
  void Play(const QString&) override {}
};

bool Shoot(QWidget* window, const QString& path) {
  window->show();
  window->raise();
  window->activateWindow();
  if (!QTest::qWaitForWindowExposed(window)) return false;
  QTest::qWait(200);  // let the first paint and the queued work after it finish
  const bool saved = window->grab().save(path);
  std::printf("%s\n", qPrintable(path));
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_shots <language> <folder>\n");
    return 2;
  }
  tav::ui::SetUpApplication();
  const QString language = QString::fromLocal8Bit(argv[1]);
  if (!tav::i18n::UseLanguage(language)) {
    std::fprintf(stderr, "no translation for %s\n", argv[1]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[2]));
  if (!out.mkpath(QStringLiteral("."))) return 1;
  const auto path = [&](const char* window) {
    return out.filePath(language + QLatin1Char('-') + QLatin1String(window) + ".png");
  };

  QTemporaryDir scratch;
  QSettings settings(scratch.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  SilentPlayer player;
  TForm1 form(settings, player, scratch.filePath(QStringLiteral("Scores.dat")).toStdString());

  // A table worth looking at, in the group of the first run's modes.
  tav::TScoreStore& scores = form.Scores();
  scores.LoadScores();
  const int group = form.Game().Modes().AIMode;
  const struct {
    const char* name;
    int score, time;
  } results[] = {{"Margaret", 1840, 412},
                 {"Ivan", 1215, 388},
                 {"Alex Morgan", 960, 297},
                 {"Sam", 455, 140},
                 {"Kate", 85, 61}};
  int place = 1;
  for (const auto& r : results)
    scores.SetRecord(group, place++, tav::TScoreRecord{r.name, r.score, r.time}.Compose());

  bool ok = true;
  form.show();
  QTest::mouseClick(form.btStartStop, Qt::LeftButton);
  QTest::qWait(2000);  // a few pieces arrive
  ok = Shoot(&form, path("main")) && ok;
  QTest::mouseClick(form.btStartStop, Qt::LeftButton);  // the game ends; 0 points enter no table
  ok = Shoot(&form, path("game-over")) && ok;

  ok = Shoot(form.fmScores.get(), path("scores")) && ok;
  form.fmScores->hide();
  form.SureDlg->EntryNameInProgress = [] { return QStringLiteral("Sam"); };
  ok = Shoot(form.SureDlg.get(), path("clear-question")) && ok;
  form.SureDlg->hide();
  ok = Shoot(form.fmSnds.get(), path("sounds")) && ok;
  form.fmSnds->hide();
  ok = Shoot(form.fmPiecesView.get(), path("piece-style")) && ok;
  form.fmPiecesView->hide();
  ok = Shoot(form.AboutBox.get(), path("about")) && ok;
  form.AboutBox->hide();
  form.HelpViewer->ShowTopic(1);
  ok = Shoot(form.HelpViewer.get(), path("help")) && ok;
  return ok ? 0 : 1;
}
