#pragma once

#include <gtest/gtest.h>

#include "FakeGameView.h"
#include "GameControl.h"

namespace tav::testing {

// A game control over a recording view with a scripted random source.
class GameFixture : public ::testing::Test {
 protected:
  FakeGameView view;
  ScriptedRandom random;
  TGameControl game{view, random};
  TRules& rules = game.Rules();

  // Starts a game whose opening pieces form no line, then empties the board so a test can lay
  // out its own position. The announce queue keeps three pieces.
  void StartOnEmptyBoard() {
    random = ScriptedRandom{0};  // eight insertions
    for (int i = 0; i < 8; ++i) {
      random.Push(0);
      random.Push(i);
    }
    game.StartClick();
    rules.SetBoard({});
    view.Clear();
    random.ranges.clear();
  }

  void Ticks(int n) {
    for (int i = 0; i < n; ++i) game.Tick();
  }

  void Put(std::initializer_list<CellPos> cells, CellCode code) {
    for (CellPos p : cells) rules.SetCell(p, code);
  }
};

}  // namespace tav::testing
