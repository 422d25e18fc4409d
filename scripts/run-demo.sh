#!/usr/bin/env bash
# Sets up and builds the programs the README shows (the window, ssq-numbers,
# ssq-sign-package and the demo server, in build/demo/bin/) and runs the
# window against the bundled loopback demo server. Without a display it runs
# under Xvfb with a window manager and keeps a screenshot of the screen at
# build/demo/screenshot.png (renewed every 5 s) that you can look at.
#   scripts/run-demo.sh
set -euo pipefail
cd "$(dirname "$0")/.."
trap 'exit 130' INT TERM

bash scripts/setup.sh
cmake --preset demo >/dev/null
cmake --build --preset demo --target ssq_tool ssq_numbers_tool ssq_sign_package ssq_demo_server_bin

source scripts/lib/services.sh
build=build/demo
port=18080 # the demo preset's results and update server
port_answers $port && services_fail "port $port is in use (another demo server?)"
start_demo_server "$build" $port "$build/demo-server.log" --data data/ssq_history.csv \
  --update-program "$build/bin/澜舟号录.exe"
echo "Demo server on http://127.0.0.1:$port"

if [ -n "${DISPLAY:-}" ]; then
  "$build/bin/澜舟号录.exe"
  exit 0
fi

start_display 1024x640
start_window_manager
echo "No display: running under Xvfb on $DISPLAY with openbox."
echo "A screenshot is written to $build/screenshot.png every 5 s;"
echo "or watch it live: x11vnc -display $DISPLAY -localhost -nopw, then a VNC viewer on localhost:5900."
echo "Ctrl-C ends it."

start_background "$build/program.log" "$build/bin/澜舟号录.exe"
app=$last_pid
# The first picture once the window is on the screen, then every 5 s.
[ -n "$(window '^澜舟号录分析工具' 30)" ] || services_fail "the window did not show (see $build/program.log)"
while ! process_ended "$app"; do
  settled_screenshot "$build/screenshot.png" 5
  sleep 5
done
