#!/usr/bin/env bash
# Makes the Wine prefix the Windows programs run in, as a Chinese Windows
# would hold them, with Debian's fonts at hand; the one place that sets a
# prefix up (build-windows.sh, wine-e2e.sh and wine-screens.sh call it). Its
# programs run through scripts/wine.sh: zh_CN, code page 936, the user 张 三.
#   scripts/wine-prefix.sh WINEPREFIX
# A prefix made by this very script is left as it is; after a change here or
# in scripts/wine.sh it is set up again.
#  - C:\windows\Fonts holds WenQuanYi Micro Hei and AR PL UMing: the offscreen
#    Qt platform of the tests knows only the faces in that folder, and the
#    window's layout was drawn for a Song face (a Chinese Windows has SimSun),
#    the one the Linux tests use.
#  - FontSubstitutes map the Windows interface and Chinese face names to
#    WenQuanYi Micro Hei, for programs that ask GDI for a face by name.
#  - Qt picks faces from the families Windows lists, so the Chinese system
#    faces (SimSun for "宋体", Microsoft YaHei, SimHei) are listed too, as
#    Wine's replacements: without them Qt falls back to a thin Song face whose
#    9 pt strokes Wine draws light grey.
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEPREFIX=${1:?usage: wine-prefix.sh WINEPREFIX}
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
wine=$PWD/scripts/wine.sh
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# Without the locale Wine falls back to code page 1252 and garbles the user's name.
locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8' ||
  { echo "wine-prefix: no zh_CN.UTF-8 locale (scripts/setup.sh)" >&2; exit 1; }
made_by=$(cat scripts/wine-prefix.sh scripts/wine.sh | sha256sum | cut -c1-16)
[ "$(cat "$WINEPREFIX/.lanzhou-haolu-prefix" 2>/dev/null)" = "$made_by" ] && exit 0

sans=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
song=/usr/share/fonts/truetype/arphic/uming.ttc
for font in "$sans" "$song"; do
  [ -f "$font" ] || { echo "wine-prefix: no $font (scripts/setup.sh --windows)" >&2; exit 1; }
done
# A prefix this script made for other settings starts again from nothing:
# Wine keeps the first user's profile as the temporary folder's home.
[ ! -f "$WINEPREFIX/.lanzhou-haolu-prefix" ] || rm -rf "${WINEPREFIX:?}"
# A prefix made without a display cannot show windows on one later in the same
# session: the session ends before the script does.
# Wine's first start now and then fails on a busy machine: once more after
# its session has ended, and a failure says which step it was.
first_start() { "$wine" wineboot -i >"$WINEPREFIX.wineboot.log" 2>&1; }
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  first_start || { "$wineserver" -k 2>/dev/null || true; "$wineserver" -w; first_start; } || {
    tail -20 "$WINEPREFIX.wineboot.log" >&2
    echo "wine-prefix: wineboot -i failed twice in $WINEPREFIX" >&2
    exit 1
  }
  rm -f "$WINEPREFIX.wineboot.log"
fi
"$wineserver" -w
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
ln -sf "$sans" "$WINEPREFIX/drive_c/windows/Fonts/wqy-microhei.ttc"
ln -sf "$song" "$WINEPREFIX/drive_c/windows/Fonts/uming.ttc"

settings=$WINEPREFIX/lanzhou-haolu.reg
{
  echo 'REGEDIT4'
  echo
  echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]'
  for face in "MS Shell Dlg" "MS Shell Dlg 2" Tahoma "Microsoft YaHei" "Microsoft YaHei UI" \
    SimSun NSimSun SimHei "Segoe UI"; do
    echo "\"$face\"=\"WenQuanYi Micro Hei\""
  done
  echo
  echo '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]'
  for face in SimSun NSimSun "Microsoft YaHei" "Microsoft YaHei UI" SimHei; do
    echo "\"$face\"=\"WenQuanYi Micro Hei\""
  done
} >"$settings"
"$wine" regedit /S "$("$wine" winepath -w "$settings" 2>/dev/null | tr -d '\r')" >/dev/null 2>&1 ||
  { echo "wine-prefix: regedit could not set the fonts in $WINEPREFIX" >&2; exit 1; }
rm -f "$settings"
"$wineserver" -w
echo "$made_by" >"$WINEPREFIX/.lanzhou-haolu-prefix"
