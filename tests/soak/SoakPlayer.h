#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tav::soak {

struct SoakReport {
  std::int64_t games = 0;
  std::int64_t steps = 0;
  std::int64_t fullBoardEnds = 0;
  std::int64_t explosions = 0;
  std::vector<std::string> violations;  // the first few, with the step they happened at
  std::int64_t violationCount = 0;
};

// Plays `gamesPerGroup` complete games in each of the ten score groups with random presses,
// Add presses, clock ticks, starts and stops, checking the rules' invariants after every step.
SoakReport RunSoak(int gamesPerGroup, std::uint64_t seed);

}  // namespace tav::soak
