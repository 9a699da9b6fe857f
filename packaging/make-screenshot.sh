#!/usr/bin/env bash
# Takes the screenshot for the README and the AppStream metainfo from the running program: a
# virtual X server, a game started by a click on "Старт", and two seconds later the window cut
# out of the screen. The game runs with a scratch home and folder, so the player's own settings
# and scores are neither read nor touched.
#
#   packaging/make-screenshot.sh [PROGRAM] [OUTPUT]
# PROGRAM defaults to build/package/tavlora, OUTPUT to docs/screenshot.png.
# Needs Xvfb, xdotool and ImageMagick's import (`scripts/setup.sh test` installs them).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath -- "${1:-$here/build/package/tavlora}")
output=$(realpath -m -- "${2:-$here/docs/screenshot.png}")
# The window's client area in the main window's layout, and the Start button's centre in it.
client_height=332
start_x=421
start_y=92

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf -- "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
display=$(cat "$work/display")
export DISPLAY=":$display"

mkdir -p -- "$work/home" "$work/folder"
(cd "$work/folder" &&
  exec env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" QT_QPA_PLATFORM=xcb "$program") \
  >"$work/game.log" 2>&1 &
game_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tavlora$' | head -n 1)
[ -n "$window" ] || { cat "$work/game.log" >&2; echo "no Tavlora window" >&2; exit 1; }
sleep 0.5  # let the first paint finish

declare -A geometry
while IFS='=' read -r key value; do
  geometry[$key]=$value
done < <(xdotool getwindowgeometry --shell "$window")
# Without a window manager there is no frame: the window is the menu bar over the client area.
menu_height=$((geometry[HEIGHT] - client_height))

xdotool mousemove --window "$window" "$start_x" "$((menu_height + start_y))" click 1
sleep 2

mkdir -p -- "$(dirname -- "$output")"
import -window root \
  -crop "${geometry[WIDTH]}x${geometry[HEIGHT]}+${geometry[X]}+${geometry[Y]}" +repage -strip \
  "$output"
echo "$output: ${geometry[WIDTH]} x ${geometry[HEIGHT]}"
