#!/usr/bin/env bash
# Installs the packages of the game and of its tests (scripts/setup.sh test), builds every target
# with warnings as errors and runs every test. Then the whole suite once more, built with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the run; and the fuzz
# targets are built with clang (scripts/fuzz.sh runs them).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" test
export QT_QPA_PLATFORM=offscreen

build="$here/build/test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVLORA_WERROR=ON \
  -DTAVLORA_BUILD_TESTS=ON -DTAVLORA_BUILD_BENCH=ON
cmake --build "$build" -j2
ctest --test-dir "$build" --output-on-failure --timeout 300

# The sanitizer pass. A sanitizer report aborts the test that caused it; leaks are reported at
# exit, apart from the few inside Qt's own libraries listed in tests/lsan.supp.
asan="$here/build/asan"
cmake -S "$here" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVLORA_WERROR=ON \
  -DTAVLORA_SANITIZE=ON -DTAVLORA_BUILD_BENCH=OFF
cmake --build "$asan" -j2
# Everything runs slower under the sanitizers; tests that wait on real components allow for it.
TAVLORA_TEST_SLOWDOWN=3 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0" \
  ctest --test-dir "$asan" --output-on-failure --timeout 600

cmake -S "$here" -B "$here/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTAVLORA_FUZZ=ON -DTAVLORA_BUILD_TESTS=OFF -DTAVLORA_BUILD_BENCH=OFF
cmake --build "$here/build/fuzz" --target tavlora_fuzz -j2
