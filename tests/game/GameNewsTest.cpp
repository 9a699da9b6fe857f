#include "GameFixture.h"

namespace tav {
namespace {

using testing::GameFixture;
using Kind = GameNews::Kind;

// What the window is told as a game goes on: the facts a player who does not see the board hears.
using GameNewsTest = GameFixture;

std::vector<Kind> Kinds(const std::vector<GameNews>& news) {
  std::vector<Kind> kinds;
  for (const GameNews& n : news) kinds.push_back(n.kind);
  return kinds;
}

// Eleven insertions: the first three only fill the cleared announce queue, so eight pieces stand
// on the board, and eight is what the player hears.
TEST_F(GameNewsTest, StartTellsHowManyPiecesStandOnTheBoardAndNotEachPiece) {
  random = ScriptedRandom{3};
  for (int i = 0; i < 11; ++i) {
    random.Push(i);
    random.Push(i);
  }
  game.StartClick();
  ASSERT_EQ(rules.PieceCount(), 8);
  EXPECT_EQ(view.news, (std::vector<GameNews>{{.kind = Kind::Started, .count = 8}}));
}

TEST_F(GameNewsTest, SelectionDropMoveAndTheLineItScores) {
  game.ToggleRandom();
  StartOnEmptyBoard();
  Put({{0, 0}, {0, 1}, {0, 2}, {0, 3}}, cell::DarkKnight);
  Put({{2, 5}}, cell::DarkKnight);
  game.FieldMouseDown({7, 7});  // a free cell, nothing selected
  game.FieldMouseDown({2, 5});
  game.FieldMouseDown({2, 6});  // a knight cannot step down one cell
  game.FieldMouseDown({2, 5});
  game.FieldMouseDown({3, 7});  // on, still selected
  game.FieldMouseDown({2, 5});
  rules.AddScore(10);
  game.FieldMouseDown({0, 4});  // the line takes the selected knight
  game.DropSelection();  // Esc: the selection stayed on the cell the line freed
  game.DropSelection();  // nothing left to drop: nothing said
  EXPECT_EQ(view.news, (std::vector<GameNews>{
                           {.kind = Kind::Unselected},
                           {.kind = Kind::Selected, .piece = cell::DarkKnight, .to = {2, 5}},
                           {.kind = Kind::Dropped},
                           {.kind = Kind::Selected, .piece = cell::DarkKnight, .to = {2, 5}},
                           {.kind = Kind::Moved,
                            .piece = cell::DarkKnight,
                            .from = {2, 5},
                            .to = {3, 7},
                            .stillSelected = true},
                           {.kind = Kind::Moved,
                            .piece = cell::DarkKnight,
                            .from = {3, 7},
                            .to = {2, 5},
                            .stillSelected = true},
                           {.kind = Kind::Moved,
                            .piece = cell::DarkKnight,
                            .from = {2, 5},
                            .to = {0, 4}},
                           {.kind = Kind::Exploded,
                            .points = 5,
                            .score = 15,
                            .selectionLost = true},
                           {.kind = Kind::Unselected},
                       }));
}

// A line that takes the selected piece leaves the rules' selection on the freed cell: a press on
// a free cell is still an impossible move (its sound), but for the player nothing is selected.
TEST_F(GameNewsTest, ALineThatTakesTheSelectedPieceLeavesNothingSelected) {
  game.ToggleRandom();
  StartOnEmptyBoard();
  Put({{0, 1}, {0, 2}, {0, 3}, {0, 4}}, cell::LightRook);
  Put({{5, 5}}, cell::DarkQueen);
  game.FieldMouseDown({0, 4});
  rules.SetAnnounce({cell::LightRook, cell::DarkQueen, cell::DarkRook});
  random.Push(0);  // A10, above the four rooks
  random.Push(0);
  game.InsertClick();
  Ticks(8);  // the explosion runs out
  view.news.clear();
  view.sounds.clear();
  game.FieldMouseDown({7, 7});
  EXPECT_EQ(view.sounds, std::vector<SoundEvent>{SoundEvent::Bloomer});
  EXPECT_EQ(view.news, std::vector<GameNews>{{.kind = Kind::Unselected}});

  // An arrival's line that leaves the selected piece alone says nothing of the selection.
  Put({{0, 1}, {0, 2}, {0, 3}, {0, 4}}, cell::LightRook);
  game.FieldMouseDown({5, 5});
  rules.SetAnnounce({cell::LightRook, cell::DarkQueen, cell::DarkRook});
  random.Push(0);
  random.Push(0);
  view.news.clear();
  game.InsertClick();
  ASSERT_EQ(view.news.size(), 2u);
  EXPECT_EQ(view.news[1], (GameNews{.kind = Kind::Exploded}));
}

TEST_F(GameNewsTest, ArrivalsByAddAndByTheClockTellPieceAndCell) {
  StartOnEmptyBoard();
  rules.SetAnnounce({cell::LightKnight, cell::DarkQueen, cell::DarkRook});
  random.Push(33);  // the 34th free cell, column by column: column 3, row 3
  random.Push(0);
  game.InsertClick();
  Ticks(kFirstInsertionTicks - 1);
  random.Push(0);  // countdown
  random.Push(0);  // the first free cell: A10
  random.Push(0);
  game.Tick();
  EXPECT_EQ(view.news,
            (std::vector<GameNews>{{.kind = Kind::Arrived, .piece = cell::LightKnight, .to = {3, 3}, .freeCells = 99},
                                   {.kind = Kind::Arrived, .piece = cell::DarkQueen, .to = {0, 0}, .freeCells = 98}}));
}

TEST_F(GameNewsTest, AnArrivalsLineExplodesWithoutPoints) {
  game.ToggleRandom();
  StartOnEmptyBoard();
  rules.AddScore(20);
  Put({{0, 1}, {0, 2}, {0, 3}, {0, 4}}, cell::LightRook);
  rules.SetAnnounce({cell::LightRook, cell::DarkQueen, cell::DarkRook});
  random.Push(0);  // A10, above the four rooks
  random.Push(0);
  game.InsertClick();
  EXPECT_EQ(view.news,
            (std::vector<GameNews>{{.kind = Kind::Arrived, .piece = cell::LightRook, .to = {0, 0}, .freeCells = 95},
                                   {.kind = Kind::Exploded, .points = 0, .score = 20}}));
}

TEST_F(GameNewsTest, TheLastArrivalIsToldBeforeTheEndAndTheEndBeforeTheScoreWindow) {
  game.ToggleRandom();
  view.fifth = {0, 0};
  StartOnEmptyBoard();
  rules.AddScore(5);
  Ticks(3 * kTicksPerSecond);
  for (int c = 0; c < kBoardSize; ++c)
    for (int r = 0; r < kBoardSize; ++r)
      rules.SetCell({c, r}, static_cast<CellCode>(5 + (c + 3 * r) % 8));
  rules.SetCell({3, 3}, cell::Empty);
  rules.SetAnnounce({cell::DarkBishop, cell::DarkQueen, cell::DarkRook});
  std::vector<Kind> toldBeforeEntry;
  view.onScoreEntry = [&] { toldBeforeEntry = Kinds(view.news); };
  game.InsertClick();
  game.RunPendingStop();
  EXPECT_EQ(view.news,
            (std::vector<GameNews>{{.kind = Kind::Arrived, .piece = cell::DarkBishop, .to = {3, 3}, .freeCells = 0},
                                   {.kind = Kind::Over, .score = 5, .seconds = 3}}));
  EXPECT_EQ(toldBeforeEntry, (std::vector<Kind>{Kind::Arrived, Kind::Over}));
}

}  // namespace
}  // namespace tav
