#!/usr/bin/env bash
# Pictures of the Windows build's real windows under Wine, at 100 %, 125 % and 150 %
# scaling (Wine's screen at 96, 120 and 144 dpi): the main window after the full
# history download and the 号码分析 window, taken by ssq_window_screens.exe
# (its own demo server on a free loopback port) on a private Xvfb display with
# a window manager.
#   scripts/wine-screens.sh WIN_BUILD_DIR [OUT_DIR] [WIDTHxHEIGHT]
# OUT_DIR defaults to WIN_BUILD_DIR/screens, the screen to 1366x768; the
# pictures go to OUT_DIR/100/, OUT_DIR/125/ and OUT_DIR/150/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/services.sh
win=$(cd "${1:?usage: wine-screens.sh WIN_BUILD_DIR [OUT_DIR] [WIDTHxHEIGHT]}" && pwd)
out=${2:-$win/screens}
size=${3:-1366x768}
mkdir -p "$out"
out=$(cd "$out" && pwd)
tool=$win/bin/ssq_window_screens.exe
[ -f "$tool" ] || { echo "wine-screens: no $tool (scripts/build-windows.sh)" >&2; exit 1; }

export LC_ALL=C.UTF-8
# A prefix of its own, so that no earlier draw store or window place counts.
rm -rf "$out/wineprefix"
use_wine_prefix "$out/wineprefix"
# Each scale's programs start their own session on the display.
stop_wine
start_display "$size"
start_window_manager

rc=0
for scale in 100 125 150; do
  stop_wine
  # Once more after the session ends if Wine's start fails, as it now and then does under load.
  set_dpi() { "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $((96 * scale / 100)) /f >/dev/null 2>&1; }
  set_dpi || { stop_wine; set_dpi; } || { echo "wine-screens: could not set Wine's screen to $scale %" >&2; exit 1; }
  "$wineserver" -w
  rm -rf "${out:?}/$scale"
  mkdir -p "$out/$scale"
  # The program's own grabs of the screen (QScreen), as a user's screen shows them.
  timeout 300 "$wine" "$tool" "$(winpath "$out/$scale")" || rc=$?
  ls "$out/$scale"/*.png 2>/dev/null || true
done
stop_wine
[ $rc = 0 ] || echo "wine-screens: ssq_window_screens.exe ended with $rc" >&2
exit $rc
