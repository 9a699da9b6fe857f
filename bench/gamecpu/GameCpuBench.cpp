// What a running game costs: the real main window plays for 10 seconds with its 50 ms clock
// ticking, random insertion on at the high level and a scripted player who completes a line about
// once a second, so explosions run too. Printed:
//   - the CPU the process used meanwhile (CLOCK_PROCESS_CPUTIME_ID, all threads) as % of one core;
//   - the wall time of each tick, from the moment the clock's timer event is delivered to the
//     moment the cells it changed have been repainted (the posted update requests are sent at the
//     end of the tick, so the repaint is measured inside it rather than left to the event loop);
//   - how many field and strip cells each tick repainted;
//   - the CPU used in 5 seconds between games and in 5 seconds with a game minimised, with the
//     number of timer events and wake-ups in those periods (none is expected).
//
// The window is made offscreen unless QT_QPA_PLATFORM says otherwise; settings and the score file
// live in a temporary folder, and the clips go to a player that only counts them.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QPaintEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "ClipPlayer.h"
#include "Settings.h"
#include "Tavmain.h"
#include "UiKit.h"
#include "bgrids.h"

namespace {

constexpr int kGameMs = 10'000;
constexpr int kQuietMs = 5'000;
constexpr int kPlayerMoveEveryMs = 1'000;

long long NowNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

// Counts the clips instead of playing them.
class SilentPlayer final : public tav::ClipPlayer {
 public:
  void Play(const QString& name) override { ++plays_[name.toUpper()]; }
  int Count(const char* name) const { return plays_.value(QLatin1String(name)); }

 private:
  QHash<QString, int> plays_;
};

// Times each tick of the game clock, including the repaint it causes, and counts the repainted
// cells. Install it before the window's own clock connection runs: its timer-event filter marks
// the start, and its slot, connected after the window's, sends the pending update requests (which
// paints the changed cells) and marks the end.
class TickMeter final : public QObject {
 public:
  explicit TickMeter(TForm1& form) : form_(form) {
    form_.Timer.installEventFilter(this);
    form_.dgField->installEventFilter(this);
    form_.dgAnons->installEventFilter(this);
    connect(&form_.Timer, &QTimer::timeout, this, [this] { TickDone(); });
  }

  void SetRecording(bool on) { recording_ = on; }
  const std::vector<double>& TickMicros() const { return tickMicros_; }
  const std::vector<double>& TickCpuMicros() const { return tickCpuMicros_; }
  const std::vector<int>& CellsPerTick() const { return cellsPerTick_; }
  int CellsOutsideTicks() const { return cellsOutside_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &form_.Timer && event->type() == QEvent::Timer) {
      inTick_ = true;
      tickCells_ = 0;
      tickStart_ = NowNs(CLOCK_MONOTONIC);
      tickCpuStart_ = NowNs(CLOCK_THREAD_CPUTIME_ID);
    } else if (event->type() == QEvent::Paint) {
      const int cells =
          CellsIn(static_cast<TBCustomGrid*>(watched), static_cast<QPaintEvent*>(event)->region());
      (inTick_ ? tickCells_ : cellsOutside_) += cells;
    }
    return false;
  }

 private:
  static int CellsIn(TBCustomGrid* grid, const QRegion& region) {
    int n = 0;
    for (int c = 0; c < grid->ColCount(); ++c)
      for (int r = 0; r < grid->RowCount(); ++r) n += region.intersects(grid->CellRect(c, r));
    return n;
  }

  void TickDone() {
    QCoreApplication::sendPostedEvents();
    const long long end = NowNs(CLOCK_MONOTONIC);
    if (recording_ && inTick_) {
      tickMicros_.push_back(static_cast<double>(end - tickStart_) / 1e3);
      tickCpuMicros_.push_back(static_cast<double>(NowNs(CLOCK_THREAD_CPUTIME_ID) - tickCpuStart_) / 1e3);
      cellsPerTick_.push_back(tickCells_);
    }
    inTick_ = false;
  }

  TForm1& form_;
  bool recording_ = false;
  bool inTick_ = false;
  long long tickStart_ = 0;
  long long tickCpuStart_ = 0;
  int tickCells_ = 0;
  int cellsOutside_ = 0;
  std::vector<double> tickMicros_;
  std::vector<double> tickCpuMicros_;
  std::vector<int> cellsPerTick_;
};

