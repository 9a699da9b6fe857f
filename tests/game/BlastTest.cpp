#include "GameFixture.h"

namespace tav {
namespace {

class BlastTest : public testing::GameFixture {
 protected:
  // Four rooks in row 3, columns 2 to 5, and a fifth that a move completes.
  void MoveCompletingRow3() {
    Put({{2, 3}, {3, 3}, {4, 3}, {5, 3}}, cell::DarkRook);
    Put({{6, 5}}, cell::DarkRook);
    game.FieldMouseDown({6, 5});
    game.FieldMouseDown({6, 3});
  }
  std::vector<CellCode> Row3() const {
    std::vector<CellCode> out;
    for (int c = 2; c <= 6; ++c) out.push_back(rules.At({c, 3}));
    return out;
  }
};

TEST_F(BlastTest, OneLineRunsFourFramesThenFreesTheCells) {
  game.ToggleRandom();  // no automatic insertions in the way
  StartOnEmptyBoard();
  MoveCompletingRow3();
  EXPECT_EQ(rules.FScore(), 5);
  EXPECT_EQ(view.score, 5);
  EXPECT_EQ(Row3(), std::vector<CellCode>(5, 4));
  for (CellCode frame : {3, 2, 1}) {
    game.Tick();
    EXPECT_EQ(Row3(), std::vector<CellCode>(5, frame));
    EXPECT_TRUE(game.ExplosionRunning());
  }
  // An exploding cell is occupied: a press selects it, nothing moves onto it.
  rules.SetCell({6, 8}, cell::LightRook);
  game.FieldMouseDown({6, 8});
  view.Clear();
  game.FieldMouseDown({6, 3});
  EXPECT_EQ(view.sounds, std::vector<SoundEvent>{SoundEvent::Take});
  EXPECT_EQ(rules.At({6, 8}), cell::LightRook);
  EXPECT_EQ(rules.At({6, 3}), 1);

  game.Tick();
  EXPECT_EQ(Row3(), std::vector<CellCode>(5, 0));
  EXPECT_FALSE(game.ExplosionRunning());
  EXPECT_EQ(game.BlastWorker(), nullptr) << "a finished worker is released";
  EXPECT_EQ(view.current, (CellPos{6, 3})) << "the selected cell is current again";
}

TEST_F(BlastTest, FramesVisitMarkedCellsInIncreasingCellNumber) {
  game.ToggleRandom();
  StartOnEmptyBoard();
  MoveCompletingRow3();
  view.Clear();
  game.Tick();
  EXPECT_EQ(view.CallsStartingWith("cell"),
            (std::vector<std::string>{"cell 2,3", "cell 3,3", "cell 4,3", "cell 5,3", "cell 6,3"}));
}

TEST_F(BlastTest, ASecondLineRestartsEveryMarkedCellAtTheFirstFrame) {
  game.ToggleRandom();
  StartOnEmptyBoard();
  MoveCompletingRow3();
  Ticks(2);
  EXPECT_EQ(rules.At({2, 3}), 2);
  Put({{9, 0}, {9, 1}, {9, 2}, {9, 3}}, cell::LightQueen);
  Put({{8, 5}}, cell::LightQueen);
  game.FieldMouseDown({8, 5});
  game.FieldMouseDown({9, 4});
  EXPECT_EQ(rules.FScore(), 10);
  EXPECT_EQ(rules.At({2, 3}), 4);
  EXPECT_EQ(rules.At({9, 0}), 4);
  Ticks(3);
  EXPECT_EQ(rules.At({2, 3}), 1);
  EXPECT_EQ(rules.At({9, 4}), 1);
  game.Tick();
  EXPECT_EQ(rules.At({2, 3}), 0);
  EXPECT_EQ(rules.At({9, 4}), 0);
  EXPECT_TRUE(rules.FBlastCells().none());
}

TEST_F(BlastTest, EndingTheGameFinishesARunningExplosion) {
  game.ToggleRandom();
  StartOnEmptyBoard();
  MoveCompletingRow3();
  game.Tick();
  game.EndClick();
  EXPECT_TRUE(rules.FBlastCells().none());
  EXPECT_EQ(game.BlastWorker(), nullptr);
  EXPECT_EQ(Row3(), std::vector<CellCode>(5, 0));
}

TEST_F(BlastTest, AutomaticInsertionWaitsForTheExplosion) {
  StartOnEmptyBoard();  // random insertion on; the first comes at tick 50
  Ticks(47);
  MoveCompletingRow3();  // frames at ticks 48..51
  const int piecesBefore = 100 - rules.FreeCellCount();
  view.Clear();
  Ticks(3);  // ticks 48, 49, 50: the countdown runs out at 50 but the explosion still runs
  EXPECT_EQ(game.Countdown(), 1);
  EXPECT_TRUE(view.sounds.empty());
  random.Push(0);  // the next countdown
  random.Push(0);  // the free cell
  game.Tick();     // tick 51: the last frame, then the insertion
  EXPECT_FALSE(game.ExplosionRunning());
  EXPECT_EQ(view.sounds, std::vector<SoundEvent>{SoundEvent::Insert});
  EXPECT_EQ(100 - rules.FreeCellCount(), piecesBefore - 5 + 1);
  EXPECT_EQ(game.Countdown(), 10);
}

}  // namespace
}  // namespace tav
