#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(cmake make ninja-build g++ clang libclang-rt-14-dev lld qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core)
packages+=(fonts-liberation2) # the caption test runs with DejaVu Sans alone and with Liberation Sans
packages+=(iproute2 util-linux)
packages+=(qt6-tools-dev qt6-l10n-tools) # the translations: lupdate and lrelease
packages+=(libmosquitto-dev mosquitto) # tepidora-bridge speaks MQTT; its tests start a real broker
packages+=(desktop-file-utils appstream) # the install test validates the menu entry and the metadata
[ "${TEPIDORA_WITH_XVFB:-0}" = 1 ] && packages+=(xvfb xauth)
[ "${TEPIDORA_WITH_PACKAGING:-0}" = 1 ] && packages+=(dpkg-dev file)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages: ${missing[*]}. Install them as root (apt-get install ...) and run again." >&2
  exit 1
fi
