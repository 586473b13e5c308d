#!/usr/bin/env bash
# Clicks the start-up picture away under a real window manager (openbox on Xvfb) and checks that the
# very next key reaches the game: R must open the rules window.
#   splash_click_keys.sh <frobny-office>
set -euo pipefail
game=$1
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
skip_unless_installed Xvfb openbox xdotool xwininfo
work=$(mktemp -d)
game_pid=
trap '[ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true; stop_x_session; rm -rf "$work"' EXIT
start_x_session "$work"

use_own_settings "$work"
printf '[common]\ntongue=0\nsound=0\nmusic=0\n' >"$settings_file"
unset QT_QPA_PLATFORM

fail() {
  echo "FAIL: $1"
  cat "$work/game.log"
  exit 1
}

visible_windows() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | sort; }

"$game" >"$work/game.log" 2>&1 &
game_pid=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Frobny Office V' | head -n 1) || true
[ -n "$main" ] || fail "the main window did not show within 20 s"
splash=
for window in $(xdotool search --pid "$game_pid"); do
  if xwininfo -id "$window" | grep -q 'IsViewable' && xwininfo -id "$window" | grep -q 'Width: 200'; then
    splash=$window
  fi
done
[ -n "$splash" ] || fail "the start-up picture was not up beside the main window"

eval "$(xdotool getwindowgeometry --shell "$splash")"
xdotool mousemove $((X + 100)) $((Y + 75)) click 1
for _ in $(seq 50); do
  xwininfo -id "$splash" | grep -q 'IsUnMapped' && break
  sleep 0.1
done
xwininfo -id "$splash" | grep -q 'IsUnMapped' || fail "a click did not hide the start-up picture"

before=$(visible_windows)
sleep 0.3
xdotool key r
for _ in $(seq 30); do
  [ "$(visible_windows)" != "$before" ] && break
  sleep 0.1
done
[ "$(visible_windows)" != "$before" ] || fail "R after clicking the start-up picture away opened no rules window"
echo "R opened the rules window straight after the start-up picture was clicked away"
