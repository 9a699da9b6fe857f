// Start-up time and peak memory of the game against a bare Qt window, side by side.
//
// The two programs are started alternately, each run in a fresh temporary current folder (so no
// score file is shared) with a fresh XDG_CONFIG_HOME (so no saved settings are shared). For each
// run the benchmark measures
//   - the time from just before fork() to the moment the main window's first paint reaches the
//     window system,
//   - the CPU time the process has used by then (all its threads, from /proc/<pid>/task/*/
//     schedstat), which a busy machine disturbs far less than the wall time, and
//   - the peak resident set size of the process (ru_maxrss from wait4), taken after the program
//     has run on for a settle period past its first paint, so that whatever it loads once its
//     window shows (the game's sound module) counts too, and
//   - the CPU time it uses while idle, from one second after the first paint to the end of the
//     settle period: a window left alone should use none.
//
// The three start-up figures are given as ratios against the bare window: for each round the
// game's figure over the bare window's of the same round, and the median of those, so that a
// machine that slows down for a while slows both sides of the ratios it touches.
//
// "First paint done" is taken from Qt's own widget-painting log, the same way for both programs:
// with QT_LOGGING_RULES="qt.widgets.painting.info=true" Qt writes "Flushing <region> of <window>"
// to stderr right after it has painted every widget into the window's back buffer and as it hands
// that buffer to the platform (the offscreen plugin, or the X server under Xvfb). The game itself
// needs no switch of its own for this. The bare window also prints its own first paint time, so
// the gap between a program's own report and the log marker is shown as a check of the method.
//
// Usage: bench_startup [--runs N] [--settle-ms MS] [--game PATH] [--bare PATH] [--verbose]
// (settle at least 1000 ms for the idle figure).
// Qt's platform comes from the environment (QT_QPA_PLATFORM=offscreen, or xcb with DISPLAY set).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kLogRules = "qt.widgets.painting.info=true";
constexpr const char* kMarkerPrefix = "qt.widgets.painting: Flushing QRegion(";
constexpr const char* kBareReportPrefix = "bare-window first paint ";
constexpr int kFirstPaintTimeoutMs = 30'000;
// Idle CPU is counted from this long after the first paint.
constexpr int kIdleFromMs = 1000;
// What the game may cost against the bare window, each of the three ratios.
constexpr double kTargetRatio = 1.15;

long long MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

// Nanoseconds that all threads of `pid` have run so far; 0 when the kernel does not tell.
long long CpuTimeNs(pid_t pid) {
  long long total = 0;
  const fs::path tasks = fs::path("/proc") / std::to_string(pid) / "task";
  std::error_code ec;
  for (const auto& task : fs::directory_iterator(tasks, ec)) {
    if (FILE* f = std::fopen((task.path() / "schedstat").c_str(), "r")) {
      long long runNs = 0;
      if (std::fscanf(f, "%lld", &runNs) == 1) total += runNs;
      std::fclose(f);
    }
  }
  return total;
}

struct RunResult {
  double firstPaintMs = 0;
  double firstPaintCpuMs = 0;
  double peakRssMiB = 0;
  // CPU from kIdleFromMs after the first paint to the end of the settle period.
  double idleCpuMs = 0;
  // The program's own first-paint report, relative to the log marker (negative: before it).
  std::optional<double> ownReportMs;
};

struct Options {
  int runs = 7;
  int settleMs = 4000;
  std::string game = TAVLORA_GAME_PATH;
  std::string bare = TAVLORA_BARE_PATH;
  bool verbose = false;
};

// The child's environment: ours, with the painting log on, a plain message pattern and the given
// config folder.
std::vector<std::string> ChildEnvironment(const fs::path& configHome) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.starts_with("QT_LOGGING_RULES=") || entry.starts_with("QT_MESSAGE_PATTERN=") ||
        entry.starts_with("XDG_CONFIG_HOME=")) {
      continue;
    }
    env.push_back(entry);
  }
  env.push_back(std::string("QT_LOGGING_RULES=") + kLogRules);
  env.push_back("QT_MESSAGE_PATTERN=%{if-category}%{category}: %{endif}%{message}");
  env.push_back("XDG_CONFIG_HOME=" + configHome.string());
  return env;
}

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "bench_startup: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(2);
}

