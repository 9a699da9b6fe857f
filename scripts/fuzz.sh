#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a bounded time.
#   bash scripts/fuzz.sh [seconds per target, default 60] [target ...]
# Targets: score_file record typed_name settings (all by default). Each run starts from the seeds
# in fuzz/corpus/<target> and every input in fuzz/regressions/<target>; inputs it finds worth
# keeping go to build/fuzz/corpus/<target>. An input that makes a target fail is copied to
# fuzz/regressions/<target>/, where the normal tests replay it from then on: commit it with the
# fix. The script fails when any target failed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(score_file record typed_name settings)

"$here/scripts/setup.sh" test
build="$here/build/fuzz"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTAVLORA_FUZZ=ON -DTAVLORA_BUILD_TESTS=OFF -DTAVLORA_BUILD_BENCH=OFF
cmake --build "$build" --target tavlora_fuzz -j2

# The score and settings targets write a file per input; memory is faster than a disk for that.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export QT_QPA_PLATFORM=offscreen

failed=()
for target in "${targets[@]}"; do
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  regressions="$here/fuzz/regressions/$target"
  mkdir -p "$work" "$artifacts"
  rm -f "$artifacts"/*
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$artifacts/")
  # Qt keeps every settings file it has read in a cache of its own, so each input leaves memory
  # behind on purpose; the per-input leak check would then scan the heap after every input.
  # Leaks are still looked for once, when the run ends.
  [ "$target" = settings ] && options+=(-detect_leaks=0)
  seeds=("$here/fuzz/corpus/$target")
  [ -d "$regressions" ] && seeds+=("$regressions")
  echo "== $target: $seconds s"
  if ! "$build/fuzz/fuzz_$target" "${options[@]}" "$work" "${seeds[@]}" 2>"$build/$target.log"; then
    failed+=("$target")
  fi
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::new_units_added)' \
    "$build/$target.log" || true
  for found in "$artifacts"/*; do
    [ -e "$found" ] || continue
    mkdir -p "$regressions"
    cp "$found" "$regressions/"
    echo "   kept $(basename "$found") in fuzz/regressions/$target/ (log: $build/$target.log)"
  done
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
echo "all targets ran without a fault"
