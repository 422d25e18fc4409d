#!/usr/bin/env bash
# The pictures of the user guide (docs/使用说明.md), taken from the real
# programs and kept in docs/screenshots/: the Linux build's windows
# (scripts/screens.sh on a 1366x768 screen) in guide/, and under Wine the
# Windows build's windows (scripts/wine-screens.sh) and two pages of its
# installer in windows/. Each picture is cut to the windows it shows.
#   scripts/guide-pictures.sh WIN_BUILD_DIR    (after scripts/build-windows.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/services.sh
win=$(cd "${1:?usage: guide-pictures.sh WIN_BUILD_DIR}" && pwd)
setup=$(ls "$win"/packages/*-setup.exe 2>/dev/null | head -n1) ||
  services_fail "no installer in $win/packages (scripts/build-windows.sh)"
work=$PWD/build/guide-pictures
rm -rf "$work"
mkdir -p "$work" docs/screenshots/guide docs/screenshots/windows

# FROM cut to what differs from the black screen around the windows, as TO.
keep() { # from, to
  convert "$1" -bordercolor black -border 1 -trim +repage "$2"
  echo "kept $2 ($(identify -format '%wx%h' "$2"))"
}

echo "== Linux"
scripts/screens.sh "$work/linux" 1366x768
for picture in 3-random-run:main 9-menu:menu 4-number-analysis:trend 5-hot-cold:hot-cold \
  6-fairness:fairness 7-tickets:tickets 8-import:import; do
  keep "$work/linux/${picture%%:*}.png" "docs/screenshots/guide/${picture#*:}.png"
done

echo "== Windows, under Wine"
scripts/wine-screens.sh "$win" "$work/windows" 1366x768
for scale in 100 150; do
  keep "$work/windows/$scale/3-random-run.png" "docs/screenshots/windows/main-$scale.png"
  keep "$work/windows/$scale/4-number-analysis.png" "docs/screenshots/windows/number-analysis-$scale.png"
done
keep "$work/windows/100/7-tickets.png" docs/screenshots/windows/tickets-100.png

echo "== the Windows installer, under Wine"
# A Chinese system, as the installer's players have it: its dialogs take the
# system's Chinese face only then.
export LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8
use_wine_prefix "$work/installer-prefix"
stop_wine
start_display 1024x640
start_window_manager
start_background "$work/installer.log" "$wine" "$setup"
installer=$(window "澜舟号录分析工具.*安装")
[ -n "$installer" ] || services_fail "the installer shows no window"
page() { # name: the page now shown, kept as installer-NAME.png
  settled_screenshot "$work/installer-$1.png"
  keep "$work/installer-$1.png" "docs/screenshots/windows/installer-$1.png"
}
next() { # the page's default button, then wait for the next page
  local before
  before=$(screen_digest)
  xdotool windowactivate --sync "$installer" key Return
  wait_screen_change "$before" 60 || services_fail "the installer did not go on"
}
installed() { [ -n "$(find "$WINEPREFIX/drive_c/users" -path '*/Programs/lanzhou-haolu/uninstall.exe' 2>/dev/null)" ]; }
wait_screen_still 20 || true # the licence
next
page folder
next
# The files go in, then the last page comes by itself.
wait_until 120 installed || services_fail "the installer installed nothing"
page finished
stop_wine
echo "guide-pictures: docs/screenshots/guide and docs/screenshots/windows; look at each"
