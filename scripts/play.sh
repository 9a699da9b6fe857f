#!/usr/bin/env bash
# Installs what building and running the game needs, builds a Release build of the game alone in
# build/play (no tests, no benchmarks, so none of their packages are needed) and starts it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" play
cmake -S "$here" -B "$here/build/play" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTAVLORA_BUILD_TESTS=OFF -DTAVLORA_BUILD_BENCH=OFF
cmake --build "$here/build/play" --target tavlora
exec "$here/build/play/tavlora"