// Reads whatever the child has written, line by line; returns false at end of file.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  // Waits up to timeoutMs for output; calls onLine(line, receivedNs) per complete line.
  template <typename F>
  bool Pump(int timeoutMs, F&& onLine) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, std::max(0, timeoutMs));
    if (ready < 0 && errno != EINTR) Die("poll");
    if (ready <= 0) return true;
    char chunk[8192];
    const ssize_t n = read(fd_, chunk, sizeof chunk);
    const long long received = MonotonicNs();
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    if (n == 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
    size_t start = 0;
    for (size_t nl; (nl = buffer_.find('\n', start)) != std::string::npos; start = nl + 1) {
      onLine(std::string_view(buffer_).substr(start, nl - start), received);
    }
    buffer_.erase(0, start);
    return true;
  }

 private:
  int fd_;
  std::string buffer_;
};

RunResult RunOnce(const std::string& program, const Options& options) {
  char pattern[] = "/tmp/tavlora-startup-XXXXXX";
  if (!mkdtemp(pattern)) Die("mkdtemp");
  const fs::path runDir = pattern;
  const fs::path configHome = runDir / "config";
  fs::create_directory(configHome);

  std::vector<std::string> env = ChildEnvironment(configHome);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) Die("pipe");

  const long long started = MonotonicNs();
  const pid_t pid = fork();
  if (pid < 0) Die("fork");
  if (pid == 0) {
    if (chdir(runDir.c_str()) != 0) _exit(126);
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    execve(program.c_str(), argv, envp.data());
    _exit(127);
  }
  close(out[1]);

  LineReader reader(out[0]);
  std::optional<long long> marker;
  long long cpuAtMarker = 0;
  std::optional<long long> ownReport;
  auto onLine = [&](std::string_view line, long long received) {
    if (options.verbose)
      std::fprintf(stderr, "  | %.*s\n", static_cast<int>(line.size()), line.data());
    if (!marker && line.starts_with(kMarkerPrefix) && line.find(") of ") != line.npos) {
      marker = received;
      cpuAtMarker = CpuTimeNs(pid);
    }
    if (!ownReport && line.starts_with(kBareReportPrefix)) {
      ownReport = std::atoll(std::string(line.substr(std::strlen(kBareReportPrefix))).c_str());
    }
  };

  const long long paintDeadline = started + kFirstPaintTimeoutMs * 1'000'000LL;
  bool open = true;
  while (open && !marker && MonotonicNs() < paintDeadline) {
    open = reader.Pump(static_cast<int>((paintDeadline - MonotonicNs()) / 1'000'000), onLine);
  }
  if (!marker) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::fprintf(stderr, "bench_startup: %s showed no painted window within %d ms\n",
                 program.c_str(), kFirstPaintTimeoutMs);
    std::exit(1);
  }
  // Keep draining, so the child never blocks on a full pipe while it settles.
  auto drainUntil = [&](long long end) {
    while (open && MonotonicNs() < end) {
      open = reader.Pump(static_cast<int>((end - MonotonicNs()) / 1'000'000) + 1, onLine);
    }
  };
  const long long settleEnd = *marker + options.settleMs * 1'000'000LL;
  const long long idleFrom = std::min(settleEnd, *marker + kIdleFromMs * 1'000'000LL);
  drainUntil(idleFrom);
  const long long cpuAtIdleFrom = CpuTimeNs(pid);
  drainUntil(settleEnd);
  const long long cpuAtEnd = CpuTimeNs(pid);

  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) Die("wait4");
  close(out[0]);
  fs::remove_all(runDir);

  RunResult r;
  r.firstPaintMs = static_cast<double>(*marker - started) / 1e6;
  r.firstPaintCpuMs = static_cast<double>(cpuAtMarker) / 1e6;
  r.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  r.idleCpuMs = static_cast<double>(cpuAtEnd - cpuAtIdleFrom) / 1e6;
  if (ownReport) r.ownReportMs = static_cast<double>(*ownReport - *marker) / 1e6;
  return r;
}

struct Summary {
  double median = 0, min = 0, max = 0;
};

