#pragma once

// When each phrase goes to the screen reader. A screen reader cuts what it is saying short for
// the next phrase, so the order and the timing decide what the player hears whole:
// - the player's own answers (a selection, a move and its line, the summary key, the start, the
//   end) go out at once, ahead of everything waiting;
// - what happens on its own (an arrival, the line an arrival makes) waits until what was said
//   last has had time to be heard, estimated at the screen reader's usual pace; what waits when
//   an answer goes out follows it in the same phrase;
// - arrivals that pile up while the player is being answered are summed up: «новые: 3,
//   свободно: 7».
// Phrases go out one at a time, at least kLeastGapMs apart. A screen reader says a phrase only
// once it has worked through the events before it, which on a busy desktop (a game's start
// changes every cell) takes a second or more: so the time a phrase takes counts from when the
// screen reader came to it, and news waits for that, or kUnpresentedMs where it never comes.
// The clock is the caller's, in milliseconds.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "GameView.h"

namespace tav::ui {

class TSpeechQueue {
 public:
  using Ms = std::int64_t;

  // The pace the estimate assumes: Orca's default rate with espeak-ng.
  static constexpr int kWordsPerMinute = 175;
  // Left after the estimated end before waiting news follows: the screen reader takes some time
  // to start a phrase, more on a busy machine.
  static constexpr Ms kSlackMs = 400;
  static constexpr Ms kLeastGapMs = 120;
  static constexpr Ms kUnpresentedMs = 8000;
  // From this many waiting arrivals on, they are summed up instead of read one by one.
  static constexpr int kSummedFrom = 3;

  // How long `phrase` takes to say at kWordsPerMinute, a word being what stands between blanks.
  static Ms Estimate(const QString& phrase);

  // The player's own answer.
  void Answer(const QString& phrase);
  // What happened in the game: arrivals and the lines they make wait, the rest answers.
  void Tell(const GameNews& news);

  // The phrase to hand to the screen reader at `now`, if one is due; what it joins is taken out.
  std::optional<QString> Take(Ms now);
  // When the next phrase is due, if any waits.
  std::optional<Ms> NextDue() const;

  // The screen reader came to the phrase taken last at `now`; it is said from then on.
  void Presented(Ms now);
  // The screen reader came to the phrase taken last (true before the first).
  bool WasPresented() const { return presented_; }

 private:
  struct Waiting {
    QString phrase;
    bool arrival;
    int freeCells;
  };

  // The waiting news as one phrase, arrivals summed up where they are many.
  QString TakeNews();

  QStringList answers_;
  std::vector<Waiting> news_;
  std::optional<Ms> lastHanded_;
  // How long the phrase handed last takes to say, with the slack.
  Ms lastLength_ = 0;
  bool presented_ = true;
  // The estimated end of what was handed last.
  Ms busyUntil_ = 0;
};

}  // namespace tav::ui
