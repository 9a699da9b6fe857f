/*
 * Checks TRules::CheckLines. From one origin cell it follows four directions, looking for runs of
 * at least five equal codes. It adds each run's cells to the blast set and returns a score; a
 * score above zero also brings the host's clock, explosion and sound calls. The table test fills
 * runs with one code and compares the score and the count of marked cells. The fixture tests cover
 * a run broken by another code, an empty origin, the order of side effects, marks that build up
 * across checks, and a board holding a single code.
 */
#include <gtest/gtest.h>

#include "FakeRulesHost.h"
#include "Rules.h"

namespace tav {
namespace {

using Cells = std::vector<CellPos>;

// Returns length cells, starting at from and stepping by (colStep, rowStep) each time.
Cells Line(CellPos from, int colStep, int rowStep, int length) {
  Cells cells;
  for (int i = 0; i < length; ++i) cells.push_back({from.col + i * colStep, from.row + i * rowStep});
  return cells;
}

struct LineCase {
  const char* what;
  std::vector<Cells> runs;  // each filled with the same code
  CellPos origin;
  int score;
  int marked;  // cells in the blast set afterwards
};

class LineCheckTest : public ::testing::TestWithParam<LineCase> {
 protected:
  testing::FakeRulesHost host;
  ScriptedRandom random;
  TRules rules{host, random};
};

TEST_P(LineCheckTest, ScoresByRunningCountAndMarksTheLines) {
  const LineCase& c = GetParam();
  for (const Cells& run : c.runs)
    for (CellPos p : run) rules.SetCell(p, cell::LightKnight);
  // Every run uses LightKnight, so runs that cross share their cells.
  EXPECT_EQ(rules.CheckLines(c.origin.col, c.origin.row), c.score) << c.what;
  EXPECT_EQ(static_cast<int>(rules.FBlastCells().count()), c.marked) << c.what;
  // A scoring check always marks the origin and starts exactly one explosion, however many
  // directions complete. A check that scores nothing makes no host call at all.
  if (c.score > 0) {
    EXPECT_TRUE(rules.FBlastCells().test(CellNumber(c.origin))) << c.what;
    EXPECT_EQ(host.explosions, 1);
  } else {
    EXPECT_EQ(host.explosions, 0);
    EXPECT_TRUE(host.calls.empty()) << c.what;
  }
}

// Each completed direction scores 5 × (running count − 4), where the running count is the number
// of cells marked so far, origin included, and the scores multiply. Horizontal 5 then diagonal 6
// gives 5 × 1 = 5, then a count of 10 gives 5 × 6 = 30, for 150 in all. Horizontal 6 with diagonal
// 5 gives 10 × 30 = 300, so the horizontal is counted before the diagonal.
INSTANTIATE_TEST_SUITE_P(
    Table, LineCheckTest,
    ::testing::Values(
        LineCase{"run of four", {Line({2, 3}, 1, 0, 4)}, {3, 3}, 0, 0},
        LineCase{"run of five, origin first", {Line({2, 3}, 1, 0, 5)}, {2, 3}, 5, 5},
        LineCase{"run of five, origin middle", {Line({2, 3}, 1, 0, 5)}, {4, 3}, 5, 5},
        LineCase{"run of five, origin last", {Line({2, 3}, 1, 0, 5)}, {6, 3}, 5, 5},
        LineCase{"run of six", {Line({0, 0}, 0, 1, 6)}, {0, 2}, 10, 6},
        LineCase{"run of seven", {Line({3, 0}, 0, 1, 7)}, {3, 6}, 15, 7},
        LineCase{"run of eight", {Line({1, 9}, 1, 0, 8)}, {5, 9}, 20, 8},
        LineCase{"run of nine", {Line({0, 5}, 1, 0, 9)}, {4, 5}, 25, 9},
        LineCase{"corner diagonal from the corner", {Line({0, 0}, 1, 1, 5)}, {0, 0}, 5, 5},
        LineCase{"corner diagonal from its inner end", {Line({0, 0}, 1, 1, 5)}, {4, 4}, 5, 5},
        LineCase{"anti-diagonal from the corner", {Line({9, 0}, -1, 1, 5)}, {9, 0}, 5, 5},
        LineCase{"anti-diagonal from its inner end", {Line({9, 0}, -1, 1, 5)}, {5, 4}, 5, 5},
        LineCase{"bottom row", {Line({5, 9}, 1, 0, 5)}, {9, 9}, 5, 5},
        LineCase{"left column", {Line({0, 5}, 0, 1, 5)}, {0, 9}, 5, 5},
        LineCase{"right column into the corner", {Line({9, 5}, 0, 1, 5)}, {9, 9}, 5, 5},
        LineCase{"diagonal into the bottom right corner", {Line({5, 5}, 1, 1, 5)}, {9, 9}, 5, 5},
        LineCase{"anti-diagonal into the bottom left corner", {Line({4, 5}, -1, 1, 5)}, {0, 9}, 5, 5},
        LineCase{"horizontal 5 and vertical 5", {Line({2, 4}, 1, 0, 5), Line({4, 2}, 0, 1, 5)}, {4, 4}, 125, 9},
        LineCase{"horizontal 5 and diagonal 6", {Line({2, 4}, 1, 0, 5), Line({1, 1}, 1, 1, 6)}, {4, 4}, 150, 10},
        LineCase{"horizontal 6 and diagonal 5", {Line({2, 4}, 1, 0, 6), Line({2, 2}, 1, 1, 5)}, {4, 4}, 300, 10},
        LineCase{"three directions of five",
                 {Line({2, 4}, 1, 0, 5), Line({2, 2}, 1, 1, 5), Line({4, 2}, 0, 1, 5)}, {4, 4}, 5625, 13},
        LineCase{"four directions of five",
                 {Line({2, 4}, 1, 0, 5), Line({2, 2}, 1, 1, 5), Line({4, 2}, 0, 1, 5), Line({6, 2}, -1, 1, 5)},
                 {4, 4}, 5 * 25 * 45 * 65, 17},
        LineCase{"four directions of nine",
                 {Line({0, 4}, 1, 0, 9), Line({0, 0}, 1, 1, 9), Line({4, 0}, 0, 1, 9), Line({8, 0}, -1, 1, 9)},
                 {4, 4}, 25 * 65 * 105 * 145, 33},
        LineCase{"four here, five there: only the five explode",
                 {Line({1, 4}, 1, 0, 4), Line({4, 0}, 0, 1, 5)}, {4, 4}, 5, 5},
        LineCase{"a free cell breaks the run", {Line({0, 2}, 1, 0, 3), Line({4, 2}, 1, 0, 3)}, {2, 2}, 0, 0},
        LineCase{"a run elsewhere does not count", {Line({0, 8}, 1, 0, 5), Line({0, 2}, 1, 0, 2)}, {1, 2}, 0, 0}));

class LineCheckFixture : public ::testing::Test {
 protected:
  testing::FakeRulesHost host;
  ScriptedRandom random;
  TRules rules{host, random};
};

TEST_F(LineCheckFixture, AnotherCodeBreaksTheRun) {
  for (CellPos p : Line({0, 6}, 1, 0, 6)) rules.SetCell(p, cell::DarkQueen);
  rules.SetCell({3, 6}, cell::LightQueen);
  // Row 6 is split into runs of three and two, and neither end reaches five.
  EXPECT_EQ(rules.CheckLines(0, 6), 0);
  EXPECT_EQ(rules.CheckLines(5, 6), 0);
}

TEST_F(LineCheckFixture, EmptyOriginFindsNothing) {
  for (CellPos p : Line({0, 5}, 1, 0, 4)) rules.SetCell(p, cell::DarkRook);
  for (CellPos p : Line({6, 5}, 1, 0, 4)) rules.SetCell(p, cell::DarkRook);
  // Filling (5,5) would make a run of nine, which shows the origin's own code is what starts the
  // search.
  EXPECT_EQ(rules.CheckLines(5, 5), 0) << "free cells form no line, however many surround them";
  EXPECT_TRUE(rules.FBlastCells().none());
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(LineCheckFixture, MarksTheLineByCellNumberAndSideEffectsInOrder) {
  for (CellPos p : Line({2, 3}, 1, 0, 5)) rules.SetCell(p, cell::DarkRook);
  EXPECT_EQ(rules.CheckLines(4, 3), 5);
  EXPECT_EQ(rules.FBlastCells().count(), 5u);
  // CellNumber is row × 10 + col, so row 3, columns 2 to 6, give 32 to 36.
  for (int n = 32; n <= 36; ++n) EXPECT_TRUE(rules.FBlastCells().test(n)) << n;
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"clock off", "explosion", "clock on", "sound Blast"}));
}

