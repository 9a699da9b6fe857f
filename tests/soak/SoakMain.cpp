// The long soak run: soak_player [games per score group] [seed]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SoakPlayer.h"

// Runs the soak with the games-per-group count and seed from the command line, 200 and 1 when they
// are not given, and times it on a steady clock. It then prints the report's counters, the
// violation messages that were kept and the elapsed seconds, and exits with 1 when any violation
// was counted.
int main(int argc, char** argv) {
  const int games = argc > 1 ? std::atoi(argv[1]) : 200;
  const std::uint64_t seed = argc > 2 ? std::stoull(argv[2]) : 1;
  const auto start = std::chrono::steady_clock::now();
  const tav::soak::SoakReport r = tav::soak::RunSoak(games, seed);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("games %lld, steps %lld, full-board ends %lld, explosions %lld, violations %lld, "
              "%.1f s\n",
              static_cast<long long>(r.games), static_cast<long long>(r.steps),
              static_cast<long long>(r.fullBoardEnds), static_cast<long long>(r.explosions),
              static_cast<long long>(r.violationCount), seconds);
  for (const std::string& v : r.violations) std::printf("  %s\n", v.c_str());
  return r.violationCount == 0 ? 0 : 1;
}
