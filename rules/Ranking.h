#pragma once

namespace tav {

// A result as the score table ranks it: the score and the playing time in whole seconds. An
// empty place of the table is score 0 and time 0.
struct ScoreAndTime {
  int score = 0;
  int time = 0;
};

// The one ranking rule of the score table: a result goes before a stored one with a higher score,
// or with the same score in a strictly shorter time. A tie ranks below what was there first.
constexpr bool RanksBefore(ScoreAndTime result, ScoreAndTime stored) {
  return result.score > stored.score || (result.score == stored.score && result.time < stored.time);
}

}  // namespace tav
