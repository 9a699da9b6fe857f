#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "ClipPlayer.h"

namespace tav {

// The program's clip player. It loads the sound module (see SoundModule.h) when Load() is called,
// which the program does once its window is on the screen, or at the first Play() at the latest,
// and only where a sound server answers: without one nothing of the audio libraries is loaded,
// the game is silent, the terminal is told once, and each later sound asks again, so a server
// started after the game is heard. A module that cannot be found or loaded means silence, with
// no message.
class TLazySoundPlayer final : public ClipPlayer {
 public:
  // Whether a sound server answers now.
  using ServerCheck = std::function<bool()>;

  // The module is looked for in these folders, in order. Without a server check the player asks
  // TSoundServerProbe.
  explicit TLazySoundPlayer(QStringList moduleFolders, ServerCheck serverAnswers = {});
  ~TLazySoundPlayer() override;

  // The folders of an installed or a freshly built program: its own folder, then the module folder
  // of the installation relative to it.
  static QStringList ProgramModuleFolders();

  void Play(const QString& name) override;
  // Loads the module once a server answers; later calls do nothing. True when a player is there.
  bool Load();

 private:
  QStringList folders_;
  ServerCheck serverAnswers_;
  // The module has been looked for.
  bool tried_ = false;
  bool toldNoServer_ = false;
  QLibrary module_;
  std::unique_ptr<ClipPlayer> player_;
};

}  // namespace tav