Summary Summarise(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

void PrintFigure(const char* name, const char* unit, const std::vector<double>& game,
                 const std::vector<double>& bare) {
  const Summary g = Summarise(game);
  const Summary b = Summarise(bare);
  std::printf("%-22s game %8.1f %s (%.1f..%.1f)   bare %8.1f %s (%.1f..%.1f)\n", name, g.median,
              unit, g.min, g.max, b.median, unit, b.min, b.max);
}

// The median of the rounds' ratios game / bare.
double RatioOfRounds(const std::vector<double>& game, const std::vector<double>& bare) {
  std::vector<double> ratios;
  for (size_t i = 0; i < game.size() && i < bare.size(); ++i) {
    if (bare[i] > 0) ratios.push_back(game[i] / bare[i]);
  }
  return ratios.empty() ? 0 : Summarise(ratios).median;
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "bench_startup: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--runs") {
      o.runs = std::max(1, std::atoi(value().c_str()));
    } else if (a == "--settle-ms") {
      o.settleMs = std::max(0, std::atoi(value().c_str()));
    } else if (a == "--game") {
      o.game = value();
    } else if (a == "--bare") {
      o.bare = value();
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      std::fprintf(stderr,
                   "usage: bench_startup [--runs N] [--settle-ms MS] [--game PATH] [--bare PATH] "
                   "[--verbose]\n");
      std::exit(2);
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  std::printf("start-up and peak memory, %d runs each, alternating; platform %s; settle %d ms\n",
              options.runs, platform ? platform : "(Qt default)", options.settleMs);

  // One untimed run of each first, so both start from a warm file cache.
  RunOnce(options.bare, options);
  RunOnce(options.game, options);

  std::vector<double> gamePaint, barePaint, gameCpu, bareCpu, gameRss, bareRss, gameIdle,
      bareIdle, ownReport;
  for (int i = 0; i < options.runs; ++i) {
    const RunResult b = RunOnce(options.bare, options);
    const RunResult g = RunOnce(options.game, options);
    barePaint.push_back(b.firstPaintMs);
    bareCpu.push_back(b.firstPaintCpuMs);
    gameCpu.push_back(g.firstPaintCpuMs);
    bareRss.push_back(b.peakRssMiB);
    gamePaint.push_back(g.firstPaintMs);
    gameRss.push_back(g.peakRssMiB);
    bareIdle.push_back(b.idleCpuMs);
    gameIdle.push_back(g.idleCpuMs);
    if (b.ownReportMs) ownReport.push_back(*b.ownReportMs);
    std::printf(
        "run %d: bare %.1f ms (cpu %.1f) %.1f MiB idle %.1f ms, game %.1f ms (cpu %.1f) %.1f MiB "
        "idle %.1f ms\n",
        i + 1, b.firstPaintMs, b.firstPaintCpuMs, b.peakRssMiB, b.idleCpuMs, g.firstPaintMs,
        g.firstPaintCpuMs, g.peakRssMiB, g.idleCpuMs);
  }
  std::printf("\n");
  PrintFigure("start to first paint", "ms", gamePaint, barePaint);
  PrintFigure("cpu to first paint", "ms", gameCpu, bareCpu);
  PrintFigure("peak resident memory", "MiB", gameRss, bareRss);
  PrintFigure("idle cpu from 1 s on", "ms", gameIdle, bareIdle);
  const double ratios[] = {RatioOfRounds(gamePaint, barePaint), RatioOfRounds(gameCpu, bareCpu),
                           RatioOfRounds(gameRss, bareRss)};
  bool within = true;
  for (const double r : ratios) within = within && r <= kTargetRatio;
  std::printf(
      "ratios to the bare window (medians of the rounds): first paint %.2f, cpu to first paint "
      "%.2f, peak memory %.2f; target %.2f: %s\n",
      ratios[0], ratios[1], ratios[2], kTargetRatio, within ? "ok" : "OVER TARGET");
  const double idle = Summarise(gameIdle).median;
  std::printf("idle cpu of the game from 1 s after its first paint to %.1f s: median %.1f ms, "
              "most %.1f ms: %s\n",
              options.settleMs / 1000.0, idle, Summarise(gameIdle).max,
              idle < 0.05 ? "idle" : "BUSY WHILE IDLE");
  if (!ownReport.empty()) {
    const Summary s = Summarise(ownReport);
    std::printf(
        "check: the bare window's own first-paint report comes %.2f ms (%.2f..%.2f) "
        "before the log marker\n",
        -s.median, -s.max, -s.min);
  }
  return 0;
}
