// Pictures of the selection mark in each piece style, for the README:
//
//   QT_QPA_PLATFORM=offscreen build/test/tests/app/selection_shots docs
//
// writes <folder>/selection-style<N>.png (N = 1, 2, 3): the main window during a game, the same
// position in each style, a piece selected and the keyboard's cursor on another cell. The program
// runs on scratch settings and a scratch score file, so the player's own are neither read nor
// touched.

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "AppSetup.h"
#include "ClipPlayer.h"
#include "Settings.h"
#include "Tavmain.h"
#include "bgrids.h"

namespace {

class SilentPlayer : public tav::ClipPlayer {
 public:
  void Play(const QString&) override {}
};

// A position with every piece of the set, the selected one on a light cell.
void LayOut(tav::TRules& rules) {
  using namespace tav::cell;
  rules.SetBoard({});
  const struct {
    int col, row;
    tav::CellCode code;
  } pieces[] = {{1, 1, DarkQueen},   {4, 1, LightBishop}, {7, 2, DarkKnight}, {2, 4, LightRook},
                {5, 4, DarkBishop},  {8, 5, LightQueen},  {1, 7, DarkRook},   {4, 6, LightKnight},
                {6, 8, DarkQueen},   {3, 8, LightQueen}};
  for (const auto& p : pieces) rules.SetCell({p.col, p.row}, p.code);
  rules.SetAnnounce({LightKnight, DarkRook, LightBishop});
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: selection_shots <folder>\n");
    return 2;
  }
  tav::ui::SetUpApplication();
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath(QStringLiteral("."))) return 1;

  bool ok = true;
  for (int style = 0; style < 3; ++style) {
    QTemporaryDir scratch;
    QSettings settings(scratch.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("PV"), 8 * style);
    settings.setValue(QStringLiteral("AIMode"), 0);  // no piece arrives on its own meanwhile
    settings.sync();
    SilentPlayer player;
    tav::ui::TSettingsFile settingsFile(settings.fileName());
    TForm1 form(settingsFile, player, scratch.filePath(QStringLiteral("Scores.dat")).toStdString());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    QTest::mouseClick(form.btStartStop, Qt::LeftButton);
    form.Timer.stop();
    LayOut(form.Game().Rules());
    form.dgAnons->update();
    // Select the light rook with the mouse, then walk the cursor away with the keys.
    QTest::mouseClick(form.dgField, Qt::LeftButton, {}, form.dgField->CellRect(2, 4).center());
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
      QTest::keyClick(form.dgField, key);
    QTest::qWait(100);
    const QString path = out.filePath(QStringLiteral("selection-style%1.png").arg(style + 1));
    ok = form.grab().save(path) && ok;
    std::printf("%s\n", qPrintable(path));
  }
  return ok ? 0 : 1;
}
