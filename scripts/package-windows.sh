#!/usr/bin/env bash
# Packs a finished Windows build into the installer and the portable zip, both
# named with the program's version:
#   <OUT_DIR>/lanzhou-haolu-<version>-setup.exe       (NSIS, for the current user)
#   <OUT_DIR>/lanzhou-haolu-<version>-windows-x64.zip  (unpack anywhere the user owns)
#   scripts/package-windows.sh BUILD_DIR [OUT_DIR]
# OUT_DIR defaults to BUILD_DIR/packages. Needs makensis (Debian: nsis) and
# the MinGW strip; scripts/build-windows.sh calls it after building.
#
# Why not CPack (Debian 12's CMake 3.25), whose NSIS and ZIP generators run on
# Linux too: its NSIS template fixes "RequestExecutionLevel admin", installs
# for all users when asked, is not a Unicode installer (the program's file
# name 澜舟号录.exe needs one on a Windows whose code page is not Chinese) and
# has no place for an uninstaller that keeps the draw store; making it do all
# that means replacing the whole template with one of our own, which is what
# packaging/windows/installer.nsi is, without CPack's placeholders. CPack's
# ZIP would mark the names UTF-8 as the zip below does, but it packs what the
# install rules place, and those lay out the Linux package (lib/, bin/,
# share/); the two Windows packages carry the same three stripped files, staged
# once here for both.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build_dir=${1:?usage: package-windows.sh BUILD_DIR [OUT_DIR]}
build_dir=$(cd "$build_dir" && pwd)
out_dir=${2:-$build_dir/packages}
mkdir -p "$out_dir"
out_dir=$(cd "$out_dir" && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
package=$(sed -n 's/^set(SSQ_PACKAGE_NAME "\(.*\)")$/\1/p' CMakeLists.txt)
[ -n "$version" ] && [ -n "$package" ] || { echo "package-windows: no version in $build_dir" >&2; exit 1; }
program=澜舟号录.exe
for file in "$program" ssq-numbers.exe; do
  [ -f "$build_dir/bin/$file" ] || { echo "package-windows: no $build_dir/bin/$file (build first)" >&2; exit 1; }
done

# The files both packages carry, stripped of their symbol tables.
stage=$build_dir/packaging/stage
rm -rf "$stage"
mkdir -p "$stage"
for file in "$program" ssq-numbers.exe; do
  x86_64-w64-mingw32-strip -o "$stage/$file" "$build_dir/bin/$file"
done
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"

name=$package-$version
export LC_ALL=C.UTF-8 # the program's file name is UTF-8 on this side
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" \
  -DICON="$repo/packaging/windows/lanzhou-haolu.ico" -DOUTFILE="$out_dir/$name-setup.exe" \
  packaging/windows/installer.nsi

# The zip marks its names as UTF-8 (Python's zipfile sets the flag for every
# name outside ASCII), so Windows' own unpacker shows 澜舟号录.exe rightly.
rm -f "$out_dir/$name-windows-x64.zip"
python3 - "$stage" "$out_dir/$name-windows-x64.zip" "$name" <<'PY'
import os, sys, zipfile
stage, archive, top = sys.argv[1:]
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name in sorted(os.listdir(stage)):
        z.write(os.path.join(stage, name), f"{top}/{name}")
PY
ls -l "$out_dir/$name-setup.exe" "$out_dir/$name-windows-x64.zip"
