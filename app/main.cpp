#include <QApplication>

#include "AppSetup.h"
#include "LazySoundPlayer.h"
#include "Settings.h"
#include "Tavmain.h"
#include "UiKit.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tav::ui::SetUpApplication();

  tav::ui::TSettingsFile settings(tav::ui::TSettingsFile::UserPath());
  // Before any window: each one words its texts when it is made.
  tav::ui::UseStartLanguage(settings);
  tav::TLazySoundPlayer player(tav::TLazySoundPlayer::ProgramModuleFolders());
  TForm1 form(settings, player);
  form.show();
  // Sound loads once the window is on the screen, so it never delays its first picture.
  tav::ui::AfterFirstPaint(&form, [&player] { player.Load(); });
  return app.exec();
}
