#!/usr/bin/env bash
# Pictures of the real window at start, after a full download and a random
# run, and of the 号码分析 window, taken by ssq_window_screens (its own demo
# server on a free loopback port) on a private Xvfb display with a window
# manager, so each window has its title bar.
#   scripts/screens.sh [OUT_DIR] [WIDTHxHEIGHT]   (default build/demo/screens, 1024x640)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/services.sh

out=${1:-build/demo/screens}
size=${2:-1024x640}
cmake --build --preset demo --target ssq_window_screens >/dev/null
start_display "$size"
start_window_manager
# xcb, not offscreen: the pictures are what an X server shows.
QT_QPA_PLATFORM=xcb build/demo/bin/ssq_window_screens "$out"
