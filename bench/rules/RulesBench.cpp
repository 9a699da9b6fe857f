// Cost of the rule operations and of whole games played by a simple random player.
#include <benchmark/benchmark.h>

#include "GameControl.h"
#include "HeadlessView.h"

namespace tav {
namespace {

// A game over a window that shows nothing.
struct Rig {
  explicit Rig(std::uint64_t seed) : random(seed) {}
  testing::HeadlessView view;
  TRandom random;
  TGameControl game{view, random};
  TRules& rules = game.Rules();
};

// A board with a cycling pattern that holds no two equal neighbours.
void FillPattern(TRules& rules) {
  for (int c = 0; c < kBoardSize; ++c)
    for (int r = 0; r < kBoardSize; ++r)
      rules.SetCell({c, r}, static_cast<CellCode>(5 + (c + 3 * r) % 8));
}

void BM_CheckLinesNoLine(benchmark::State& state) {
  Rig rig(1);
  FillPattern(rig.rules);
  for (auto _ : state) benchmark::DoNotOptimize(rig.rules.CheckLines(4, 4));
}
BENCHMARK(BM_CheckLinesNoLine);

void BM_CheckLinesCross(benchmark::State& state) {
  Rig rig(1);
  TRules& rules = rig.rules;
  for (auto _ : state) {
    state.PauseTiming();
    rules.SetBoard({});
    rules.ClearBlastCells();
    for (int i = 0; i < 9; ++i) {
      rules.SetCell({i, 4}, cell::DarkQueen);
      rules.SetCell({4, i}, cell::DarkQueen);
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(rules.CheckLines(4, 4));
  }
}
BENCHMARK(BM_CheckLinesCross);

void BM_MoveIsLegal(benchmark::State& state) {
  Rig rig(1);
  TRules& rules = rig.rules;
  rules.SetCell({0, 0}, cell::LightQueen);
  for (auto _ : state) benchmark::DoNotOptimize(rules.MoveIsLegal(0, 0, 9, 9));
}
BENCHMARK(BM_MoveIsLegal);

void BM_InsertPiece(benchmark::State& state) {
  Rig rig(1);
  TRules& rules = rig.rules;
  rules.SetAnnounce({cell::DarkRook, cell::LightRook, cell::DarkKnight});
  for (auto _ : state) {
    if (rules.FreeCellCount() < 2) {
      state.PauseTiming();
      rules.SetBoard({});
      rules.ClearBlastCells();
      state.ResumeTiming();
    }
    rules.InsertPiece();
  }
}
BENCHMARK(BM_InsertPiece);

// One whole game: random presses and ticks until the board fills up.
void BM_WholeGame(benchmark::State& state) {
  Rig rig(7);
  std::int64_t ticks = 0;
  for (auto _ : state) {
    rig.game.StartClick();
    while (rig.game.Running()) {
      rig.game.FieldMouseDown({rig.random.Draw(10), rig.random.Draw(10)});
      rig.game.Tick();
      rig.game.RunPendingStop();  // what the window's event loop does once a step has returned
      ++ticks;
    }
  }
  state.counters["ticks/game"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMicrosecond);

// The rule work of one clock tick during a game with random insertion and explosions.
void BM_Tick(benchmark::State& state) {
  Rig rig(3);
  rig.game.StartClick();
  for (auto _ : state) {
    if (!rig.game.Running()) rig.game.StartClick();
    rig.game.Tick();
    rig.game.RunPendingStop();
  }
}
BENCHMARK(BM_Tick);

}  // namespace
}  // namespace tav
