#!/usr/bin/env bash
# Installs the built tree into a temporary prefix and checks what a user gets: exactly the files
# a desktop application needs, programs that run and give the project's version, a menu entry
# and metadata that the desktop's own validators accept, and the settings file where the
# README says it is.
#   tst_install.sh <build tree> <version>
set -euo pipefail
build=$1
version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
expect() { # <what> <actual> <expected>
  [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}

cmake --install "$build" --prefix "$prefix" >/dev/null

expect "installed files" "$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')" \
  "./bin/tepidora ./bin/tepidora-bridge ./bin/tepidora-cli ./bin/tepidora-sim ./lib/systemd/user/tepidora-bridge.service \
./share/applications/tepidora.desktop ./share/doc/tepidora/README.md \
./share/icons/hicolor/48x48/apps/tepidora.png ./share/icons/hicolor/scalable/apps/tepidora.svg \
./share/metainfo/io.github.tepidora.Tepidora.metainfo.xml "

# The programs answer without a display.
expect "tepidora --version" "$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tepidora" --version)" "tepidora $version"
expect "tepidora-cli --version" "$("$prefix/bin/tepidora-cli" --version)" "tepidora-cli $version"
expect "tepidora-bridge --version" "$("$prefix/bin/tepidora-bridge" --version)" "tepidora-bridge $version"
expect "tepidora-sim --version" "$("$prefix/bin/tepidora-sim" --version)" "tepidora-sim $version"

# The bridge's user unit starts the installed program with the options of its file.
unit=$prefix/lib/systemd/user/tepidora-bridge.service
grep -qx "ExecStart=$prefix/bin/tepidora-bridge \$TEPIDORA_BRIDGE_OPTIONS" "$unit" || fail "the user unit does not start tepidora-bridge"
grep -qx 'EnvironmentFile=-%h/.config/tepidora/bridge.conf' "$unit" || fail "the user unit does not read its options file"

desktop=$prefix/share/applications/tepidora.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the menu entry"
grep -qx 'Exec=tepidora' "$desktop" || fail "the menu entry does not start tepidora"
grep -qx 'Icon=tepidora' "$desktop" || fail "the menu entry does not show the tepidora icon"

metainfo=$prefix/share/metainfo/io.github.tepidora.Tepidora.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" || fail "appstreamcli: $(cat "$work/appstream.txt")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata does not name release $version"

# The PNG's header gives its width and height (bytes 16 to 23).
expect "size of the 48 px icon" "$(od -An -tx1 -j16 -N8 "$prefix/share/icons/hicolor/48x48/apps/tepidora.png" | tr -d ' \n')" \
  0000003000000030

# The settings file: the working folder's own when it holds one, otherwise in the user's
# configuration folder, which is made only when the settings are first saved.
mkdir "$work/started-from-menu" "$work/with-settings"
: >"$work/with-settings/tepidora.ini"
settingsPath() { (cd "$1" && XDG_CONFIG_HOME=$work/config "$prefix/bin/tepidora" --settings-path); }
expect "settings in the working folder" "$(settingsPath "$work/with-settings")" "$work/with-settings/tepidora.ini"
expect "settings without one" "$(settingsPath "$work/started-from-menu")" "$work/config/tepidora/tepidora.ini"
[ ! -e "$work/config" ] || fail "asking for the settings path created $work/config"

# tepidora-cli reads the file the window reads (listing its thermostats connects to none).
printf '[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n[LISTSENS]\r\nNAME0=Sala\r\nIPADDR0=127.0.0.2\r\n' \
  >"$work/with-settings/tepidora.ini"
listed() { (cd "$1" && XDG_CONFIG_HOME=$work/config "$prefix/bin/tepidora-cli" list); }
expect "tepidora-cli list in the working folder" "$(listed "$work/with-settings")" "* 127.0.0.2 Sala"
mkdir -p "$work/config/tepidora"
printf '[SENS]\r\nIP=127.0.0.3\r\nNETTYPE=1\r\n[LISTSENS]\r\nNAME0=Camera\r\nIPADDR0=127.0.0.3\r\n' \
  >"$work/config/tepidora/tepidora.ini"
expect "tepidora-cli list without one" "$(listed "$work/started-from-menu")" "* 127.0.0.3 Camera"

[ "$failures" -eq 0 ] || exit 1
echo "install tree checked"
