#!/usr/bin/env bash
# Builds the Windows toolkit that scripts/build-windows.sh builds with: static
# Qt 6 and the libraries the program uses (SQLite, libsodium, libzip, pugixml,
# libcurl with Schannel, GoogleTest, nlohmann-json, cpp-httplib, Boost
# headers), all for x86_64-w64-mingw32, from Debian 12's own source packages
# at the versions pinned below. About 25 minutes on 2 cores, most of it Qt.
#   scripts/build-windows-toolkit.sh [--force]
# The archive is kept under its checksum in
#   ${XDG_CACHE_HOME:-~/.cache}/lanzhou-haolu/windows-toolkit/built/SHA256/
# where build-windows.sh finds the one of the current recipe (this script and
# packaging/windows/toolkit/); a run for a recipe already built only names it
# (--force builds it again). The build happens in a fixed folder,
# /tmp/lanzhou-haolu-toolkit, so that no path of this machine's user goes into
# the archive: two runs of one recipe give the same bytes (fixed file times,
# order, owners and compression). It resumes after an interruption.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

force=0
case "${1:-}" in
  --force) force=1 ;;
  "") ;;
  *) echo "usage: build-windows-toolkit.sh [--force]" >&2; exit 2 ;;
esac

# Debian 12 source packages, unpacked with Debian's patches (qtbase: the
# upstream tarball only, whose Debian patches are Linux packaging changes).
sources=(
  qt6-base=6.4.2+dfsg-10
  sqlite3=3.40.1-2+deb12u2
  libsodium=1.0.18-1+deb12u1
  libzip=1.7.3-1
  pugixml=1.13-0.2
  curl=7.88.1-10+deb12u15
  cpp-httplib=0.11.4+ds-1+deb12u1
  googletest=1.12.1-0.2
)
# Debian 12 binary packages, unpacked, never installed: the MinGW zlib, the
# header-only parts (Boost 1.81, whose Regex is header-only; Debian 12's
# default Boost is 1.74), and Wine's Wintab headers for Qt's tablet support.
debs=(
  libz-mingw-w64-dev=1.2.13+dfsg-1
  nlohmann-json3-dev=3.11.2-2
  libboost1.81-dev=1.81.0-5+deb12u1
  libwine-dev=8.0~repack-4
)
# Every file of the archive carries this time (2024-01-01 UTC), and builds
# that stamp a date take it too.
export SOURCE_DATE_EPOCH=1704067200

source scripts/lib/windows-toolkit.sh
toolkit_files=packaging/windows/toolkit
recipe=$(toolkit_recipe)
built=$(toolkit_built_archive)
if [ $force = 0 ] && [ -n "$built" ]; then
  echo "build-windows-toolkit: built already: $built"
  exit 0
fi

bash scripts/setup.sh --windows-toolkit

work=/tmp/lanzhou-haolu-toolkit
mkdir -p "$work"
exec 9>"$work/.lock"
flock -n 9 || { echo "build-windows-toolkit: another build runs in $work; waiting"; flock 9; }
# A finished step leaves a stamp named for this recipe; another recipe starts afresh.
if [ "$(cat "$work/recipe" 2>/dev/null)" != "$recipe" ] || [ $force = 1 ]; then
  find "$work" -mindepth 1 -maxdepth 1 ! -name .lock -exec rm -rf {} +
  echo "$recipe" >"$work/recipe"
fi
prefix=$work/qt6-mingw-prefix
src=$work/src
mkdir -p "$work/stamps" "$work/logs" "$work/debs" "$src" "$prefix"
triple=x86_64-w64-mingw32
toolchain=$repo/$toolkit_files/mingw-toolchain.cmake
jobs=$(nproc)
quiet=(nice -n 19)
started=$(date +%s)

# A private apt configuration for Debian 12's sources and packages: the
# system's own lists and settings are left alone.
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/apt/parts"
  -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
  -o APT::Sandbox::User=root -qq)
apt_private() {
  mkdir -p "$work/apt/parts" "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
  cat >"$work/apt/parts/debian.sources" <<'EOF'
Types: deb deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get "${apt_opts[@]}" update
}

