#pragma once

#include <QObject>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace tav::ui {

// The end of a session that the player did not choose in the game: the system or the desktop
// sends SIGTERM, the terminal goes (SIGHUP), Ctrl+C in it (SIGINT). While an object lives, each
// of these signals runs `end` once in the event loop instead of killing the program on the spot;
// the signal handler only writes to a socket that the loop watches. After the first signal, the
// signals kill again as usual, so that a second one always ends a program that hangs.
class TSessionEnd final : public QObject {
 public:
  explicit TSessionEnd(std::function<void()> end);
  ~TSessionEnd() override;
  TSessionEnd(const TSessionEnd&) = delete;
  TSessionEnd& operator=(const TSessionEnd&) = delete;

  // The signals caught.
  static constexpr int kSignals[] = {SIGINT, SIGHUP, SIGTERM};

 private:
  void Arrived();

  std::function<void()> end_;
  int read_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

// The end of a process that the program does not see coming: when the connection to the display
// breaks, Qt's X11 platform ends the process with exit(), and its Wayland platform with a fatal
// message. While an object lives, `attempt` runs once then, with the program's objects still in
// place, to write what is pending; it must not touch the display.
class TLastChance {
 public:
  explicit TLastChance(std::function<void()> attempt);
  ~TLastChance();
  TLastChance(const TLastChance&) = delete;
  TLastChance& operator=(const TLastChance&) = delete;
};

}  // namespace tav::ui
