# Sourced by the desktop tests: a virtual X server with openbox on it, both ended with the script.
# start_x_session sets DISPLAY; stop_x_session ends what it started.
pids=()

# Ends the test as skipped (77) when one of the given programs is missing.
skip_unless_installed() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
}

# Gives the game a settings folder of its own under the given folder; settings_file is its V1.ini.
use_own_settings() {
  export XDG_CONFIG_HOME="$1/config"
  settings_file="$XDG_CONFIG_HOME/FrobnyGames/FrobnyOffice/V1.ini"
  mkdir -p "$(dirname "$settings_file")"
}

stop_x_session() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}

start_x_session() {
  local log_dir=$1
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 "${X_SCREEN:-1280x1024x24}" -nolisten tcp >"$log_dir/xvfb.log" 2>&1 &
  pids+=($!)
  read -r -t 10 display_number <&"$display_fd"
  export DISPLAY=":$display_number"
  openbox --sm-disable >"$log_dir/openbox.log" 2>&1 &
  pids+=($!)
  # The window manager is ready once it announces itself on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}
