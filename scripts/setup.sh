#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Safe to run again: it only installs what is missing.
#   scripts/setup.sh            the Linux build
#   scripts/setup.sh --windows  the Windows build from Linux as well: MinGW-w64
#                               compilers, Wine to run its programs and tests,
#                               NSIS and zip for its installer and archive
#   scripts/setup.sh --windows-toolkit
#                               --windows and the tools that build the Windows
#                               toolkit from Debian's sources
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libboost-regex-dev libboost-dev libcurl4-openssl-dev libpugixml-dev libzip-dev zip libsodium-dev
  libcpp-httplib-dev libsqlite3-dev sqlite3 nlohmann-json3-dev
  googletest libgtest-dev libbenchmark-dev faketime
  clang clang-format libclang-rt-dev
  xvfb xauth openbox x11-utils xdotool x11vnc imagemagick fonts-wqy-microhei fonts-arphic-uming
  qt6-translations-l10n
  locales
  lintian desktop-file-utils appstream
)
case "${1:-}" in
  --windows | --windows-toolkit)
    packages+=(
      g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
      wine wine64 fonts-wine
      nsis zip xz-utils
    )
    ;;&
  --windows-toolkit)
    packages+=(dpkg-dev debian-archive-keyring autoconf automake libtool make perl tcl python3)
    ;;
esac

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
else
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The Chinese locale: the Windows programs run under Wine as on a Chinese
# system (scripts/wine.sh), which Wine takes from zh_CN.UTF-8, and the guide's
# pictures of the installer need it too.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
  echo "setup: generating the zh_CN.UTF-8 locale"
  if grep -q '^# *zh_CN\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    $SUDO sed -i 's/^# *\(zh_CN\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^zh_CN\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'zh_CN.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen
fi
