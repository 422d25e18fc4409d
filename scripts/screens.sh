#!/usr/bin/env bash
# Pictures of the real window after a full download and a random run, and of
# the 号码分析 window, taken on a private Xvfb display against a demo server on
# a free loopback port.
#   scripts/screens.sh [OUT_DIR] [WIDTHxHEIGHT]   (default build/demo/screens, 1024x640)
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/demo/screens}
size=${2:-1024x640}
cmake --build --preset demo --target ssq_window_screens >/dev/null
# xcb, not offscreen: the pictures are what an X server shows.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-nolisten tcp -screen 0 ${size}x24" \
  build/demo/bin/ssq_window_screens "$out"
