#!/usr/bin/env bash
# Runs a Windows program under Wine as the players' Windows has it: a Chinese
# system (zh_CN, code page 936 for narrow text) and the user 张 三, a name with
# a Chinese character and a space, whose profile (C:\users\张 三) holds the
# program's draw store, the tests' temporary folders and the installed
# program. Wine takes both from each process it starts: the language and code
# page from the Unix locale (zh_CN.UTF-8 must be generated: scripts/setup.sh),
# the user from $USER. Every run of a Windows program goes through here (the
# scripts' $wine, CMake's emulator for ctest and the build).
#   scripts/wine.sh PROGRAM [ARGUMENTS...]   in $WINEPREFIX, as wine64 does
#   source scripts/wine.sh                   sets wine_user and wine_locale only
wine_user='张 三'
wine_locale=zh_CN.UTF-8
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
  exec env LANG="$wine_locale" LC_ALL="$wine_locale" USER="$wine_user" "$wine64" "$@"
fi
