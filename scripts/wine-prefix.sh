#!/usr/bin/env bash
# Makes the Wine prefix the Windows programs run in, as a Chinese Windows
# would hold them, with the Debian fonts at hand:
#   scripts/wine-prefix.sh WINEPREFIX
# The toolkit's wine-cjk-setup.sh creates the prefix and links WenQuanYi Micro
# Hei into C:\windows\Fonts; its FontSubstitutes reach only programs that ask
# GDI for a face by name. Qt picks faces from the families Windows lists, so
# the Chinese system faces (SimSun for "宋体", Microsoft YaHei, SimHei) are
# listed too, as Wine's replacements: without them Qt falls back to a thin
# Song face whose 9 pt strokes Wine draws light grey.
# The toolkit is $SSQ_WINDOWS_PREFIX, else the one build-windows.sh unpacked.
set -euo pipefail
export WINEPREFIX=${1:?usage: wine-prefix.sh WINEPREFIX}
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
cjk_setup=${SSQ_WINDOWS_PREFIX:-}/wine-cjk-setup.sh
[ -f "$cjk_setup" ] || cjk_setup=$(ls "${XDG_CACHE_HOME:-$HOME/.cache}"/lanzhou-haolu/windows-toolkit/*/qt6-mingw-prefix/wine-cjk-setup.sh 2>/dev/null | head -n1)
[ -f "$cjk_setup" ] || { echo "wine-prefix: no wine-cjk-setup.sh (run scripts/build-windows.sh first)" >&2; exit 1; }
bash "$cjk_setup" "$WINEPREFIX" >/dev/null 2>&1
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
for face in SimSun NSimSun "Microsoft YaHei" "Microsoft YaHei UI" SimHei; do
  "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ \
    /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
done
"$wineserver" -w
