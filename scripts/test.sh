#!/usr/bin/env bash
# Builds and runs every test: the full suite, the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Runs a command in a private network namespace with only loopback up, so that a test that
# tried to reach anything but 127.0.0.0/8 fails at once instead of reaching a network.
isolated() {
  if unshare -n true 2>/dev/null; then
    unshare -n sh -c 'ip link set lo up && exec "$@"' isolated "$@"
  else
    echo "note: no private network namespace here; running on the host's loopback" >&2
    "$@"
  fi
}

echo "== build and full suite"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
isolated ctest --test-dir build --output-on-failure -j"$jobs"

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTEPIDORA_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
  isolated ctest --test-dir build-asan -L unit --output-on-failure -j"$jobs"

echo "== fuzz targets (libFuzzer, bounded time)"
fuzz_seconds=${TEPIDORA_FUZZ_SECONDS:-30}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DTEPIDORA_FUZZ=ON \
  -DTEPIDORA_FUZZ_SECONDS="$fuzz_seconds" >/dev/null
cmake --build build-fuzz -j"$jobs"
# One target at a time, each announced: the stage is silent for minutes otherwise.
for target in $(ctest --test-dir build-fuzz -N -L fuzz | sed -n 's/^ *Test *#[0-9]*: //p'); do
  echo "-- $target: libFuzzer for $fuzz_seconds s"
  isolated ctest --test-dir build-fuzz -R "^$target\$" --output-on-failure
done
