/*
 * Decides when each phrase goes to the screen reader and what it holds. Answer and Tell fill two
 * lists: answers, which are due at once, and waiting news. NextDue reckons the earliest time from
 * the last hand-out, the estimated end of what was said and whether the screen reader has come to
 * it. Take checks that time itself, joins answers first and news after into one phrase, and starts
 * a new estimate. Presented then moves that estimate to count from when the reader came to the
 * phrase.
 */
#include "SpeechQueue.h"

#include <QRegularExpression>
#include <algorithm>

#include "Spoken.h"

namespace tav::ui {

namespace {

const QString kJoint = QStringLiteral(". ");

// Arrivals, and the lines they make, happen on their own; everything else answers the player.
bool Waits(const GameNews& news) {
  using Kind = GameNews::Kind;
  // An explosion that scored nothing waits like an arrival; one that scored answers at once.
  return news.kind == Kind::Arrived || (news.kind == Kind::Exploded && news.points == 0);
}

}  // namespace

TSpeechQueue::Ms TSpeechQueue::Estimate(const QString& phrase) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const auto words = phrase.split(blanks, Qt::SkipEmptyParts).size();
  // Seven words give 7 * 60000 / 175 = 2400 ms; a phrase with no words gives 0.
  return static_cast<Ms>(words) * 60'000 / kWordsPerMinute;
}

void TSpeechQueue::Answer(const QString& phrase) {
  // Empty phrases are dropped, so a join never holds an empty part.
  if (!phrase.isEmpty()) answers_.append(phrase);
}

void TSpeechQueue::Tell(const GameNews& news) {
  const QString phrase = TSpoken::News(news);
  if (!Waits(news)) {
    Answer(phrase);
    return;
  }
  news_.push_back({phrase, news.kind == GameNews::Kind::Arrived, news.freeCells});
}

std::optional<TSpeechQueue::Ms> TSpeechQueue::NextDue() const {
  if (answers_.isEmpty() && news_.empty()) return std::nullopt;
  // Before the first hand-out nothing holds a phrase back, so an answer is due at time 0.
  const Ms free = lastHanded_ ? *lastHanded_ + kLeastGapMs : 0;
  if (!answers_.isEmpty()) return free;
  // presented_ is false only after a Take, which sets lastHanded_. Handed at 1000 and never
  // presented, news waits until at least 9000.
  if (!presented_) return std::max({free, busyUntil_, *lastHanded_ + kUnpresentedMs});
  return std::max(free, busyUntil_);
}

void TSpeechQueue::Presented(Ms now) {
  if (presented_) return;
  presented_ = true;
  // The max keeps the earlier estimate where the reader came early: taken at 1000 with a length of
  // 2800 gives 3800; presented at 2500 it becomes 5300.
  busyUntil_ = std::max(busyUntil_, now + lastLength_);
}

std::optional<QString> TSpeechQueue::Take(Ms now) {
  const std::optional<Ms> due = NextDue();
  if (!due || now < *due) return std::nullopt;
  QString phrase = answers_.join(kJoint);
  answers_.clear();
  if (!news_.empty()) phrase += (phrase.isEmpty() ? QString() : kJoint) + TakeNews();
  lastHanded_ = now;
  // The slack is part of the length, so Presented adds it too.
  lastLength_ = Estimate(phrase) + kSlackMs;
  busyUntil_ = now + lastLength_;
  presented_ = false;
  return phrase;
}

QString TSpeechQueue::TakeNews() {
  const auto arrivals = std::count_if(news_.begin(), news_.end(),
                                      [](const Waiting& w) { return w.arrival; });
  QStringList phrases;
  bool summed = false;
  for (const Waiting& w : news_) {
    // Below kSummedFrom arrivals each is read as it came; other news always keeps its own phrase
    // and place.
    if (!w.arrival || arrivals < kSummedFrom) {
      phrases.append(w.phrase);
    } else if (!summed) {
      // The free cells as the last of them left them.
      const auto last = std::find_if(news_.rbegin(), news_.rend(),
                                     [](const Waiting& x) { return x.arrival; });
      // The sum takes the place of the first arrival, with the free cells of the last.
      phrases.append(TSpoken::Arrivals(static_cast<int>(arrivals), last->freeCells));
      summed = true;
    }
  }
  news_.clear();
  return phrases.join(kJoint);
}

}  // namespace tav::ui
