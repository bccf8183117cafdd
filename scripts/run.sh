#!/usr/bin/env bash
# Builds the tool and opens it on a simulated thermostat listening on 127.0.0.2:2000, with the
# simulated web service on 127.0.0.2:8080.
set -euo pipefail
cd "$(dirname "$0")/.."

# The window needs a display: say so now rather than after minutes of building.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'TEXT'
run.sh: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).
Run it in a desktop session, or on a headless machine under a virtual display:
  TEPIDORA_WITH_XVFB=1 scripts/deps.sh    # installs xvfb
  xvfb-run -a scripts/run.sh
TEXT
  exit 1
fi

scripts/deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tepidora tepidora-cli tepidora-sim tepidora-sample-program

# A working folder whose settings file points at the simulator (and never at a real network).
mkdir -p run
if [ ! -f run/tepidora.ini ]; then
  printf '[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n[LISTSENS]\r\nNAME0=Simulatore\r\nIPADDR0=127.0.0.2\r\n' > run/tepidora.ini
fi
# A sample weekly program to load with "Importa" and look at with "Grafico".
[ -f run/esempio.wk ] || QT_QPA_PLATFORM=offscreen build/tools/tepidora-sample-program --program run/esempio.wk
# The web service's address, added to a folder made before the tool had one.
if ! grep -qi '^\[WEB\]' run/tepidora.ini; then
  printf '\r\n[WEB]\r\nURL=http://127.0.0.2:8080/\r\n' >> run/tepidora.ini
fi

# The simulator says where it listens, or why it cannot; the window opens only once it listens.
simlog=$(mktemp)
build/sim/tepidora-sim --address 127.0.0.2 --connection-report --web 8080 >"$simlog" 2>&1 &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; rm -f "$simlog"' EXIT
for _ in $(seq 50); do
  grep -q 'listening on' "$simlog" && break
  kill -0 "$sim" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q 'listening on' "$simlog"; then
  cat "$simlog" >&2
  echo "run.sh: the simulated thermostat did not start, so the tool is not opened." >&2
  exit 1
fi
# The simulator's lines follow in the terminal: where it listens, then each web request it gets.
tail -n +1 -f "$simlog" &
follower=$!
trap 'kill "$sim" "$follower" 2>/dev/null || true; rm -f "$simlog"' EXIT

cd run
../build/app/tepidora
