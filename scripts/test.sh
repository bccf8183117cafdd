#!/usr/bin/env bash
# Builds and runs every test. One tree, built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs the whole suite (unit and end-to-end) and the fuzz targets for a
# bounded time; a plain tree builds only what the sanitizers cannot test (the installed programs,
# and the memory bounds of the program as users run it), at the lowest priority while the suite
# runs. Each stage prints its time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja} # for new trees; a tree keeps the one it has
fuzz_seconds=${TEPIDORA_FUZZ_SECONDS:-10}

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

# stage NAME COMMAND...: runs the command under a heading, prints how long it took and returns
# its status.
stage() {
  local name=$1 start=$SECONDS status=0
  shift
  echo "== $name"
  "$@" || status=$?
  echo "== $name: $((SECONDS - start)) s"
  return $status
}

# build_tree DIR TARGETS CMAKE-OPTIONS...: configures the tree and builds the targets in it.
build_tree() {
  local dir=$1 target=$2
  shift 2
  cmake -S . -B "$dir" "$@" >/dev/null
  # shellcheck disable=SC2086 # TARGET may name several
  cmake --build "$dir" --target $target -j"$jobs"
}

build_plain_tree() {
  renice -n 19 -p $BASHPID >/dev/null # the lowest priority, for the build it starts too
  stage "plain tree (installed programs, memory bounds), at low priority" build_tree build "tests_install tests_plain" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
}

trap wait EXIT # a build left in the background ends before the script does

CC=clang CXX=clang++ stage "build: everything with ASan+UBSan, and the fuzz targets" build_tree build-asan all \
  -DCMAKE_BUILD_TYPE=Debug -DTEPIDORA_SANITIZE=ON -DTEPIDORA_FUZZ=ON -DTEPIDORA_FUZZ_SECONDS="$fuzz_seconds"

mkdir -p build
build_plain_tree >build/plain-tree.log 2>&1 &
plain_tree=$!

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0
# The suite mostly waits on the link's timers and the simulators: two executables a core.
stage "full suite (unit, e2e) under AddressSanitizer and UndefinedBehaviorSanitizer" \
  isolated ctest --test-dir build-asan -L 'unit|e2e' --output-on-failure -j$((jobs * 2))

# Two targets at a time, one a core, each for its full time.
stage "fuzz targets (libFuzzer, $fuzz_seconds s each)" \
  isolated ctest --test-dir build-asan -L fuzz --output-on-failure -j"$jobs"

if ! stage "plain tree: the build left after the suite" wait $plain_tree; then
  cat build/plain-tree.log
  exit 1
fi
grep '^==' build/plain-tree.log
stage "install test and memory bounds" isolated ctest --test-dir build -L 'install|plain' --output-on-failure -j"$jobs"
