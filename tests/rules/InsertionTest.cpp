/*
 * Checks TRules::InsertPiece. The piece at the head of the announce queue lands on a free cell
 * chosen by a random draw, with free cells counted column by column. The queue then moves up and
 * takes a new code drawn from eight. The host hears of the changed cell, the three queue slots,
 * the restored current cell and focus, in that order. ScriptedRandom returns its values in order
 * and records the range of each draw, so a test pins both the landing cell and the new code. Other
 * tests cover a full board, the stop when the last free cell fills without a line, and ClearBoard.
 */
#include <gtest/gtest.h>

#include "FakeRulesHost.h"
#include "Rules.h"

namespace tav {
namespace {

class InsertionTest : public ::testing::Test {
 protected:
  testing::FakeRulesHost host;
  ScriptedRandom random;
  TRules rules{host, random};

  // Gives every cell a piece code from 5 to 12, then empties only the listed cells, so those
  // become the board's only free cells.
  void FillAllBut(std::vector<CellPos> freeCells) {
    // A pattern with no run of five: codes cycle so that no line forms in any direction.
    for (int c = 0; c < kBoardSize; ++c)
      for (int r = 0; r < kBoardSize; ++r)
        rules.SetCell({c, r}, static_cast<CellCode>(5 + (c + 3 * r) % 8));
    // Runs after the pattern, so a listed cell ends up Empty whatever code the pattern gave it.
    for (CellPos p : freeCells) rules.SetCell(p, cell::Empty);
  }
};

TEST_F(InsertionTest, LandsOnTheKthFreeCellColumnByColumn) {
  struct Case {
    int k;
    CellPos expected;
  };
  // Occupy column 0 rows 0..8, so the free cells run (0,9), (1,0), (1,1), ...
  for (const Case& c : {Case{0, {0, 9}}, Case{1, {1, 0}}, Case{2, {1, 1}}, Case{90, {9, 9}}}) {
    rules.SetBoard({});
    // Column 0 alternates codes 5 and 6, so the nine occupied cells form no run.
    for (int r = 0; r < 9; ++r) rules.SetCell({0, r}, static_cast<CellCode>(5 + r % 2));
    rules.SetAnnounce({cell::DarkRook, cell::LightQueen, cell::LightRook});
    // The first value picks the free cell by index; the second, 3, becomes the new queue code 3 +
    // 5 = 8 (see the check on FAnnounce()[2]).
    random = ScriptedRandom{c.k, 3};
    host.calls.clear();
    host.current = {5, 5};
    rules.InsertPiece();
    EXPECT_EQ(rules.At(c.expected), cell::DarkRook) << c.k;
    // 91 is the 100 cells less the nine occupied ones; the second draw always asks for a range of
    // 8.
    EXPECT_EQ(random.ranges, (std::deque<int>{91, 8})) << "draw N, then 8";
    EXPECT_EQ(rules.FAnnounce()[0], cell::LightQueen);
    EXPECT_EQ(rules.FAnnounce()[1], cell::LightRook);
    EXPECT_EQ(rules.FAnnounce()[2], 3 + 5);
    const std::string placed =
        "cell " + std::to_string(c.expected.col) + "," + std::to_string(c.expected.row);
    // The landing cell comes first, then the three queue slots, then the cell that was current
    // before the insertion, then focus.
    EXPECT_EQ(host.calls, (std::vector<std::string>{placed, "announce 0", "announce 1",
                                                    "announce 2", "cell 5,5", "focus"}));
    EXPECT_EQ(host.current, (CellPos{5, 5})) << "the remembered cell is current again";
  }
}

TEST_F(InsertionTest, FillingTheLastFreeCellWithoutALineStopsTheGame) {
  FillAllBut({{7, 2}});
  rules.SetAnnounce({cell::DarkQueen, cell::DarkQueen, cell::DarkQueen});
  rules.SetCell({6, 2}, cell::LightRook);  // keep (7,2) from completing anything
  host.current = {1, 1};
  // With one free cell, draw 0 takes (7,2); the second 0 gives the new code 5.
  random = ScriptedRandom{0, 0};
  rules.InsertPiece();
  EXPECT_EQ(rules.At({7, 2}), cell::DarkQueen);
  EXPECT_EQ(host.stops, 1);
  EXPECT_EQ(host.current, (CellPos{7, 2})) << "the placed cell stays current";
  EXPECT_EQ(host.calls.back(), "stop");
}

TEST_F(InsertionTest, FillingTheLastFreeCellWithALineGoesOn) {
  FillAllBut({{4, 9}});
  // With the landing cell (4,9), this makes five LightBishops across row 9.
  for (int c = 0; c < 4; ++c) rules.SetCell({c, 9}, cell::LightBishop);
  rules.SetAnnounce({cell::LightBishop, cell::DarkQueen, cell::DarkQueen});
  rules.AddScore(40);
  random = ScriptedRandom{0, 0};
  rules.InsertPiece();
  EXPECT_EQ(host.stops, 0);
  EXPECT_EQ(host.explosions, 1);
  EXPECT_EQ(rules.FScore(), 40) << "lines completed by an insertion do not score";
  EXPECT_EQ(host.calls.back(), "focus");
}

// The rules know where their piece landed: a field whose current cell does not follow (one that
// only records the calls) still gets the line check at the landing cell.
TEST(InsertionLanding, LineCheckRunsAtTheLandingCellWhateverTheFieldReports) {
  // The override only records the call and never moves host.current, so it stays at (9,0) while
  // the piece lands elsewhere.
  struct PinnedField : testing::FakeRulesHost {
    void SetFieldCurrentCell(CellPos cell) override {
      calls.push_back("cell " + std::to_string(cell.col) + "," + std::to_string(cell.row));
    }
  } host;
  ScriptedRandom random{4 * 9 + 8, 0};  // columns 0..3 have nine free cells each: column 4, row 8
  TRules rules{host, random};
  // Row 8 is taken in columns 0 to 3, which leaves nine free cells in each of those columns; a
  // DarkRook at (4,8) completes a horizontal five.
  for (int c = 0; c < 4; ++c) rules.SetCell({c, 8}, cell::DarkRook);
  rules.SetAnnounce({cell::DarkRook, cell::DarkQueen, cell::DarkQueen});
  host.current = {9, 0};
  rules.InsertPiece();
  EXPECT_EQ(rules.FBoard()[4][8], cell::DarkRook);
  EXPECT_EQ(host.explosions, 1);
  EXPECT_TRUE(rules.FBlastCells().test(CellNumber({4, 8})));
}

TEST_F(InsertionTest, NoFreeCellStillAdvancesTheQueue) {
  FillAllBut({});
  rules.SetAnnounce({cell::DarkKnight, cell::LightKnight, cell::DarkBishop});
  const auto before = rules.FBoard();
  host.current = {2, 2};
  // Even with no free cell, a draw with range 0 is made (see the check on random.ranges); the 1
  // that follows gives the new code 6.
  random = ScriptedRandom{0, 1};
  rules.InsertPiece();
  EXPECT_EQ(rules.FBoard(), before);
  EXPECT_EQ(rules.FAnnounce()[0], cell::LightKnight);
  EXPECT_EQ(rules.FAnnounce()[2], 6);
  EXPECT_EQ(random.ranges, (std::deque<int>{0, 8}));
  EXPECT_EQ(host.stops, 0);
  // Nothing is placed, so no landing-cell call comes before the queue calls.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"announce 0", "announce 1", "announce 2",
                                                  "cell 2,2", "focus"}));
}

