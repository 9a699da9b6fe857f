#!/usr/bin/env bash
# The play command installs what the game needs and none of the tools that only the tests,
# fuzzing, benchmarks and packaging checks use: neither by name in its list, nor pulled in by the
# packages it names. The second is seen in a dry run of apt-get against an empty package status,
# which lists everything a fresh machine would install.
#
#   PlayPackagesTest.sh SETUP_SCRIPT SCRATCH
# Exits 77 (skipped) for the dry run alone when apt has no package lists (no `apt-get update` yet).
set -euo pipefail

setup=$1
scratch=$2

# The tools of the test set, written out here so that a package moved to the play set shows up.
test_tools=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang clang-14 libclang-rt-14-dev
  xvfb xauth xdotool x11-utils imagemagick imagemagick-6.q16
  desktop-file-utils appstream file
  qt6-base-private-dev libqt6svg6
  orca speech-dispatcher openbox at-spi2-core python3-pyatspi
)

mapfile -t play < <(bash "$setup" --list play)
mapfile -t test < <(bash "$setup" --list test)
failed=0
in_list() {
  local wanted=$1
  shift
  local p
  for p in "$@"; do [ "$p" = "$wanted" ] && return 0; done
  return 1
}

[ ${#play[@]} -gt 0 ] || { echo "the play set is empty"; exit 1; }
for p in "${play[@]}"; do
  if ! in_list "$p" "${test[@]}"; then
    echo "FAIL: $p is in the play set but not in the test set"
    failed=1
  fi
done
for tool in "${test_tools[@]}"; do
  if in_list "$tool" "${play[@]}"; then
    echo "FAIL: the play set names the test tool $tool"
    failed=1
  fi
done
for tool in libgtest-dev libbenchmark-dev clang xvfb xdotool imagemagick appstream orca \
  speech-dispatcher python3-pyatspi; do
  if ! in_list "$tool" "${test[@]}"; then
    echo "FAIL: the test set lacks $tool"
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "lists: ${#play[@]} play packages, $((${#test[@]} - ${#play[@]})) more for the tests"

if ! apt-cache show build-essential >/dev/null 2>&1; then
  echo "apt has no package lists: the dry run needs 'apt-get update' first"
  exit 77
fi
rm -rf -- "$scratch"
mkdir -p -- "$scratch"
: >"$scratch/status"
apt-get -s -o Dir::State::status="$scratch/status" install --no-install-recommends \
  "${play[@]}" >"$scratch/dry-run" 2>&1 || {
  cat "$scratch/dry-run"
  echo "FAIL: the dry run of the play set failed"
  exit 1
}
mapfile -t installed < <(awk '$1 == "Inst" { print $2 }' "$scratch/dry-run")
echo "a fresh machine would install ${#installed[@]} packages for the play set"
for tool in "${test_tools[@]}"; do
  if in_list "$tool" "${installed[@]}"; then
    echo "FAIL: the play set pulls in the test tool $tool"
    failed=1
  fi
done
exit "$failed"
