#!/usr/bin/env bash
# Builds the tool and opens it on a simulated thermostat listening on 127.0.0.2:2000.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tepidora tepidora-sim tepidora-sample-program

# A working folder whose settings file points at the simulator (and never at a real network).
mkdir -p run
if [ ! -f run/tepidora.ini ]; then
  printf '[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n[LISTSENS]\r\nNAME0=Simulatore\r\nIPADDR0=127.0.0.2\r\n' > run/tepidora.ini
fi
# A sample weekly program to load with "Importa" and look at with "Grafico".
[ -f run/esempio.wk ] || QT_QPA_PLATFORM=offscreen build/tools/tepidora-sample-program --program run/esempio.wk

build/sim/tepidora-sim --address 127.0.0.2 &
sim=$!
trap 'kill "$sim" 2>/dev/null || true' EXIT
sleep 0.5

cd run
../build/app/tepidora
