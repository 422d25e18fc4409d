#!/usr/bin/env bash
# Builds the Windows (x86_64) programs on Linux with MinGW-w64 and the
# Windows toolkit (static Qt and the libraries), packs the installer and the
# portable zip, and with --test runs the test programs under Wine.
#   scripts/build-windows.sh [--test] [BUILD_DIR] [-- CMAKE_ARGS...]
# BUILD_DIR defaults to build/windows. The toolkit archive is, first found:
# $SSQ_WINDOWS_TOOLKIT, ../shared/windows/qt6-mingw-prefix.tar.xz beside the
# repository, the one scripts/build-windows-toolkit.sh built for its current
# recipe. It is unpacked once per archive content into
# ${XDG_CACHE_HOME:-~/.cache}/lanzhou-haolu/windows-toolkit/.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
source scripts/lib/services.sh
source scripts/lib/windows-toolkit.sh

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

shared=$repo/../shared/windows/qt6-mingw-prefix.tar.xz
if [ -n "${SSQ_WINDOWS_TOOLKIT:-}" ]; then
  archive=$SSQ_WINDOWS_TOOLKIT
  [ -f "$archive" ] || services_fail "no toolkit archive at SSQ_WINDOWS_TOOLKIT=$archive"
elif [ -f "$shared" ]; then
  archive=$shared
else
  archive=$(toolkit_built_archive)
  if [ -z "$archive" ]; then
    cat >&2 <<EOF
build-windows: no Windows toolkit (static Qt 6 and the libraries for MinGW-w64).
Build it once from Debian's source packages, about 25 minutes on 2 cores:
    scripts/build-windows-toolkit.sh
or name an archive of it: SSQ_WINDOWS_TOOLKIT=/path/to/qt6-mingw-prefix.tar.xz
EOF
    exit 1
  fi
fi
echo "build-windows: toolkit $archive"
sum=$(sha256sum "$archive" | cut -c1-16)
cache=$toolkit_cache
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
# the tests run in, one per build folder.
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)
use_wine_prefix "$build_dir/wineprefix"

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
  # One Wine session for the whole run instead of one per test program. Wine
  # starts its own processes (services, the desktop) from the first program of
  # a session, and they keep that program's output open until the session
  # ends: ctest would count a test as running until then. A keeper (cmd.exe
  # reading a pipe, writing nowhere) starts them and holds the session; it
  # ends when its input closes.
  reading() { # file, command...
    local input=$1
    shift
    "$@" <"$input"
  }
  "$wineserver" -p30
  keeper=$build_dir/wine-session
  rm -f "$keeper"
  mkfifo "$keeper"
  start_background /dev/null reading "$keeper" "$wine" cmd.exe
  exec 8>"$keeper"
  # The desktop process too: on a loaded machine the first test could come
  # before the keeper and start it itself, holding that test open till the end.
  # Not every prefix starts it for a console keeper; the tests do not need it,
  # so after a while they go on without it.
  wait_until 30 wine_desktop_up ||
    echo "build-windows: no Wine desktop process yet; the tests start it if they need it"
  rc=0
  ctest --test-dir "$build_dir" --no-tests=error -j2 --timeout 600 --output-on-failure || rc=$?
  exec 8>&-
  rm -f "$keeper"
  stop_wine
  exit $rc
fi
