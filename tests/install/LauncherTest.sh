#!/usr/bin/env bash
# Runs the desktop launcher, built for a probe in place of the game, once for each way the
# player's environment can name the data folder. The probe records the folder it was started in
# and its arguments; each case checks them, or checks that the launcher refused to start.
#
#   LauncherTest.sh LAUNCHER PROBE SCRATCH
# PROBE is the program path written into LAUNCHER; SCRATCH is emptied and used for the cases.
set -euo pipefail

launcher=$1
probe=$2
scratch=$3

rm -rf -- "$scratch"
mkdir -p -- "$scratch/elsewhere" "$(dirname -- "$probe")"
record=$scratch/record
cat >"$probe" <<'EOF'
#!/bin/sh
pwd -P >"$PROBE_RECORD"
for argument in "$@"; do printf '%s\n' "$argument" >>"$PROBE_RECORD"; done
EOF
chmod +x -- "$probe"

# Arguments that a careless launcher would split, expand or glob.
# shellcheck disable=SC2016  # the dollar sign is meant literally
arguments=("two words" "" '$HOME' '*' "-platform")
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Starts the launcher from an unrelated folder with only the given variables besides PATH.
launch() {
  rm -f -- "$record"
  (cd "$scratch/elsewhere" &&
    env -i PATH="$PATH" PROBE_RECORD="$record" "$@" "$launcher" "${arguments[@]}") \
    2>"$scratch/stderr"
}

# expect_start CASE FOLDER VAR=VALUE...: the game starts in FOLDER with the arguments intact.
expect_start() {
  local name=$1 folder=$2
  shift 2
  if ! launch "$@"; then
    fail "$name: the launcher failed: $(cat "$scratch/stderr")"
    return
  fi
  if [ ! -f "$record" ]; then
    fail "$name: the game was not started"
    return
  fi
  local lines
  mapfile -t lines <"$record"
  local expected
  expected=$(cd -- "$folder" && pwd -P) || {
    fail "$name: $folder was not created"
    return
  }
  [ "${lines[0]}" = "$expected" ] || fail "$name: started in ${lines[0]}, expected $expected"
  local received=("${lines[@]:1}") i
  if [ "${#received[@]}" -ne "${#arguments[@]}" ]; then
    fail "$name: ${#received[@]} arguments arrived, ${#arguments[@]} were given"
    return
  fi
  for i in "${!arguments[@]}"; do
    [ "${received[i]}" = "${arguments[i]}" ] ||
      fail "$name: argument '${arguments[i]}' arrived as '${received[i]}'"
  done
  echo "ok: $name"
}

# expect_refusal CASE VAR=VALUE...: the launcher says why on stderr and starts nothing.
expect_refusal() {
  local name=$1
  shift
  if launch "$@"; then
    fail "$name: the launcher succeeded"
  elif [ -f "$record" ]; then
    fail "$name: the game was started"
  elif [ ! -s "$scratch/stderr" ]; then
    fail "$name: the launcher failed without a message"
  else
    echo "ok: $name"
  fi
}

home="$scratch/home of player"
odd="$scratch/data home/it's \"odd\" \$(touch injected) \`touch injected\`"
mkdir -p -- "$home"

expect_start "XDG_DATA_HOME with quotes, \$( ) and backquotes" "$odd/Tavlora" \
  HOME="$home" XDG_DATA_HOME="$odd"
expect_start "the folder exists already" "$odd/Tavlora" HOME="$home" XDG_DATA_HOME="$odd"
expect_start "XDG_DATA_HOME unset" "$home/.local/share/Tavlora" HOME="$home"
expect_start "XDG_DATA_HOME empty" "$home/.local/share/Tavlora" HOME="$home" XDG_DATA_HOME=
expect_start "XDG_DATA_HOME relative, so ignored" "$home/.local/share/Tavlora" \
  HOME="$home" XDG_DATA_HOME=relative/data
[ ! -e "$scratch/elsewhere/relative" ] || fail "a relative XDG_DATA_HOME made a folder"
if [ -n "$(find "$scratch" -name injected)" ]; then
  fail "a path was run as a command"
fi

touch -- "$scratch/a file"
expect_refusal "the data folder cannot be made" HOME="$home" XDG_DATA_HOME="$scratch/a file"
expect_refusal "neither HOME nor XDG_DATA_HOME"

if [ "$failures" -ne 0 ]; then
  echo "$failures launcher case(s) failed"
  exit 1
fi
