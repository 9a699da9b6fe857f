#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "SpeechQueue.h"

namespace tav {
namespace {

using Kind = GameNews::Kind;
using ui::TSpeechQueue;
using Ms = TSpeechQueue::Ms;

GameNews Arrival(CellCode piece, CellPos cell, int freeCells = 50) {
  return {.kind = Kind::Arrived, .piece = piece, .to = cell, .freeCells = freeCells};
}

// A queue on a clock of its own: Run hands out everything due up to `until`, as the speaker's
// timer would, and keeps what went out when. The screen reader comes to each phrase `lag` after it
// went out.
struct Clocked {
  TSpeechQueue queue;
  Ms now = 0;
  Ms lag = 0;
  std::vector<std::pair<Ms, QString>> handed;

  void Run(Ms until) {
    while (true) {
      const std::optional<Ms> due = queue.NextDue();
      if (!due || *due > until) break;
      now = std::max(now, *due);
      const std::optional<QString> phrase = queue.Take(now);
      ASSERT_TRUE(phrase) << "due at " << *due << " but nothing was taken";
      handed.emplace_back(now, *phrase);
      if (lag >= 0 && lag <= until - now) queue.Presented(now + lag);
    }
    now = until;
  }
  Ms End(const QString& phrase, Ms at) const { return at + TSpeechQueue::Estimate(phrase); }
};

TEST(SpeechQueue, EstimateCountsWordsAtTheReadersPace) {
  EXPECT_EQ(TSpeechQueue::Estimate(QString()), 0);
  EXPECT_EQ(TSpeechQueue::Estimate(QStringLiteral("выбор снят")), 2 * 60'000 / 175);
  EXPECT_EQ(TSpeechQueue::Estimate(QStringLiteral("  новая: тёмный конь,\tG7 ")),
            4 * 60'000 / 175);
}

// The player's answer goes out at once; an arrival that comes while it is said waits for its
// estimated end, and one that comes in a quiet moment goes out at once.
TEST(SpeechQueue, ArrivalsWaitUntilTheAnswerIsHeard) {
  Clocked c;
  c.queue.Answer(QStringLiteral("выбран светлый конь, D4"));
  c.Run(0);
  ASSERT_EQ(c.handed.size(), 1u);
  c.now = 200;
  c.queue.Tell(Arrival(cell::DarkQueen, {1, 1}));
  c.Run(200);
  EXPECT_EQ(c.handed.size(), 1u) << "the arrival cut the answer short";
  c.Run(10'000);
  ASSERT_EQ(c.handed.size(), 2u);
  EXPECT_EQ(c.handed[1].second, QStringLiteral("новая: тёмный ферзь, B9"));
  EXPECT_GE(c.handed[1].first, c.End(c.handed[0].second, c.handed[0].first));

  c.queue.Tell(Arrival(cell::LightRook, {2, 2}));
  c.Run(c.now);
  ASSERT_EQ(c.handed.size(), 3u);
  EXPECT_EQ(c.handed[2], std::make_pair(Ms{10'000}, QStringLiteral("новая: светлая ладья, C8")));
}

// A screen reader that comes to the answer late says it late: the news after it waits for the
// answer's length from when it was read. Where nothing reads it, news follows after a while.
TEST(SpeechQueue, NewsWaitsForTheAnswerToBeRead) {
  for (const Ms lag : {Ms{1'700}, Ms{-1}}) {
    Clocked c;
    c.lag = lag;
    const QString answer = QStringLiteral("Игра началась, фигур: 6");
    c.queue.Answer(answer);
    c.Run(0);
    c.queue.Tell(Arrival(cell::LightRook, {8, 4}));
    if (lag >= 0) {
      c.Run(lag - 1);
      EXPECT_FALSE(c.queue.WasPresented());
      c.queue.Presented(lag);
      EXPECT_TRUE(c.queue.WasPresented());
    }
    c.Run(20'000);
    ASSERT_EQ(c.handed.size(), 2u) << lag;
    const Ms heard = lag >= 0 ? c.End(answer, lag) : TSpeechQueue::kUnpresentedMs;
    EXPECT_GE(c.handed[1].first, heard) << lag;
    EXPECT_LE(c.handed[1].first, heard + TSpeechQueue::kSlackMs) << lag;
  }
}

// An answer goes out at once even over news being said, with the news still waiting after it in
// the same phrase; news is never lost, and what one event says goes out together.
TEST(SpeechQueue, AnswersComeFirstAndTakeWaitingNewsAlong) {
  Clocked c;
  c.queue.Answer(QStringLiteral("очки: 30, время: 12, свободно: 40, далее: тёмный ферзь, "
                                "светлый конь, тёмная ладья"));
  c.Run(0);
  c.queue.Tell(Arrival(cell::DarkKnight, {6, 3}));
  c.queue.Tell({.kind = Kind::Exploded, .points = 0, .score = 30});
  c.Run(500);
  c.queue.Tell({.kind = Kind::Moved, .piece = cell::LightBishop, .from = {0, 9}, .to = {2, 7}});
  c.queue.Tell({.kind = Kind::Exploded, .points = 5, .score = 35});
  c.Run(500);
  ASSERT_EQ(c.handed.size(), 2u);
  EXPECT_EQ(c.handed[1], std::make_pair(Ms{500}, QStringLiteral(
                                                     "светлый слон с A1 на C3. линия взорвана, "
                                                     "+5, очки: 35. новая: тёмный конь, G7. "
                                                     "линия взорвана")));
}

// Phrases of separate events close together go out one by one, never one in place of another.
TEST(SpeechQueue, PhrasesCloseTogetherGoOutOneByOne) {
  Clocked c;
  c.queue.Answer(QStringLiteral("выбран тёмный ферзь, B9"));
  c.Run(0);
  c.queue.Tell({.kind = Kind::Moved, .piece = cell::DarkQueen, .from = {1, 1}, .to = {2, 1}});
  c.Run(20);
  EXPECT_EQ(c.handed.size(), 1u) << "a second phrase within the least gap";
  c.Run(1'000);
  ASSERT_EQ(c.handed.size(), 2u);
  EXPECT_EQ(c.handed[1], std::make_pair(TSpeechQueue::kLeastGapMs,
                                        QStringLiteral("тёмный ферзь с B9 на C9")));
}

// Arrivals that pile up are read one by one while they are few, and summed up when they are
// many, with the free cells the last one left; a line among them keeps its place.
TEST(SpeechQueue, ManyWaitingArrivalsAreSummedUp) {
  struct Case {
    int arrivals;
    const char* said;
  };
  const Case cases[] = {
      {2, "новая: тёмный ферзь, A10. новая: тёмный ферзь, B10"},
      {3, "новые: 3, свободно: 8. линия взорвана"},
      {5, "новые: 5, свободно: 6. линия взорвана"},
  };
  for (const Case& k : cases) {
    Clocked c;
    c.queue.Answer(QStringLiteral("ИГРА ЗАКОНЧЕНА, очки: 30, время: 120"));
    c.Run(0);
    for (int i = 0; i < k.arrivals; ++i) {
      c.queue.Tell(Arrival(cell::DarkQueen, {i, 0}, 10 - i));
      if (i == 1 && k.arrivals > 2) c.queue.Tell({.kind = Kind::Exploded, .points = 0});
    }
    c.Run(20'000);
    ASSERT_EQ(c.handed.size(), 2u) << k.arrivals;
    EXPECT_EQ(c.handed[1].second, QString::fromUtf8(k.said)) << k.arrivals;
  }
}

}  // namespace
}  // namespace tav
