/*
 * Tests TGameControl through the fixture's recording view and scripted random source: starting and
 * stopping a game, ranking a finished game against the fifth place read at its start, what presses
 * on the field and the add button do and which sounds they play, the deferred stop after a full
 * board, and the clock with its automatic insertions. The random values are pushed in the order
 * the control draws them, so each test fixes which cell and piece every insertion takes.
 */
#include "GameFixture.h"

namespace tav {
namespace {

using testing::GameFixture;

// Counts the board's cells for which IsPiece holds; tests compare it before and after a press to
// learn how many pieces arrived.
int Pieces(const TRules& rules) {
  int n = 0;
  for (const auto& column : rules.FBoard())
    for (CellCode c : column) n += IsPiece(c);
  return n;
}

using GameStartTest = GameFixture;

TEST_F(GameStartTest, StartLoadsScoresFirstAndLaysOutFiveToTwelvePieces) {
  for (int extra : {0, 7}) {
    // With the insertion count drawn from a range of 8 (checked below), ScriptedRandom{extra}
    // yields extra + 8 insertions; the first three fill the announce queue, so 0 leaves 5 pieces
    // and 7 leaves 12, the bounds in the test's name. Each insertion takes a free-cell draw and
    // then a code draw, hence the pairs.
    random = ScriptedRandom{extra};
    for (int i = 0; i < extra + 8; ++i) {
      random.Push(i);  // free cell
      random.Push(i);  // announced code
    }
    // On the first pass no game runs and this does nothing; on the second it ends the first pass's
    // game so that StartClick acts again.
    game.EndClick();
    view = {};
    // The fifth place is read once, at start; FifthScore and FifthTime below report the values
    // kept.
    view.fifth = {40, 300};
    game.StartClick();
    EXPECT_EQ(view.scoreLoads, 1);
    EXPECT_EQ(random.ranges.front(), 8) << "the number of insertions is drawn first";
    EXPECT_EQ(Pieces(rules), extra + 5);
    for (CellCode c : rules.FAnnounce()) EXPECT_TRUE(IsPiece(c));
    EXPECT_EQ(view.sounds, std::vector<SoundEvent>{SoundEvent::Origin});
    EXPECT_TRUE(game.Running());
    EXPECT_TRUE(game.FieldEnabled());
    EXPECT_TRUE(game.InsertEnabled());
    EXPECT_FALSE(game.LevelEnabled());
    EXPECT_FALSE(game.ModesEnabled());
    EXPECT_TRUE(view.clockOn);
    EXPECT_EQ(view.score, 0);
    EXPECT_EQ(view.seconds, 0);
    EXPECT_EQ(game.Countdown(), kFirstInsertionTicks);
    EXPECT_EQ(game.FifthScore(), 40);
    EXPECT_EQ(game.FifthTime(), 300);
  }
}

TEST_F(GameStartTest, StartAndStopActOnlyInTheirState) {
  StartOnEmptyBoard();
  const auto board = rules.FBoard();
  game.StartClick();
  EXPECT_EQ(rules.FBoard(), board) << "start during a game does nothing";
  game.EndClick();
  view.Clear();
  game.EndClick();
  EXPECT_TRUE(view.calls.empty()) << "stop between games does nothing";
}

TEST_F(GameStartTest, StartStopButtonToggles) {
  game.StartStopClick();
  EXPECT_TRUE(game.Running());
  game.StartStopClick();
  EXPECT_FALSE(game.Running());
  EXPECT_TRUE(game.Ended());
  EXPECT_FALSE(view.clockOn);
  EXPECT_FALSE(game.FieldEnabled());
  EXPECT_FALSE(game.InsertEnabled());
}

TEST_F(GameStartTest, NewGameStartsWithoutASelection) {
  StartOnEmptyBoard();
  Put({{1, 1}}, cell::DarkRook);
  game.FieldMouseDown({1, 1});
  game.EndClick();
  StartOnEmptyBoard();
  EXPECT_FALSE(rules.FSelected());
}

struct EndCase {
  int score;
  int seconds;
  bool enters;
};

class GameEndTest : public GameFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameEndTest, ComparesWithTheFifthPlaceReadAtTheStart) {
  const EndCase& c = GetParam();
  game.ToggleRandom();
  game.ToggleOnChange();  // AIMode 5: score group 5
  view.fifth = {40, 300};
  StartOnEmptyBoard();
  view.fifth = {0, 0};  // a table changed during the game does not count
  rules.AddScore(c.score);
  // One tick short of the next second: for 299 seconds at 20 ticks a second, 299 * 20 + 19 ticks
  // still leave Seconds at 299.
  Ticks(c.seconds * kTicksPerSecond + kTicksPerSecond - 1);
  EXPECT_EQ(game.Seconds(), c.seconds);
  view.Clear();
  game.EndClick();
  EXPECT_EQ(view.sounds.front(), c.enters ? SoundEvent::Yeah : SoundEvent::Fin);
  EXPECT_EQ(view.entriesOpened, c.enters ? 1 : 0);
  // The score window is handed the result: the group of the modes, the score and the seconds.
  if (c.enters) {
    EXPECT_EQ(view.lastResult, (GameResult{5, c.score, c.seconds}));
  }
}

// A higher score enters whatever the time; an equal score enters only with fewer seconds (40 in
// 299 beats 40 in 300, a tie does not); a lower score does not enter.
INSTANTIATE_TEST_SUITE_P(Table, GameEndTest,
                         ::testing::Values(EndCase{45, 900, true}, EndCase{40, 299, true},
                                           EndCase{40, 300, false}, EndCase{35, 10, false}));

// A game stopped at once scores nothing, so it does not enter and only Fin plays.
TEST_F(GameStartTest, StoppingAtOnceWithAnEmptyFifthPlacePlaysFin) {
  StartOnEmptyBoard();
  game.EndClick();
  EXPECT_EQ(view.sounds, std::vector<SoundEvent>{SoundEvent::Fin});
}

using FieldClickTest = GameFixture;

TEST_F(FieldClickTest, SelectionMovesAndSounds) {
  game.ToggleRandom();
  StartOnEmptyBoard();
  Put({{2, 2}}, cell::LightBishop);

  game.FieldMouseDown({5, 5});
  EXPECT_TRUE(view.sounds.empty()) << "a free cell with nothing selected does nothing";

  game.FieldMouseDown({2, 2});
  EXPECT_EQ(view.sounds.back(), SoundEvent::Take);
  EXPECT_TRUE(rules.FSelected());

  // From (2,2) to (5,5) is three steps along the diagonal; the moved piece stays selected at its
  // new cell.
  game.FieldMouseDown({5, 5});  // legal diagonal move, no line
  EXPECT_EQ(view.sounds.back(), SoundEvent::Move);
  EXPECT_EQ(rules.At({5, 5}), cell::LightBishop);
  EXPECT_EQ(rules.At({2, 2}), cell::Empty);
  EXPECT_EQ(view.current, (CellPos{5, 5}));
  EXPECT_TRUE(rules.FSelected());
  EXPECT_EQ(rules.FSelCol(), 5);
  EXPECT_EQ(view.score, 0) << "the score label is rewritten";

  game.FieldMouseDown({5, 6});  // a bishop cannot go straight down
  EXPECT_EQ(view.sounds.back(), SoundEvent::Bloomer);
  EXPECT_FALSE(rules.FSelected());
  EXPECT_EQ(rules.At({5, 5}), cell::LightBishop);
}

TEST_F(FieldClickTest, MoveCompletingALinePlaysMoveThenBlast) {
  game.ToggleRandom();
  StartOnEmptyBoard();
  Put({{0, 0}, {0, 1}, {0, 2}, {0, 3}}, cell::DarkKnight);
  Put({{2, 5}}, cell::DarkKnight);
  game.FieldMouseDown({2, 5});
  view.Clear();
  // From (2,5) to (0,4) is a knight's jump, two columns left and one row up, completing column 0
  // from row 0 to row 4; the five pieces score one each, giving 5.
  game.FieldMouseDown({0, 4});
  EXPECT_EQ(view.sounds, (std::vector<SoundEvent>{SoundEvent::Move, SoundEvent::Blast}));
  EXPECT_EQ(view.score, 5);
}

TEST_F(FieldClickTest, ExplodingCellCanBeSelectedButNotMoved) {
  game.ToggleRandom();
  StartOnEmptyBoard();
  // Code 3 is one of the explosion frames that count down from 4 to 0; such a cell is occupied, so
  // it can be taken but not moved.
  Put({{4, 4}}, 3);
  game.FieldMouseDown({4, 4});
  EXPECT_TRUE(rules.FSelected());
  EXPECT_EQ(view.sounds.back(), SoundEvent::Take);
  game.FieldMouseDown({4, 5});
  EXPECT_EQ(view.sounds.back(), SoundEvent::Bloomer);
  EXPECT_FALSE(rules.FSelected());
}

TEST_F(FieldClickTest, OnChangeSelectionInsertsByLevel) {
  game.ToggleRandom();
  game.ToggleOnChange();
  for (int level : {1, 2, 3}) {
    game.SetLevel(level);
    StartOnEmptyBoard();
    Put({{9, 9}}, cell::DarkRook);
    // Pressing the already selected piece counts as a selection too, and inserts again.
    for (int pass = 0; pass < 2; ++pass) {  // the selected piece itself inserts again
      const int before = Pieces(rules);
      view.Clear();
      game.FieldMouseDown({9, 9});
      EXPECT_EQ(view.sounds, std::vector<SoundEvent>{SoundEvent::Insert}) << level;
      EXPECT_EQ(Pieces(rules), before + level) << level;
    }
    game.EndClick();
  }
}

TEST_F(FieldClickTest, FillingTheBoardEndsTheGameAndSkipsTheRemainingInsertions) {
  game.ToggleRandom();
  game.ToggleOnChange();
  game.SetLevel(3);
  StartOnEmptyBoard();
  // Each cell gets 5 + (c + 3r) mod 8; a step to a neighbour along a row, a column or either
  // diagonal changes the sum by 1, 3, 4 or 6 mod 8, never 0, so no two neighbours match and no
  // line can form.
  for (int c = 0; c < kBoardSize; ++c)
    for (int r = 0; r < kBoardSize; ++r)
      rules.SetCell({c, r}, static_cast<CellCode>(5 + (c + 3 * r) % 8));
  rules.SetCell({0, 0}, cell::Empty);
  rules.SetAnnounce({cell::DarkRook, cell::LightRook, cell::DarkQueen});
  view.Clear();
  // Level 3 would insert three pieces, but the first fills (0,0), the only free cell; the rest are
  // skipped, so the queue advances once and LightRook comes to the front.
  game.FieldMouseDown({5, 5});
  EXPECT_EQ(view.stopsPosted, 1);
  EXPECT_EQ(rules.FAnnounce()[0], cell::LightRook) << "only the one insertion was made";
  // Plays the part of the event loop, running the stop that the insertion posted.
  game.RunPendingStop();
  EXPECT_FALSE(game.Running());
  EXPECT_EQ(view.sounds, (std::vector<SoundEvent>{SoundEvent::Insert, SoundEvent::Fin}));
}

TEST_F(FieldClickTest, AddButtonInsertsOneAndMayEndTheGame) {
  game.ToggleRandom();
  view.fifth = {0, 0};
  StartOnEmptyBoard();
  rules.AddScore(5);
  for (int c = 0; c < kBoardSize; ++c)
    for (int r = 0; r < kBoardSize; ++r)
      rules.SetCell({c, r}, static_cast<CellCode>(5 + (c + 3 * r) % 8));
  rules.SetCell({3, 3}, cell::Empty);
  view.Clear();
  game.InsertClick();
  // The game ends from the event loop once the insertion has returned, never inside it; until
  // then the game is frozen: no time counts, no key or click acts.
  ASSERT_EQ(view.stopsPosted, 1);
  EXPECT_TRUE(game.StopPending());
  EXPECT_EQ(view.entriesOpened, 0);
  // While the stop waits, two seconds of ticks leave the seconds unchanged, and the add and field
  // presses play no sound.
  const int seconds = game.Seconds();
  Ticks(2 * kTicksPerSecond);
  game.InsertClick();
  game.FieldMouseDown({0, 0});
  EXPECT_EQ(game.Seconds(), seconds);
  EXPECT_EQ(view.sounds, std::vector<SoundEvent>{SoundEvent::Insert});
  game.RunPendingStop();
  EXPECT_FALSE(game.Running());
  EXPECT_FALSE(game.StopPending());
  // A second call finds nothing pending and adds no sound.
  game.RunPendingStop();
  EXPECT_EQ(view.sounds, (std::vector<SoundEvent>{SoundEvent::Insert, SoundEvent::Yeah}));
  EXPECT_EQ(view.entriesOpened, 1);
  EXPECT_FALSE(view.clockOn) << "the score window opens with the clock stopped";
}

TEST_F(FieldClickTest, ClicksBetweenGamesDoNothing) {
  game.FieldMouseDown({0, 0});
  game.InsertClick();
  EXPECT_TRUE(view.calls.empty());
}

using ClockTest = GameFixture;

TEST_F(ClockTest, TwentyTicksMakeASecond) {
  game.ToggleRandom();
  StartOnEmptyBoard();
  Ticks(19);
  EXPECT_EQ(game.Seconds(), 0);
  game.Tick();
  EXPECT_EQ(game.Seconds(), 1);
  EXPECT_EQ(view.seconds, 1);
  // The tick count starts again from 0 with each new second.
  EXPECT_EQ(game.TickCount(), 0);
}

TEST_F(ClockTest, FirstAutomaticInsertionAtTick50ThenLevelCountdowns) {
  struct Case {
    int level;
    int range;
  };
  // Range is the span the countdown is drawn from at each level; pushing range - 1 takes the
  // longest draw, and the countdown becomes that plus 10, e.g. level 1 gives 139 + 10 = 149.
  for (const Case& c : {Case{1, 140}, Case{2, 80}, Case{3, 50}}) {
    game.SetLevel(c.level);
    StartOnEmptyBoard();
    // Forty-nine ticks leave the board empty; the fiftieth runs the first countdown out.
    Ticks(49);
    EXPECT_EQ(Pieces(rules), 0) << c.level;
    random.Push(c.range - 1);  // the longest countdown
    game.Tick();
    EXPECT_EQ(Pieces(rules), 1) << c.level;
    EXPECT_EQ(view.sounds, std::vector<SoundEvent>{SoundEvent::Insert});
    EXPECT_EQ(random.ranges.front(), c.range) << "the countdown is drawn before the insertion";
    EXPECT_EQ(game.Countdown(), c.range - 1 + 10);
    game.EndClick();
  }
}

TEST_F(ClockTest, WithoutRandomInsertionTheTimerPlacesNothing) {
  game.ToggleRandom();
  game.ToggleOnChange();
  StartOnEmptyBoard();
  // A thousand ticks at 20 a second are the 50 seconds checked below.
  Ticks(1000);
  EXPECT_EQ(Pieces(rules), 0);
  EXPECT_EQ(game.Seconds(), 50);
}

TEST_F(ClockTest, StopAndRestartFollowTheGame) {
  // Between games AppStartTimer leaves the clock off; during a game it restarts what AppStopTimer
  // stopped.
  game.AppStartTimer();
  EXPECT_FALSE(view.clockOn) << "no clock between games";
  StartOnEmptyBoard();
  game.AppStopTimer();
  EXPECT_FALSE(view.clockOn);
  game.AppStartTimer();
  EXPECT_TRUE(view.clockOn);
}

}  // namespace
}  // namespace tav
