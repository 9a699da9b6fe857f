#include <QApplication>
#include <QSettings>
#include <QTimer>

#include "SoundPlayer.h"
#include "Tavmain.h"
#include "UiKit.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tavlora"));
  QApplication::setOrganizationName(QStringLiteral("Vestrel Co"));
  QApplication::setApplicationDisplayName(tav::ui::kAppTitle);
  QApplication::setApplicationVersion(QStringLiteral("1.3.1ru"));
  // Lets desktops match the window to its menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("co.vestrel.Tavlora"));

  QSettings settings;  // organisation "Vestrel Co", application "Tavlora"
  tav::TSoundPlayer player;
  TForm1 form(settings, player);
  form.show();
  // The clips load once the window is on screen, so they never delay it.
  QTimer::singleShot(0, &player, &tav::TSoundPlayer::Preload);
  return app.exec();
}
