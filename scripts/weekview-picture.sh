#!/usr/bin/env bash
# Draws the README's picture of the week view, docs/weekview.png, from the sample weekly
# program, offscreen (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tepidora-sample-program
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/tools/tepidora-sample-program --picture docs/weekview.png
echo "docs/weekview.png written"
