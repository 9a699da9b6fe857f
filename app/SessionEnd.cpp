/*
 * Turns session-ending signals into a call made in Qt's event loop, by way of a socket pair. The
 * handler writes the signal's number as one byte to the write end. A QSocketNotifier on the read
 * end then runs Arrived, which empties the socket, goes quiet, restores default handling and runs
 * `end` once. TLastChance hooks both exit() and Qt's fatal messages, and either path runs the
 * stored attempt at most once.
 */
#include "SessionEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tav::ui {
namespace {

// The socket end that the signal handler writes to; -1 while no TSessionEnd lives.
volatile sig_atomic_t gWrite = -1;

extern "C" void OnSessionSignal(int number) {
  // write may change errno, and the interrupted code may read errno after the handler returns.
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  // When no TSessionEnd lives, a signal that arrives writes nothing.
  if (gWrite >= 0) {
    [[maybe_unused]] const ssize_t written = write(gWrite, &byte, 1);
  }
  errno = saved;
}

void SetHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // System calls interrupted by a signal resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (const int number : TSessionEnd::kSignals) sigaction(number, &action, nullptr);
}

// What TLastChance runs; empty while none lives, and once it has run.
std::function<void()>& Attempt() {
  static std::function<void()> attempt;
  return attempt;
}

void RunAttempt() {
  // Emptying the function before the call means a fatal message followed by exit() runs the
  // attempt only once.
  if (auto attempt = std::exchange(Attempt(), nullptr)) attempt();
}

QtMessageHandler gPreviousHandler = nullptr;

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) RunAttempt();
  if (gPreviousHandler)
    gPreviousHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

TSessionEnd::TSessionEnd(std::function<void()> end) : end_(std::move(end)) {
  int ends[2];
  // Non-blocking, so the handler's write can never hang on a full socket.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) {
    qWarning("No socket for the session's signals: they end the program at once");
    return;
  }
  read_ = ends[0];
  gWrite = ends[1];
  notifier_ = new QSocketNotifier(read_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TSessionEnd::Arrived);
  SetHandler(OnSessionSignal);
}

TSessionEnd::~TSessionEnd() {
  if (read_ < 0) return;
  SetHandler(SIG_DFL);
  delete notifier_;  // before the socket it watches goes
  const int write = gWrite;
  gWrite = -1;
  close(write);
  close(read_);
}

void TSessionEnd::Arrived() {
  unsigned char byte = 0;
  // Several signals may have queued bytes; all of them are read here.
  while (read(read_, &byte, 1) > 0) {
  }
  notifier_->setEnabled(false);
  // From here on, a second signal kills the program as usual.
  SetHandler(SIG_DFL);
  if (end_) std::exchange(end_, nullptr)();
}

TLastChance::TLastChance(std::function<void()> attempt) {
  // Being static, the atexit registration happens once per process, however many objects are made.
  static const bool registered = std::atexit(RunAttempt) == 0;
  if (!registered) qWarning("No last attempt to save at exit");
  Attempt() = std::move(attempt);
  // The earlier handler is kept so that messages still reach it, and so that the destructor can
  // put it back.
  gPreviousHandler = qInstallMessageHandler(OnMessage);
}

TLastChance::~TLastChance() {
  Attempt() = nullptr;
  qInstallMessageHandler(gPreviousHandler);
  gPreviousHandler = nullptr;
}

}  // namespace tav::ui