step_fetch() {
  apt_private
  local pinned
  (
    cd "$work/debs"
    for pinned in "${sources[@]}"; do
      apt-get "${apt_opts[@]}" source --download-only "$pinned" >/dev/null ||
        { echo "build-windows-toolkit: Debian no longer has the source $pinned; update the pinned version" >&2; exit 1; }
    done
    for pinned in "${debs[@]}"; do
      apt-get "${apt_opts[@]}" download "$pinned" ||
        { echo "build-windows-toolkit: Debian no longer has $pinned; update the pinned version" >&2; exit 1; }
    done
  )
  sha256sum "$work"/debs/* | sed "s|$work/debs/||" >"$work/logs/sources.sha256"
}

# The source package NAME (a pinned one) unpacked with its patches into src/NAME.
unpack_source() {
  rm -rf "${src:?}/$1"
  dpkg-source --no-check -x "$(ls "$work/debs/$1"_*.dsc)" "$src/$1" >/dev/null
}
# The binary package NAME unpacked into src/NAME.
unpack_deb() {
  rm -rf "${src:?}/$1"
  dpkg-deb -x "$(ls "$work/debs/$1"_*.deb)" "$src/$1"
}
cmake_part() { # name, source folder, CMake arguments
  local name=$1 dir=$2
  shift 2
  rm -rf "$work/build-$name"
  "${quiet[@]}" cmake -G Ninja -S "$dir" -B "$work/build-$name" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DMINGW_PREFIX="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_LIBDIR=lib "$@" >"$work/logs/$name-configure.log"
  "${quiet[@]}" cmake --build "$work/build-$name" --parallel "$jobs" >"$work/logs/$name-build.log"
  cmake --install "$work/build-$name" >"$work/logs/$name-install.log"
}

step_qtbase() {
  local qt=$src/qtbase
  rm -rf "$qt" "$src"/qtbase-everywhere-src-*
  tar -xf "$(ls "$work"/debs/qt6-base_*.orig.tar.xz)" -C "$src"
  mv "$src"/qtbase-everywhere-src-* "$qt"
  unpack_deb libwine-dev
  mkdir -p "$qt/src/3rdparty/wintab"
  cp "$src/libwine-dev/usr/include/wine/wine/windows/wintab.h" "$qt/src/3rdparty/wintab/wine_wintab.h"
  cp "$src/libwine-dev/usr/include/wine/wine/windows/pktdef.h" "$qt/src/3rdparty/wintab/pktdef.h"
  cp "$toolkit_files/wintab.h" "$qt/src/3rdparty/wintab/wintab.h"
  # Qt 6.4.2 with Direct2D off leaves the DirectWrite font database out of Gui,
  # but the Windows platform plugin and print engine still use it (undefined
  # references in every program): they use it only with Direct2D here too.
  # The GDI font engine (the default) and FreeType remain.
  sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
    "$qt/src/plugins/platforms/windows/qwindowsintegration.cpp"
  sed -i 's/^#if QT_CONFIG(directwrite)$/#if QT_CONFIG(directwrite) \&\& QT_CONFIG(direct2d)/' \
    "$qt/src/printsupport/platform/windows/qprintengine_win.cpp"
  rm -rf "$work/build-qtbase"
  "${quiet[@]}" cmake -G Ninja -S "$qt" -B "$work/build-qtbase" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DMINGW_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=OFF \
    -DFEATURE_optimize_size=ON -DFEATURE_static_runtime=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DQT_BUILD_MANUAL_TESTS=OFF -DQT_BUILD_TESTS_BY_DEFAULT=OFF -DQT_BUILD_EXAMPLES_BY_DEFAULT=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_icu=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_png=ON -DFEATURE_system_png=OFF \
    -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=OFF \
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF \
    -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_pcre2=ON -DFEATURE_system_pcre2=OFF \
    -DFEATURE_doubleconversion=ON -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_openssl=OFF -DFEATURE_schannel=ON \
    -DFEATURE_zstd=OFF -DFEATURE_brotli=OFF -DFEATURE_gssapi=OFF -DFEATURE_libproxy=OFF \
    -DFEATURE_direct2d=OFF -DFEATURE_direct2d1_1=OFF \
    -DFEATURE_concurrent=ON -DFEATURE_testlib=ON -DFEATURE_printsupport=ON \
    -DFEATURE_network=ON -DFEATURE_widgets=ON -DFEATURE_xml=ON >"$work/logs/qtbase-configure.log"
  "${quiet[@]}" cmake --build "$work/build-qtbase" --parallel "$jobs" >"$work/logs/qtbase-build.log"
  cmake --install "$work/build-qtbase" >"$work/logs/qtbase-install.log"
}

step_zlib() {
  # Only the static zlib, so that no program needs zlib1.dll.
  unpack_deb libz-mingw-w64-dev
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$src/libz-mingw-w64-dev/usr/$triple/include/"{zlib.h,zconf.h} "$prefix/include/"
  cp "$src/libz-mingw-w64-dev/usr/$triple/lib/libz.a" "$prefix/lib/"
}

step_sqlite() {
  unpack_source sqlite3
  local amalgamation=$src/sqlite3/bld
  mkdir -p "$amalgamation"
  # The amalgamation is generated with host tools (tclsh, lemon).
  (cd "$amalgamation" && "${quiet[@]}" ../configure --disable-tcl >configure.log &&
    "${quiet[@]}" make sqlite3.c sqlite3.h sqlite3ext.h >make.log)
  "${quiet[@]}" $triple-gcc-posix -Os -c "$amalgamation/sqlite3.c" -o "$work/sqlite3.o" -I"$amalgamation" \
    -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_FTS5 -DSQLITE_ENABLE_RTREE \
    -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_MATH_FUNCTIONS \
    -DSQLITE_ENABLE_DBSTAT_VTAB -DSQLITE_DEFAULT_WAL_SYNCHRONOUS=1
  rm -f "$prefix/lib/libsqlite3.a"
  $triple-ar rcsD "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$amalgamation/sqlite3.h" "$amalgamation/sqlite3ext.h" "$prefix/include/"
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=\${pcfiledir}/../..
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SQLite
Description: SQL database engine (static, Windows)
Version: $(cat "$src/sqlite3/VERSION")
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
}

step_sodium() {
  unpack_source libsodium
  # Debian's libsodium source carries no generated configure script.
  (cd "$src/libsodium" && "${quiet[@]}" autoreconf -fi >autoreconf.log 2>&1)
  local build=$work/build-sodium
  rm -rf "$build"
  mkdir -p "$build"
  (cd "$build" && "${quiet[@]}" "$src/libsodium/configure" --host=$triple --prefix="$prefix" \
    --disable-shared --enable-static --disable-dependency-tracking \
    CC=$triple-gcc-posix CFLAGS="-Os" >configure.log &&
    "${quiet[@]}" make -j"$jobs" >make.log && make install >install.log)
  rm -f "$prefix/lib/libsodium.la" # absolute paths, and nothing reads it
  mkdir -p "$prefix/lib/cmake/sodium"
  cp "$toolkit_files/sodiumConfig.cmake" "$prefix/lib/cmake/sodium/"
  sed -i 's/^Cflags: \(.*\)$/Cflags: \1 -DSODIUM_STATIC=1/' "$prefix/lib/pkgconfig/libsodium.pc"
}

step_pugixml() {
  unpack_source pugixml
  cmake_part pugixml "$src/pugixml" -DPUGIXML_BUILD_TESTS=OFF
}

step_libzip() {
  unpack_source libzip
  cmake_part libzip "$src/libzip" \
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DENABLE_GNUTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=ON \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  # libzip 1.7.3's package file leaves its zlib dependency commented out.
  sed -i -e 's|^#include(CMakeFindDependencyMacro)|include(CMakeFindDependencyMacro)|' \
    -e 's|^#find_dependency(ZLIB::ZLIB)|find_dependency(ZLIB)|' \
    "$prefix/lib/cmake/libzip/libzip-config.cmake"
}

step_curl() {
  unpack_source curl
  # TLS through Windows' own Schannel only; no curl.exe.
  cmake_part curl "$src/curl" \
    -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_USE_MBEDTLS=OFF \
    -DCURL_USE_BEARSSL=OFF -DCURL_USE_WOLFSSL=OFF -DCURL_USE_NSS=OFF \
    -DCURL_USE_GNUTLS=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBSSH=OFF \
    -DCURL_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DUSE_LIBIDN2=OFF \
    -DUSE_WIN32_IDN=ON -DENABLE_UNICODE=ON -DCURL_DISABLE_LDAP=ON -DCURL_DISABLE_LDAPS=ON \
    -DCURL_USE_LIBPSL=OFF -DENABLE_MANUAL=OFF -DBUILD_TESTING=OFF -DBUILD_CURL_EXE=OFF \
    -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none
}

step_gtest() {
  unpack_source googletest
  cmake_part gtest "$src/googletest" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

step_headers() {
  unpack_deb nlohmann-json3-dev
  unpack_deb libboost1.81-dev
  unpack_source cpp-httplib
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  rm -rf "$prefix/include/nlohmann" "$prefix/share/cmake/nlohmann_json" "$prefix/include/boost"
  cp -r "$src/nlohmann-json3-dev/usr/include/nlohmann" "$prefix/include/"
  cp -r "$src/nlohmann-json3-dev/usr/share/cmake/nlohmann_json" "$prefix/share/cmake/"
  cp -r "$src/libboost1.81-dev/usr/include/boost" "$prefix/include/"
  # The whole header-only httplib.h (Debian's installed one is its shared
  # library's header); plain HTTP, as the demo server and the tests use it.
  cp "$src/cpp-httplib/httplib.h" "$prefix/include/httplib.h"
}

step_pack() {
  local stage=$work/stage
  rm -rf "$stage" "$work/out"
  mkdir -p "$stage" "$work/out"
  cp -a "$prefix" "$stage/"
  local top=$stage/qt6-mingw-prefix
  find "$top" -name '*.a' -exec $triple-strip --strip-debug --enable-deterministic-archives {} +
  rm -rf "$top/share/doc" "$top/share/man" "$top/doc"
  # pkg-config files relative to their own folder, so the archive unpacks anywhere.
  find "$top" -name '*.pc' -exec sed -i "s|$prefix|\${pcfiledir}/../..|g" {} +
  cp "$toolchain" "$top/mingw-toolchain.cmake"
  printf '%s\n' "${sources[@]}" "${debs[@]}" >"$top/debian-packages.txt"
  # The same bytes for the same files: names sorted, one time, no owners, and
  # xz's multi-threaded blocks (their size, not the thread count, shapes the output).
  (cd "$stage" && tar --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" \
    --owner=0 --group=0 --numeric-owner --mode='u+rwX,go+rX,go-w' -cf - qt6-mingw-prefix) |
    "${quiet[@]}" xz -6 -T2 >"$work/out/qt6-mingw-prefix.tar.xz"
}

step=
trap '[ $? = 0 ] || echo "build-windows-toolkit: step $step failed; its logs are in $work/logs" >&2' EXIT
for step in fetch qtbase zlib sqlite sodium pugixml libzip curl gtest headers pack; do
  [ -f "$work/stamps/$step" ] && [ $step != pack ] && continue
  echo "== $step ($(date -u +%H:%M:%S))"
  t=$(date +%s)
  "step_$step"
  echo "$step $(($(date +%s) - t)) s" >>"$work/logs/times.txt"
  touch "$work/stamps/$step"
done

sum=$(sha256sum "$work/out/qt6-mingw-prefix.tar.xz" | cut -d' ' -f1)
keep=$toolkit_cache/built/$sum
mkdir -p "$keep"
cp "$work/out/qt6-mingw-prefix.tar.xz" "$keep/qt6-mingw-prefix.tar.xz.part"
mv "$keep/qt6-mingw-prefix.tar.xz.part" "$keep/qt6-mingw-prefix.tar.xz"
cp "$work/logs/sources.sha256" "$work/logs/times.txt" "$keep/"
echo "$sum" >"$toolkit_cache/built/recipe-$recipe"
echo "build-windows-toolkit: built in $((($(date +%s) - started) / 60)) min: $keep/qt6-mingw-prefix.tar.xz"
echo "sha256 $sum"
