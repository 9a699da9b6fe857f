#!/usr/bin/env bash
# Sets everything up, builds the benchmarks in a Release build of their own (build/bench) and runs
# them:
#   - start-up and peak memory of the game against a bare Qt window, under a virtual X display
#     and offscreen;
#   - a game left running for 10 seconds (CPU, time per tick, cells repainted), then the game
#     between games and minimised;
#   - the rule operations and the score file (Google Benchmark).
#   bash scripts/bench.sh [start-up runs per program, default 15]
# Nothing here is a test: the figures are printed for a person to read. Run it on a quiet machine.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-15}

"$here/scripts/setup.sh" test
build="$here/build/bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVLORA_BUILD_BENCH=ON
cmake --build "$build" --target tavlora bench_bare_window bench_startup bench_gamecpu bench_rules \
  bench_scores

echo "== start-up and memory, virtual X display (xcb)"
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
  "$build/bench/startup/bench_startup" --runs "$runs"
echo
echo "== start-up and memory, offscreen"
QT_QPA_PLATFORM=offscreen "$build/bench/startup/bench_startup" --runs "$runs"
echo
echo "== a running game, virtual X display (xcb)"
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$build/bench/gamecpu/bench_gamecpu"
echo
echo "== a running game, offscreen (no window system in the way)"
QT_QPA_PLATFORM=offscreen "$build/bench/gamecpu/bench_gamecpu"
echo
echo "== rules and score file"
"$build/bench/rules/bench_rules" --benchmark_min_time=0.2
"$build/bench/scores/bench_scores" --benchmark_min_time=0.2
