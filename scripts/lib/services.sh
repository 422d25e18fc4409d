# What the scripts run beside the programs, started and stopped in one way:
# background programs, a private X display and its window manager, the demo
# server, a Wine session. Sourced from the repository's top folder:
#   source scripts/lib/services.sh
# Each start waits for its own condition (the display's number is written, the
# window manager owns the screen, the server's socket answers, a window
# exists), never a fixed time, and fails the script with its reason when the
# condition does not come. Everything started is stopped when the script
# ends (stop_services, set as the EXIT trap here; a script with its own EXIT
# trap calls it from there).

services_name=$(basename "$0" .sh)
services_pids=()

services_fail() {
  echo "$services_name: $*" >&2
  exit 1
}

# Polls CONDITION (a command) every 0.1 s for up to SECONDS; false when it
# never held.
wait_until() { # seconds, condition...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# Starts COMMAND in the background with its output in LOG and keeps its
# process id in $last_pid. The command runs inside a subshell that waits for
# it: when the command is killed (wineserver -k kills every Wine process), the
# subshell ends with 128 + the signal's number instead of the script's shell
# printing "Killed" among the results. stop_background ends both.
start_background() { # log, command...
  local log=$1
  shift
  ("$@" || exit $?) >>"$log" 2>&1 &
  last_pid=$!
  services_pids+=("$last_pid")
}

# Ends a process started by start_background and waits for it: its command
# is asked to end (TERM, after 10 s KILL), and the subshell then ends by itself.
stop_background() { # pid
  local children
  children=$(pgrep -P "$1" 2>/dev/null) || true
  [ -z "$children" ] || kill $children 2>/dev/null || true
  if ! wait_until 10 process_ended "$1"; then
    children=$(pgrep -P "$1" 2>/dev/null) || true
    kill -9 $children "$1" 2>/dev/null || true
  fi
  wait "$1" 2>/dev/null || true
}
# Gone, or a zombie waiting for the script to collect it.
process_ended() { case $(ps -o stat= -p "$1" 2>/dev/null) in "" | Z*) return 0 ;; *) return 1 ;; esac; }

# Ends everything started here, Wine's processes too.
stop_services() {
  local i
  [ -z "${wineserver:-}" ] || [ -z "${WINEPREFIX:-}" ] || "$wineserver" -k 2>/dev/null || true
  for ((i = ${#services_pids[@]} - 1; i >= 0; --i)); do stop_background "${services_pids[i]}"; done
  services_pids=()
}
trap stop_services EXIT

# A loopback port nobody listens on.
free_port() {
  local port
  for _ in $(seq 50); do
    port=$((20000 + RANDOM % 20000))
    port_answers "$port" || { echo "$port"; return 0; }
  done
  services_fail "no free loopback port"
}
port_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# A private X display of SIZE (WIDTHxHEIGHT) on the first free number,
# listening on no TCP port; exports DISPLAY once it accepts clients.
start_display() { # size
  local numberfile
  numberfile=$(mktemp)
  # Xvfb writes the number once it accepts connections.
  start_background /dev/null Xvfb -displayfd 5 -nolisten tcp -screen 0 "${1}x24" 5>"$numberfile"
  wait_until 30 test -s "$numberfile" || services_fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$numberfile")"
  rm -f "$numberfile"
}

# openbox on $DISPLAY: windows get their title bars, and Wine gives its
# dialogs the keyboard only under a window manager. Up once it has set the
# root window's _NET_SUPPORTING_WM_CHECK.
start_window_manager() {
  start_background /dev/null openbox
  wait_until 30 window_manager_up || services_fail "openbox did not take the display $DISPLAY"
}
window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The demo server of LINUX_BUILD_DIR on 127.0.0.1:PORT with its output in LOG;
# up once the port answers and it has named its page count. Leaves its process
# id in $server_pid and the number of list pages it serves in $server_pages.
start_demo_server() { # linux build folder, port, log, server options...
  local build=$1 port=$2 log=$3
  shift 3
  : >"$log"
  start_background "$log" "$build/bin/ssq-demo-server" --port "$port" "$@"
  server_pid=$last_pid
  wait_until 30 demo_server_up "$port" "$log" ||
    services_fail "the demo server does not answer on 127.0.0.1:$port: $(cat "$log")"
  wait_until 10 grep -q ' draws in [0-9]* pages' "$log" || services_fail "the demo server names no page count"
  server_pages=$(sed -n 's/.* draws in \([0-9]*\) pages.*/\1/p' "$log")
}
demo_server_up() { # port, log
  ! process_ended "$server_pid" || services_fail "the demo server did not start: $(cat "$2")"
  port_answers "$1"
}
stop_demo_server() {
  [ -z "${server_pid:-}" ] || stop_background "$server_pid"
  server_pid=
}

# Prints the id of the first visible window whose name matches the extended
# regular expression, once there is one; nothing after SECONDS (default 120).
window() { # name, seconds
  LC_ALL=C.UTF-8 timeout "${2:-120}" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
}
windows() { LC_ALL=C.UTF-8 xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }

# Waits until the screen has stopped changing: the same pixels three times in
# a row, 0.2 s apart, for up to SECONDS (default 20); false when it never did.
screen_digest() { import -window root rgb:- 2>/dev/null | md5sum; }
wait_screen_still() { # seconds
  local deadline=$((SECONDS + ${1:-20})) last= same=0 now
  while [ $same -lt 2 ]; do
    [ $SECONDS -lt $deadline ] || return 1
    now=$(screen_digest)
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    last=$now
    sleep 0.2
  done
}
# Keeps a picture of the whole screen once it is still (or after SECONDS).
settled_screenshot() { # file, seconds
  wait_screen_still "${2:-20}" || true
  import -window root "$1"
}
# Waits until the screen differs from DIGEST (from screen_digest), for up to
# SECONDS (default 10).
wait_screen_change() { # digest, seconds
  local digest=$1
  wait_until "${2:-10}" screen_differs "$digest"
}
screen_differs() { [ "$(screen_digest)" != "$1" ]; }

# Wine: $wine runs a Windows program as the players' Windows has it (zh_CN,
# code page 936, the user $wine_user: scripts/wine.sh); $wineserver, the quiet
# settings, and the prefix WINEPREFIX made ready by scripts/wine-prefix.sh (the
# one place that sets it up).
source scripts/wine.sh
wine=$PWD/scripts/wine.sh
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
use_wine_prefix() { # folder
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  bash scripts/wine-prefix.sh "$WINEPREFIX"
}
# Ends the Wine session of WINEPREFIX and waits until it is gone. A session
# started without a display cannot show windows later (the toolkit's notes):
# end it before a display is set.
stop_wine() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
}
# True once the Wine session of WINEPREFIX runs its desktop process.
wine_desktop_up() {
  local p
  for p in $(pgrep -f 'explorer\.exe /desktop'); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 0
  done
  return 1
}
# A Windows path for a Linux one.
winpath() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
# The Linux folder of the Wine user's profile (C:\users\张 三).
wine_profile() { echo "$WINEPREFIX/drive_c/users/$wine_user"; }
