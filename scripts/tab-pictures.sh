#!/usr/bin/env bash
# Takes the README's pictures of the window's five tabs, docs/tab-*.png, from the running program
# against a simulated thermostat on loopback (127.0.0.200), offscreen (no display needed).
# TEPIDORA_PICTURE_POINTS sets the desktop's font size (the design's 8 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tepidora-tab-pictures
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/tools/tepidora-tab-pictures --folder docs --points "${TEPIDORA_PICTURE_POINTS:-8}"
echo "docs/tab-1-info.png ... docs/tab-5-sensori.png written"
