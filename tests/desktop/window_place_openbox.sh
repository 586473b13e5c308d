#!/usr/bin/env bash
# Starts and closes the game several times under a real window manager (openbox on Xvfb) without
# touching its window, and checks that the stored "MainForm" place neither moves nor climbs.
#   window_place_openbox.sh <frobny-office>
set -euo pipefail
game=$1
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
skip_unless_installed Xvfb openbox xdotool xprop
work=$(mktemp -d)
trap 'stop_x_session; rm -rf "$work"' EXIT
start_x_session "$work"

use_own_settings "$work"
printf '[common]\ntongue=0\n' >"$settings_file"
unset QT_QPA_PLATFORM

stored_place() { sed -n 's/^MainForm="\?\([^"]*\)"\?$/\1/p' "$settings_file"; }

# Ends the script with what the game printed, for a start that went wrong.
fail_start() {
  echo "FAIL: $2"
  kill "$1" 2>/dev/null || true
  cat "$work/game.log"
  exit 1
}

# The question the game shows, a modal window of its own (the splash is not modal); empty when none.
question_window() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    if xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MODAL; then
      echo "$window"
      return
    fi
  done
}

# One start: wait for the main window (only its title carries the version; the splash is named
# "Frobny Office" alone), let it settle, close it through the window manager and answer the
# end-program question with Enter once that question is up and has the focus. Every wait is
# bounded, so a game that does not answer fails with its output instead of holding the test until
# it times out.
start_and_close() {
  "$game" >"$work/game.log" 2>&1 &
  local game_pid=$!
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Frobny Office V' | head -n 1) || true
  [ -n "$window" ] || fail_start "$game_pid" "the main window did not show within 20 s"
  sleep 0.5
  for _ in 1 2 3; do
    timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key alt+F4
    local question=
    for _ in $(seq 50); do
      question=$(question_window "$game_pid")
      [ -n "$question" ] && break
      sleep 0.1
    done
    # Enter goes to the question once the window manager has given it the focus.
    [ -z "$question" ] || timeout 5 xdotool windowactivate --sync "$question" >/dev/null 2>&1 || true
    xdotool key Return
    for _ in $(seq 50); do
      kill -0 "$game_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null || break
  done
  kill -0 "$game_pid" 2>/dev/null && fail_start "$game_pid" "the game did not close"
  wait "$game_pid" || fail_start "$game_pid" "the game ended with status $?"
}

start_and_close
first=$(stored_place)
[ -n "$first" ] || { echo "FAIL: no MainForm stored after the first start"; cat "$settings_file"; exit 1; }
echo "first start (centred): $first"
IFS=, read -r _ _ _ left top right bottom <<<"$first"
centre_x=$(((left + right) / 2))
centre_y=$(((top + bottom) / 2))
if [ $((centre_x - 640)) -gt 1 ] || [ $((640 - centre_x)) -gt 1 ] ||
   [ $((centre_y - 512)) -gt 1 ] || [ $((512 - centre_y)) -gt 1 ]; then
  echo "FAIL: the first start's frame is not centred on the 1280 x 1024 screen: $first"
  exit 1
fi

for round in 2 3 4; do
  start_and_close
  now=$(stored_place)
  echo "start $round: $now"
  if [ "$now" != "$first" ]; then
    echo "FAIL: the stored place moved from $first to $now without the window being moved"
    exit 1
  fi
done

# A place stored by an earlier run is kept as well.
sed -i 's/^MainForm=.*/MainForm="200,0,1,120,309,628,709"/' "$settings_file"
for round in 1 2; do
  start_and_close
  now=$(stored_place)
  echo "stored 120,309, start $round: $now"
  case "$now" in
    200,0,1,120,309,*) ;;
    *) echo "FAIL: the stored corner 120,309 became $now"; exit 1 ;;
  esac
done
echo "PASS"
