#!/usr/bin/env bash
# Builds and runs every test: the full suite, the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets for a bounded time. Each tree builds only what
# its stage runs (the target tests_<label>, see tests/CMakeLists.txt). The sanitizer and fuzz trees
# are built at the lowest priority while the full suite runs, which mostly waits on the link's
# timers, so they take the processor time the suite leaves over. Each stage prints its time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja} # for new trees; a tree keeps the one it has
fuzz_seconds=${TEPIDORA_FUZZ_SECONDS:-30}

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

# build_tree DIR TARGET CMAKE-OPTIONS...: configures the tree and builds the target in it.
build_tree() {
  local dir=$1 target=$2
  shift 2
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" --target "$target" -j"$jobs"
}

build_sanitizer_trees() {
  renice -n 19 -p $BASHPID >/dev/null # the lowest priority, for the builds it starts too
  stage "sanitizer tree (unit tests), at low priority" build_tree build-asan tests_unit \
    -DCMAKE_BUILD_TYPE=Debug -DTEPIDORA_SANITIZE=ON
  CC=clang CXX=clang++ stage "fuzz tree, at low priority" build_tree build-fuzz tests_fuzz \
    -DCMAKE_BUILD_TYPE=Debug -DTEPIDORA_FUZZ=ON -DTEPIDORA_FUZZ_SECONDS="$fuzz_seconds"
}

trap wait EXIT # a build left in the background ends before the script does

stage "build" build_tree build all -DCMAKE_BUILD_TYPE=RelWithDebInfo

build_sanitizer_trees >build/sanitizer-trees.log 2>&1 &
sanitizer_trees=$!
stage "full suite (unit, e2e, install)" isolated ctest --test-dir build --output-on-failure -j"$jobs"
if ! stage "sanitizer and fuzz trees: the build left after the suite" wait $sanitizer_trees; then
  cat build/sanitizer-trees.log
  exit 1
fi
grep '^==' build/sanitizer-trees.log

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
  stage "unit tests under AddressSanitizer and UndefinedBehaviorSanitizer" \
  isolated ctest --test-dir build-asan -L unit --output-on-failure -j"$jobs"

# Two targets at a time, one a core, each for its full time.
stage "fuzz targets (libFuzzer, $fuzz_seconds s each)" \
  isolated ctest --test-dir build-fuzz -L fuzz --output-on-failure -j"$jobs"
