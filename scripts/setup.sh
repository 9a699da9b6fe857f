#!/usr/bin/env bash
# Installs the Debian packages that Tavlora needs, and only those that are missing, so a machine
# that has everything is left alone.
#   bash scripts/setup.sh play          what building and running the game needs
#   bash scripts/setup.sh [test]        that, and what the tests, fuzzing, benchmarks and the
#                                       packaging checks need (the default)
#   bash scripts/setup.sh --list SET    prints the packages of SET, one a line, and installs nothing
set -euo pipefail

# Building and running the game: the compiler and build tools, Qt's development packages with
# its translation tools (the game's translations are built into it) and Qt's own translations,
# PulseAudio's client library, which the sounds play through (to PulseAudio or PipeWire), the
# fonts the windows are laid out for, and Qt's Wayland plugin: where a desktop asks for it, the
# game cannot start without it. With it, the development files of Qt's Wayland client, which the
# window frame the game draws on Wayland builds on.
play_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libpulse-dev
  fonts-dejavu-core fonts-dejavu-extra
  qt6-wayland qt6-wayland-dev
)

# Only for testing, fuzzing, benchmarks and packaging checks: GoogleTest and Google Benchmark,
# Qt's private headers and its SVG reader (the tests use them), clang and its fuzzer runtime, a
# virtual X server with the XCB headers (the caption test), the menu entry and metainfo
# validators and the .deb tools, the screenshot and window tools, the desktop a screen reader runs in
# (Orca with its speech service, a window manager, the accessibility bus and the session bus), a
# Wayland compositor to run the game on natively, and a sound server with its recorder, which the
# sound test plays the clips through.
test_packages=(
  qt6-base-private-dev libqt6svg6
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth libxcb1-dev
  desktop-file-utils appstream dpkg-dev file
  xdotool x11-utils imagemagick
  orca speech-dispatcher speech-dispatcher-espeak-ng openbox at-spi2-core dbus python3-pyatspi
  weston
  pulseaudio pulseaudio-utils
)

list_only=0
if [ "${1:-}" = --list ]; then
  list_only=1
  shift
fi
set_name=${1:-test}
case "$set_name" in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [--list] [play|test]" >&2
    exit 2
    ;;
esac

if [ "$list_only" -eq 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing (for $set_name): ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
