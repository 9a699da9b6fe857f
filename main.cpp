#include <QApplication>
#include <QSettings>

#include "LazySoundPlayer.h"
#include "Tavmain.h"
#include "Translations.h"
#include "UiKit.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tavlora"));
  QApplication::setOrganizationName(QStringLiteral("Vestrel Co"));
  QApplication::setApplicationDisplayName(tav::ui::kAppTitle);
  QApplication::setApplicationVersion(QStringLiteral("1.3.1ru"));
  tav::ui::LoadQtTranslations(app, tav::ui::InterfaceLocale());
  // Lets desktops match the window to its menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("co.vestrel.Tavlora"));

  QSettings settings;  // organisation "Vestrel Co", application "Tavlora"
  tav::TLazySoundPlayer player(tav::TLazySoundPlayer::ProgramModuleFolders());
  TForm1 form(settings, player);
  form.show();
  // Sound loads once the window is on the screen, so it never delays its first picture.
  tav::ui::AfterFirstPaint(&form, [&player] { player.Load(); });
  return app.exec();
}
