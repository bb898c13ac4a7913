#!/usr/bin/env bash
# Installs every Debian package listed in scripts/packages.txt (with the argument
# `web`, also those in scripts/packages-web.txt, and node and npm unless both
# commands are there). Safe to run again: it only calls apt-get when something
# is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here/packages.txt")
[ "${1:-}" = "web" ] && lists+=("$here/packages-web.txt")
mapfile -t pkgs < <(cat "${lists[@]}" | grep -vE '^\s*(#|$)')
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${1:-}" = "web" ]; then
  # The browser tests run under node and install their one package with npm:
  # Debian's where either command is missing. A node installed otherwise (with
  # its own npm) is left as it is, so they are not on the list above.
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=900 update -q
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
