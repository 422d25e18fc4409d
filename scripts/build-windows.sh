#!/usr/bin/env bash
# Builds the Windows (x86_64) programs on Linux with MinGW-w64 and the
# prebuilt toolkit (static Qt and the libraries), packs the installer and the
# portable zip, and with --test runs the test programs under Wine.
#   scripts/build-windows.sh [--test] [BUILD_DIR] [-- CMAKE_ARGS...]
# BUILD_DIR defaults to build/windows. The toolkit archive is
# $SSQ_WINDOWS_TOOLKIT, else ../shared/windows/qt6-mingw-prefix.tar.xz beside
# the repository; it is unpacked once per archive content into
# ${XDG_CACHE_HOME:-~/.cache}/lanzhou-haolu/windows-toolkit/.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

run_tests=0
build_dir=build/windows
cmake_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --test) run_tests=1 ;;
    --) shift; cmake_args=("$@"); break ;;
    -*) echo "build-windows: unknown option $1" >&2; exit 2 ;;
    *) build_dir=$1 ;;
  esac
  shift
done

bash scripts/setup.sh --windows

archive=${SSQ_WINDOWS_TOOLKIT:-$repo/../shared/windows/qt6-mingw-prefix.tar.xz}
[ -f "$archive" ] || { echo "build-windows: no toolkit archive at $archive (set SSQ_WINDOWS_TOOLKIT)" >&2; exit 1; }
sum=$(sha256sum "$archive" | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/lanzhou-haolu/windows-toolkit
prefix=$cache/$sum/qt6-mingw-prefix
mkdir -p "$cache"
# Several builds may start at once: one unpacks, the others wait for it.
(
  flock 9
  if [ ! -f "$prefix/mingw-toolchain.cmake" ]; then
    echo "build-windows: unpacking $archive into $cache/$sum"
    rm -rf "$cache/$sum.part"
    mkdir -p "$cache/$sum.part"
    tar -xf "$archive" -C "$cache/$sum.part"
    rm -rf "$cache/$sum"
    mv "$cache/$sum.part" "$cache/$sum"
  fi
) 9>"$cache/.lock"
export SSQ_WINDOWS_PREFIX=$prefix

# The Wine prefix the build (its signing key is made by a Windows program) and
# the tests run in, with the Chinese fonts; made once per build folder.
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)
export WINEPREFIX=$build_dir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/.fonts-ready" ]; then
  bash scripts/wine-prefix.sh "$WINEPREFIX"
  touch "$WINEPREFIX/.fonts-ready"
fi
# The offscreen platform of the tests knows only the faces in the fonts folder,
# not Wine's replacements: the Song face the window's layout was drawn for (a
# Chinese Windows has SimSun) is there too, the one the Linux tests use.
ln -sf /usr/share/fonts/truetype/arphic/uming.ttc "$WINEPREFIX/drive_c/windows/Fonts/uming.ttc"

cmake --preset windows -B "$build_dir" -DSSQ_WERROR="${SSQ_WERROR:-OFF}" \
  -DSSQ_WINEPREFIX="$WINEPREFIX" "${cmake_args[@]}" >/dev/null
nice cmake --build "$build_dir" -j2
# The installer and the portable zip (build_dir/packages).
bash scripts/package-windows.sh "$build_dir"

if [ $run_tests = 1 ]; then
  # As scripts/test.sh on Linux: every Qt program on the offscreen platform.
  # Wine hands WINEQT_X on to Windows programs as QT_X; QtTest logs to stderr
  # only when told (no Windows console); the offscreen platform reads fonts
  # from one folder.
  export WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1 'WINEQT_QPA_FONTDIR=C:\windows\Fonts'
  wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
  # One Wine session for the whole run instead of one per test program. Wine
  # starts its own processes (services, the desktop) from the first program of
  # a session, and they keep that program's output open until the session
  # ends: ctest would count a test as running until then. A keeper (cmd.exe
  # reading a pipe, writing nowhere) starts them and holds the session; it
  # ends when its input closes.
  "$wineserver" -p30
  wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
  keeper=$build_dir/wine-session
  rm -f "$keeper"
  mkfifo "$keeper"
  "$wine" cmd.exe <"$keeper" >/dev/null 2>&1 &
  exec 8>"$keeper"
  rc=0
  ctest --test-dir "$build_dir" --no-tests=error -j2 --timeout 600 --output-on-failure || rc=$?
  exec 8>&-
  rm -f "$keeper"
  "$wineserver" -k || true
  exit $rc
fi