TEST_F(InsertionTest, NoFreeCellRecheckRestartsAnExplosionAtTheCurrentCell) {
  FillAllBut({});
  // A column exploding, at frame 2.
  for (int r = 0; r < 5; ++r) rules.SetCell({3, r}, cell::DarkRook);
  // Marks the five cells of column 3 and starts the first explosion; the counter is then reset so
  // that only the insertion's explosion is counted.
  rules.CheckLines(3, 0);
  for (int r = 0; r < 5; ++r) rules.SetBlastFrame({3, r}, 2);
  host.explosions = 0;
  // The line check on a full board runs at the current cell, which here lies inside the exploding
  // column.
  host.current = {3, 1};
  rules.InsertPiece();
  EXPECT_EQ(host.explosions, 1);
  EXPECT_EQ(host.stops, 0);
}

TEST_F(InsertionTest, ClearBoardThenThreeInsertionsFillOnlyTheQueue) {
  rules.SetCell({4, 4}, cell::DarkQueen);
  rules.SetAnnounce({cell::DarkQueen, cell::DarkQueen, cell::DarkQueen});
  rules.ClearBoard();
  EXPECT_EQ(host.current, (CellPos{9, 9}));
  // There are 100 cell calls, column by column (calls[1] is (0,1) and calls[10] is (1,0)),
  // followed by the three queue calls.
  ASSERT_EQ(host.calls.size(), 103u);
  EXPECT_EQ(host.calls[0], "cell 0,0");
  EXPECT_EQ(host.calls[1], "cell 0,1");
  EXPECT_EQ(host.calls[10], "cell 1,0");
  EXPECT_EQ(host.calls[100], "announce 0");
  EXPECT_EQ(host.calls[102], "announce 2");
  EXPECT_EQ(rules.FAnnounce(), (std::array<CellCode, 3>{0, 0, 0}));

  // Each insertion uses two draws: a free-cell index of 0, then the new queue code (0 to 3, giving
  // codes 5 to 8).
  random = ScriptedRandom{0, 0, 0, 1, 0, 2, 0, 3};
  for (int i = 0; i < 3; ++i) rules.InsertPiece();
  // The queue held only code 0, so the first three insertions place empty cells and all 100 cells
  // stay free.
  EXPECT_EQ(rules.FreeCellCount(), 100);
  EXPECT_EQ(rules.FAnnounce(), (std::array<CellCode, 3>{5, 6, 7}));
  rules.InsertPiece();
  EXPECT_EQ(rules.FreeCellCount(), 99);
  // The fourth insertion places the 5 that was drawn first, and the check expects that code to
  // read as DarkQueen.
  EXPECT_EQ(rules.FBoard()[0][0], cell::DarkQueen);
}

}  // namespace
}  // namespace tav
