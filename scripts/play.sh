#!/usr/bin/env bash
# Sets everything up, builds a Release build and starts the game.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$here/build/release" --target tavlora
exec "$here/build/release/tavlora"
