/*
 * Checks TRules::MoveIsLegal against a table of moves. A piece moves as in chess: the queen, rook
 * and bishop only along free paths, the knight by jumping. A source cell that is empty or
 * exploding never moves. Separate tests pin Sign, how PathIsClear treats the two ends of a path,
 * and the two transposed ways of numbering a cell.
 */
#include <gtest/gtest.h>

#include "FakeRulesHost.h"
#include "Rules.h"

namespace tav {
namespace {

struct MoveCase {
  const char* what;
  CellCode piece;
  CellPos from;
  CellPos to;
  // Cells filled before the check, each with its code; explosion frames count as blockers here
  // too.
  std::vector<std::pair<CellPos, CellCode>> blockers;
  bool legal;
};

class MoveRulesTest : public ::testing::TestWithParam<MoveCase> {
 protected:
  testing::FakeRulesHost host;
  ScriptedRandom random;
  TRules rules{host, random};
};

TEST_P(MoveRulesTest, DecidesLikeChessWithFreePaths) {
  const MoveCase& c = GetParam();
  // The piece goes in first; a blocker listed at the same cell would overwrite it.
  rules.SetCell(c.from, c.piece);
  for (const auto& [cellPos, code] : c.blockers) rules.SetCell(cellPos, code);
  EXPECT_EQ(rules.MoveIsLegal(c.from.col, c.from.row, c.to.col, c.to.row), c.legal) << c.what;
}

using cell::DarkBishop;
using cell::DarkKnight;
using cell::DarkQueen;
using cell::DarkRook;
using cell::LightBishop;
using cell::LightKnight;
using cell::LightQueen;
using cell::LightRook;

INSTANTIATE_TEST_SUITE_P(
    Table, MoveRulesTest,
    ::testing::Values(
        MoveCase{"queen long diagonal, free", DarkQueen, {0, 0}, {9, 9}, {}, true},
        MoveCase{"queen diagonal blocked by a piece", DarkQueen, {0, 0}, {9, 9}, {{{5, 5}, DarkRook}}, false},
        MoveCase{"queen diagonal blocked by an explosion frame", LightQueen, {0, 0}, {9, 9}, {{{5, 5}, 2}}, false},
        MoveCase{"queen along a row", LightQueen, {1, 4}, {8, 4}, {}, true},
        MoveCase{"queen off its lines", DarkQueen, {1, 1}, {2, 3}, {}, false},
        MoveCase{"rook up to the cell before a blocker", DarkRook, {2, 3}, {2, 5}, {{{2, 6}, DarkKnight}}, true},
        MoveCase{"rook past a blocker", DarkRook, {2, 3}, {2, 8}, {{{2, 6}, DarkKnight}}, false},
        MoveCase{"rook diagonally", LightRook, {2, 3}, {3, 4}, {}, false},
        MoveCase{"rook one step", LightRook, {9, 9}, {9, 8}, {}, true},
        MoveCase{"bishop in its own column", DarkBishop, {4, 4}, {4, 6}, {}, false},
        MoveCase{"bishop in its own row", LightBishop, {4, 4}, {5, 4}, {}, false},
        MoveCase{"bishop one diagonal step", LightBishop, {4, 4}, {3, 3}, {}, true},
        MoveCase{"bishop blocked", DarkBishop, {9, 0}, {0, 9}, {{{1, 8}, LightRook}}, false},
        MoveCase{"knight 1,2", DarkKnight, {4, 4}, {5, 6}, {}, true},
        MoveCase{"knight 2,1", DarkKnight, {4, 4}, {6, 5}, {}, true},
        MoveCase{"knight 2,-1", LightKnight, {4, 4}, {6, 3}, {}, true},
        MoveCase{"knight -1,-2", LightKnight, {4, 4}, {3, 2}, {}, true},
        MoveCase{"knight diagonal 2,2", DarkKnight, {4, 4}, {6, 6}, {}, false},
        MoveCase{"knight straight 0,2", DarkKnight, {4, 4}, {4, 6}, {}, false},
        MoveCase{"knight boxed in by neighbours",
                 DarkKnight,
                 {4, 4},
                 {5, 6},
                 {{{3, 3}, DarkRook}, {{4, 3}, DarkRook}, {{5, 3}, DarkRook}, {{3, 4}, DarkRook},
                  {{5, 4}, DarkRook}, {{3, 5}, DarkRook}, {{4, 5}, DarkRook}, {{5, 5}, DarkRook},
                  {{4, 6}, DarkRook}, {{5, 7}, DarkRook}},
                 true},
        MoveCase{"empty source", cell::Empty, {4, 4}, {4, 5}, {}, false},
        MoveCase{"exploding source", cell::BlastFirst, {4, 4}, {4, 5}, {}, false},
        MoveCase{"last explosion frame as source", cell::BlastLast, {4, 4}, {5, 5}, {}, false}));

TEST(SignTest, ThreeWays) {
  EXPECT_EQ(Sign(7), 1);
  EXPECT_EQ(Sign(0), 0);
  EXPECT_EQ(Sign(-3), -1);
}

TEST(PathTest, SourceIsNotTestedButTargetIs) {
  testing::FakeRulesHost host;
  ScriptedRandom random;
  TRules rules{host, random};
  rules.SetCell({0, 0}, cell::DarkRook);
  // The rook on the source (0,0) does not block its own path.
  EXPECT_TRUE(rules.PathIsClear(0, 0, 0, 9));
  rules.SetCell({0, 9}, cell::DarkRook);
  // An occupied target makes the path not clear.
  EXPECT_FALSE(rules.PathIsClear(0, 0, 0, 9));
}

TEST(BoardTest, StoragePositionAndCellNumberAreTransposed) {
  // StoragePosition is col × 10 + row and CellNumber is row × 10 + col; CellOfNumber turns
  // CellNumber back into a cell, so 73 gives (3,7).
  EXPECT_EQ(StoragePosition({3, 7}), 37);
  EXPECT_EQ(CellNumber({3, 7}), 73);
  EXPECT_EQ(StoragePosition({9, 0}), 90);
  EXPECT_EQ(CellNumber({9, 0}), 9);
  EXPECT_EQ(CellOfNumber(73), (CellPos{3, 7}));
}

}  // namespace
}  // namespace tav
