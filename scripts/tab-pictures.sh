#!/usr/bin/env bash
# Takes the README's pictures of the window's five tabs, docs/tab-*.png, from the running program
# against a simulated thermostat on loopback (127.0.0.200), offscreen (no display needed).
# TEPIDORA_PICTURE_POINTS sets the desktop's font size (the design's 8 by default);
# TEPIDORA_PICTURE_LANGUAGE=en takes them in English, as docs/tab-*-en.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tepidora-tab-pictures
mkdir -p docs
QT_QPA_PLATFORM=offscreen language=${TEPIDORA_PICTURE_LANGUAGE:-it}
build/tools/tepidora-tab-pictures --folder docs --points "${TEPIDORA_PICTURE_POINTS:-8}" --language "$language"
echo "docs/tab-*.png written ($language)"
