// Pictures of every window in one language, for looking them over and for the README:
//
//   xvfb-run -a build/test/tests/i18n/window_shots en docs/shots
//
// writes <folder>/<language>-<window>.png: the main window a moment into a game and when it is
// over, the score window over a table of five results, read by keys, and with a new result whose
// name is being typed, the question before clearing it, the sound, piece style and About windows, and the help;
// then the notices about an unusable settings file and score table and the question at quitting
// with unsaved results, each over the main window. The program runs on scratch settings and a
// scratch score file, so the player's own are neither read nor touched.

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "AbBox.h"
#include "AppSetup.h"
#include "ClipPlayer.h"
#include "Dlg.h"
#include "HelpViewer.h"
#include "Language.h"
#include "ScoreFileAccess.h"
#include "ScoreRecord.h"
#include "ScoresBx.h"
#include "Settings.h"
#include "Snds.h"
#include "Tavmain.h"
#include "UiKit.h"
#include "UnsavedScores.h"
#include "bgrids.h"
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

// The Tools menu open on its Language submenu, as the screen shows them.
bool ShootLanguageMenu(TForm1& form, const QString& path) {
  form.activateWindow();
  form.nServise->popup(form.mapToGlobal(QPoint(120, 20)));
  if (!QTest::qWaitForWindowExposed(form.nServise)) return false;
  form.nServise->setActiveAction(form.nLanguage->menuAction());
  // The submenu opens after the menu's usual delay.
  for (int wait = 0; wait < 50 && !form.nLanguage->isVisible(); ++wait) QTest::qWait(20);
  QTest::qWait(200);
  const QRect both = form.nServise->geometry().united(form.nLanguage->geometry());
  const bool saved =
      form.screen()->grabWindow(0, both.x(), both.y(), both.width(), both.height()).save(path);
  std::printf("%s\n", qPrintable(path));
  form.nLanguage->hide();
  form.nServise->hide();
  return saved;
}

// The window with the tooltip that stands over it, as the screen shows them.
bool ShootWithTooltip(QWidget* window, const QString& path) {
  if (!QTest::qWaitForWindowExposed(window)) return false;
  QTest::qWait(200);
  QImage image = window->grab().toImage();
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->inherits("QTipLabel") || !top->isVisible()) continue;
    QPainter painter(&image);
    painter.drawPixmap(window->mapFromGlobal(top->pos()), top->grab());
  }
  const bool saved = image.save(path);
  std::printf("%s\n", qPrintable(path));
  return saved;
}

// A notice or question over the window it is about, as the screen shows them both.
bool ShootOver(QWidget* window, QWidget* box, const QString& path) {
  if (!QTest::qWaitForWindowExposed(box)) return false;
  QTest::qWait(200);
  const QRect both = window->frameGeometry().united(box->frameGeometry());
  const bool saved =
      window->screen()->grabWindow(0, both.x(), both.y(), both.width(), both.height()).save(path);
  std::printf("%s\n", qPrintable(path));
  return saved;
}

// A notice as the program shows it, over the main window.
bool ShootNotice(TForm1& form, QMessageBox::Icon icon, const QString& text, const QString& path) {
  QMessageBox box(icon, tav::ui::kAppTitle, text, QMessageBox::Ok, &form);
  box.show();
  return ShootOver(&form, &box, path);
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
  tav::ui::TSettingsFile settingsFile(settings.fileName());
  TForm1 form(settingsFile, player, scratch.filePath(QStringLiteral("Scores.dat")).toStdString());

  // A table worth looking at, in the group of the first run's modes.
  tav::TScoreStore& scores = form.Scores();
  scores.LoadScores();
  const int group = form.Game().Modes().AIMode();
  const struct {
    const char* name;
    int score, time;
  } results[] = {{"Margaret", 1840, 412},
                 {"Ivan", 1215, 388},
                 {"Alexandra Whitington", 960, 297},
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
  // The Add button lit under the mouse, around the announced pieces.
  QTest::mouseMove(form.sbInsert, QPoint(20, 40));
  ok = Shoot(&form, path("main-add-lit")) && ok;
  QTest::mouseMove(&form, QPoint(5, 100));
  ok = ShootLanguageMenu(form, path("menu-language")) && ok;
  QTest::mouseClick(form.btStartStop, Qt::LeftButton);  // the game ends; 0 points enter no table
  ok = Shoot(&form, path("game-over")) && ok;

  form.fmScores->SetUpView(group);
  ok = Shoot(form.fmScores.get(), path("scores")) && ok;
  // Read by keys: Tab to the table, down to the third place, whose name shows whole in its
  // tooltip.
  TBStringGrid* table = form.fmScores->sgScores;
  table->setFocus(Qt::TabFocusReason);
  QTest::keyClick(table, Qt::Key_Down);
  QTest::keyClick(table, Qt::Key_Down);
  const QPoint third = table->CellRect(1, 2).center();
  QHelpEvent tip(QEvent::ToolTip, third, table->mapToGlobal(third));
  QApplication::sendEvent(table, &tip);
  ok = ShootWithTooltip(form.fmScores.get(), path("scores-keys")) && ok;
  QToolTip::hideText();
  form.fmScores->hide();
  // A new second place, its name typed with a letter the table folds, and characters it cannot
  // keep: two Greek letters, a Hebrew one and an invisible one.
  form.fmScores->SetUpEntry({group, 1500, 350});
  form.fmScores->show();
  if (QTest::qWaitForWindowExposed(form.fmScores.get())) {
    QLineEdit* editor = form.fmScores->sgScores->InplaceEditor();
    editor->setFocus();
    for (const QChar c : QStringLiteral("Zoë Αλש\u200B"))
      QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  ok = Shoot(form.fmScores.get(), path("scores-entry")) && ok;
  form.fmScores->reject();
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
  form.HelpViewer->hide();

  // The notices, worded by the program for a folder where each file should be.
  form.raise();
  form.activateWindow();
  const QString unusableSettings =
      scratch.filePath(QStringLiteral("home/.config/Vestrel Co/Tavlora.conf"));
  QDir().mkpath(unusableSettings);
  tav::ui::TSettingsFile unusable(unusableSettings);
  ok = ShootNotice(form, QMessageBox::Critical, unusable.TakeNotice().value_or(QString()),
                   path("notice-settings")) &&
       ok;
  const QString games = scratch.filePath(QStringLiteral("games"));
  QDir().mkpath(games + QStringLiteral("/Scores.dat"));
  tav::RandomSource& random = form.Random();
  tav::TScoreStore unreadable(random, (games + QStringLiteral("/Scores.dat")).toStdString());
  unreadable.LoadScores();
  ok = ShootNotice(form, QMessageBox::Warning,
                   QString::fromStdString(unreadable.TakeNotice().value_or(std::string())),
                   path("notice-scores")) &&
       ok;

  // The question at quitting, for a result that another copy of the game keeps from the file.
  const QString shared = scratch.filePath(QStringLiteral("shared"));
  QDir().mkpath(shared);
  tav::TScoreStore waiting(random, (shared + QStringLiteral("/Scores.dat")).toStdString());
  waiting.LoadScores();
  waiting.InsertAt(0, 1, tav::TScoreRecord{"Vera", 40, 8}.Compose());
  {
    const tav::scorefile::FileLock otherCopy(waiting.FilePath(), std::chrono::milliseconds(0));
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      answer.stop();
      ok = ShootOver(&form, box, path("question-quit")) && ok;
      box->close();  // as Esc: back to the game
    });
    answer.start(50);
    SaveScoresBeforeQuit(&form, waiting, [] { return true; });
  }
  return ok ? 0 : 1;
}