TEST_F(LineCheckFixture, ExplosionCodesFormRunsOfTheirOwn) {
  // Cells that all hold code 3 count as a run just like pieces.
  for (CellPos p : Line({0, 0}, 0, 1, 5)) rules.SetCell(p, 3);
  EXPECT_EQ(rules.CheckLines(0, 4), 5);
}

TEST_F(LineCheckFixture, MarksAddToCellsAlreadyMarked) {
  for (CellPos p : Line({5, 9}, 1, 0, 5)) rules.SetCell(p, cell::LightQueen);
  // The blast set is not cleared between checks, so the second line adds to the first.
  rules.CheckLines(9, 9);
  for (CellPos p : Line({2, 3}, 1, 0, 5)) rules.SetCell(p, cell::DarkRook);
  rules.CheckLines(2, 3);
  EXPECT_TRUE(rules.FBlastCells().test(CellNumber({9, 9}))) << "the first line stays marked";
  EXPECT_EQ(rules.FBlastCells().count(), 10u);
  EXPECT_EQ(host.explosions, 2);
}

// A board that breaks the rules' own invariant (a whole board of one code) must still not write
// past the end of the found-cells list.
TEST_F(LineCheckFixture, NeverRecordsMoreThanCapacity) {
  // Through (4,4), a full board offers 36 cells: ten each in the row, the column and the main
  // diagonal, and nine in the anti-diagonal. The bound of 33 is the count from the
  // four-directions-of-nine case, that is, the origin plus eight cells in each direction.
  TRules::Board board;
  for (auto& column : board) column.fill(cell::DarkBishop);
  rules.SetBoard(board);
  const int score = rules.CheckLines(4, 4);
  EXPECT_GT(score, 0);
  EXPECT_LE(rules.FBlastCells().count(), 33u);
  EXPECT_TRUE(rules.FBlastCells().test(CellNumber({4, 4})));
}

}  // namespace
}  // namespace tav
