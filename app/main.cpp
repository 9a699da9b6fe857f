#include <QApplication>

#include "AppSetup.h"
#include "LazySoundPlayer.h"
#include "SessionEnd.h"
#include "Settings.h"
#include "Tavmain.h"
#include "UiKit.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tav::ui::SetUpApplication();
  tav::ui::UseOwnWindowFrame(tav::TLazySoundPlayer::ProgramModuleFolders());

  tav::ui::TSettingsFile settings(tav::ui::TSettingsFile::UserPath());
  // Before any window: each one words its texts when it is made.
  tav::ui::UseStartLanguage(settings);
  tav::TLazySoundPlayer player(tav::TLazySoundPlayer::ProgramModuleFolders());
  TForm1 form(settings, player);
  // However the session ends, what the player did is kept: a signal ends the game as a quit
  // does, and a display that goes away leaves a last attempt to write what is pending.
  tav::ui::TSessionEnd sessionEnd([&form] {
    form.EndUnattended();
    // Every event loop ends, that of a modal window too, and no window opens any more.
    QCoreApplication::exit(0);
  });
  tav::ui::TLastChance lastChance([&form] { form.KeepWhatIsPending(); });
  form.show();
  // Sound loads once the window is on the screen, so it never delays its first picture.
  tav::ui::AfterFirstPaint(&form, [&player] { player.Load(); });
  return app.exec();
}
