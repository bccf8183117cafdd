#!/usr/bin/env bash
# Builds the Debian package in build-package/ (a release build without the tests) and lists its
# contents and dependencies. Install it with: sudo apt install ./build-package/tepidora_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
TEPIDORA_WITH_PACKAGING=1 scripts/deps.sh

cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DTEPIDORA_TESTS=OFF >/dev/null
cmake --build build-package -j"$(nproc)"
rm -f build-package/tepidora_*.deb # one of an older version would be listed too
(cd build-package && cpack -G DEB >/dev/null)

deb=$(ls build-package/tepidora_*.deb)
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
echo "Package: $deb ($(du -k "$deb" | cut -f1) KiB)"