// Every event the application delivers in a period, and the timer events among them.
class EventCounter final : public QObject {
 public:
  EventCounter() { qApp->installEventFilter(this); }
  void Reset() { events_ = timers_ = 0; }
  int Events() const { return events_; }
  int Timers() const { return timers_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    ++events_;
    if (event->type() == QEvent::Timer || event->type() == QEvent::ZeroTimerEvent) ++timers_;
    return false;
  }

 private:
  int events_ = 0;
  int timers_ = 0;
};

// A player who lines up four rooks of one colour in a row and then moves a fifth one up into the
// gap, through real presses on the field, so that the line check and an explosion follow.
class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(TForm1& form) : form_(form) {}

  void CompleteALine() {
    tav::TGameControl& game = form_.Game();
    if (!game.Running() || game.ExplosionRunning()) return;
    const int row = next_++ % (tav::kBoardSize - 1);
    const tav::CellCode rook = row % 2 ? tav::cell::DarkRook : tav::cell::LightRook;
    auto set = [&](int col, int r, tav::CellCode code) {
      game.Rules().SetCell({col, r}, code);
      form_.dgField->update(form_.dgField->CellRect(col, r));
    };
    for (int col = 0; col < 4; ++col) set(col, row, rook);
    set(4, row, tav::cell::Empty);
    set(4, row + 1, rook);
    Press(4, row + 1);
    Press(4, row);
    ++moves_;
  }
  int Moves() const { return moves_; }

 private:
  void Press(int col, int row) {
    QTest::mouseClick(form_.dgField, Qt::LeftButton, {},
                      form_.dgField->CellRect(col, row).center());
  }

  TForm1& form_;
  int next_ = 0;
  int moves_ = 0;
};

struct Usage {
  long long wallNs;
  long long cpuNs;
  long wakeups;  // voluntary context switches: how often the process went to sleep and woke
};

Usage UsageNow() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return {NowNs(CLOCK_MONOTONIC), NowNs(CLOCK_PROCESS_CPUTIME_ID), ru.ru_nvcsw};
}

void RunEventLoopFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop for `ms` and prints the CPU it took.
void MeasureQuiet(const char* what, int ms, EventCounter& counter) {
  counter.Reset();
  const Usage a = UsageNow();
  RunEventLoopFor(ms);
  const Usage b = UsageNow();
  const double cpuMs = static_cast<double>(b.cpuNs - a.cpuNs) / 1e6;
  const double wallMs = static_cast<double>(b.wallNs - a.wallNs) / 1e6;
  // The period's own closing timer is the one timer event expected.
  std::printf(
      "%-22s cpu %.2f ms in %.0f ms = %.3f %% of a core; %d events, %d timer events, "
      "%ld wake-ups\n",
      what, cpuMs, wallMs, 100.0 * cpuMs / wallMs, counter.Events(), counter.Timers(),
      b.wakeups - a.wakeups);
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

// Median, mean, p90, p99 and maximum of a tick time, then the same over the ticks that repainted
// cells.
void PrintTicks(const char* what, const std::vector<double>& micros, const std::vector<int>& cells) {
  double sum = 0;
  for (double t : micros) sum += t;
  std::printf("%-22s median %.1f us, mean %.1f us, p90 %.1f us, p99 %.1f us, max %.1f us\n", what,
              Percentile(micros, 0.5), sum / static_cast<double>(micros.size()),
              Percentile(micros, 0.9), Percentile(micros, 0.99),
              *std::max_element(micros.begin(), micros.end()));
  std::vector<double> painting;
  for (size_t i = 0; i < micros.size(); ++i)
    if (cells[i] > 0) painting.push_back(micros[i]);
  if (painting.empty()) return;
  std::printf("    the %zu that repainted cells: median %.1f us, p90 %.1f us, max %.1f us\n",
              painting.size(), Percentile(painting, 0.5), Percentile(painting, 0.9),
              *std::max_element(painting.begin(), painting.end()));
}

// A result good enough for the score table opens the name entry modally; this closes it, as a
// player would, once it is up.
void CloseNextModal() {
  QTimer::singleShot(50, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tav::ui::ErrorBox() = [](QWidget*, const QString& message) {
    std::fprintf(stderr, "error box: %s\n", qPrintable(message));
  };

  QTemporaryDir dir;
  QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  SilentPlayer player;
  tav::ui::TSettingsFile settingsFile(settings.fileName());
  TForm1 form(settingsFile, player, dir.filePath(QStringLiteral("Scores.dat")).toStdString());
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    std::fprintf(stderr, "bench_gamecpu: the main window was never shown\n");
    return 1;
  }
  if (!form.nRandom->isChecked()) form.nRandom->trigger();
  if (form.nOnChange->isChecked()) form.nOnChange->trigger();
  form.nHigh->trigger();

  TickMeter meter(form);
  EventCounter counter;
  ScriptedPlayer scripted(form);
  QTimer playerClock;
  playerClock.setInterval(kPlayerMoveEveryMs);
  QObject::connect(&playerClock, &QTimer::timeout, [&] { scripted.CompleteALine(); });

  std::printf(
      "platform %s; game of %d ms at the high level, random insertion on, a line "
      "completed every %d ms\n",
      qPrintable(QGuiApplication::platformName()), kGameMs, kPlayerMoveEveryMs);

  QTest::mouseClick(form.btStartStop, Qt::LeftButton);
  meter.SetRecording(true);
  playerClock.start();
  const Usage a = UsageNow();
  RunEventLoopFor(kGameMs);
  const Usage b = UsageNow();
  playerClock.stop();
  meter.SetRecording(false);
  const bool survived = form.Game().Running();

  const double cpuMs = static_cast<double>(b.cpuNs - a.cpuNs) / 1e6;
  const double wallMs = static_cast<double>(b.wallNs - a.wallNs) / 1e6;
  const std::vector<double>& ticks = meter.TickMicros();
  const std::vector<int>& cells = meter.CellsPerTick();
  if (ticks.empty()) {
    std::fprintf(stderr, "bench_gamecpu: the clock never ticked\n");
    return 1;
  }
  long cellSum = 0;
  for (int c : cells) cellSum += c;
  std::printf("game running           cpu %.1f ms in %.0f ms = %.2f %% of a core%s\n", cpuMs,
              wallMs, 100.0 * cpuMs / wallMs, survived ? "" : " (the board filled up early)");
  std::printf("  %zu ticks; %d clock insertions, %d player moves, %d explosions\n", ticks.size(),
              player.Count("INSERT"), scripted.Moves(), player.Count("BLAST"));
  // Wall time includes whatever the machine and the window system did meanwhile (a virtual
  // machine's other guests, the X server taking the picture); the thread's CPU time is what the
  // tick itself cost.
  PrintTicks("tick incl. repaint", ticks, cells);
  PrintTicks("  the same, CPU only", meter.TickCpuMicros(), cells);
  std::printf(
      "cells repainted        %.2f per tick on average, at most %d; %d by the player's "
      "moves\n",
      static_cast<double>(cellSum) / static_cast<double>(cells.size()),
      *std::max_element(cells.begin(), cells.end()), meter.CellsOutsideTicks());

  if (form.Game().Running()) {
    CloseNextModal();
    QTest::mouseClick(form.btStartStop, Qt::LeftButton);
  }
  RunEventLoopFor(200);  // let the end of the game settle
  MeasureQuiet("between games", kQuietMs, counter);

  QTest::mouseClick(form.btStartStop, Qt::LeftButton);
  form.showMinimized();
  RunEventLoopFor(200);
  const bool clockStopped = !form.Timer.isActive();
  MeasureQuiet("minimised in a game", kQuietMs, counter);
  std::printf("  clock %s while minimised\n", clockStopped ? "stopped" : "STILL RUNNING");
  form.showNormal();
  form.activateWindow();
  RunEventLoopFor(200);
  std::printf("  clock %s after restoring\n", form.Timer.isActive() ? "running" : "NOT RUNNING");
  CloseNextModal();
  QTest::mouseClick(form.btStartStop, Qt::LeftButton);
  RunEventLoopFor(100);
  return 0;
}
