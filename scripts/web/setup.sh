#!/usr/bin/env bash
# What the web build needs beyond the desktop's (scripts/setup.sh): Emscripten, Ninja, the source
# packages' tools and a deb-src entry beside the Debian entry, Chromium for the test, fonttools for
# the font subset. Installs nothing that is already there.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
SOURCES=/etc/apt/sources.list.d/debian-src.sources
if ! grep -rqs "^Types: deb-src" /etc/apt/sources.list.d/ && ! grep -qs "^deb-src" /etc/apt/sources.list; then
    echo "web setup: adding $SOURCES (Debian's source packages, same archive and keyring)"
    $SUDO tee "$SOURCES" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    $SUDO apt-get update -qq
fi

missing=()
for p in emscripten ninja-build dpkg-dev chromium python3-fonttools tcl; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "web setup: installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
