#!/usr/bin/env bash
# Installs, only when missing, the Debian packages that the Windows build, its packages and its
# tests under Wine need. With --qt-source it also makes sure Debian's source packages can be
# fetched (a deb-src entry for the release), for building Qt from source.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  wine wine64 nsis zip xvfb xauth
  googletest firebird-dev
)
qt_source=false
if [ "${1:-}" = "--qt-source" ]; then
  qt_source=true
  packages+=(dpkg-dev)
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

need_update=false
[ ${#missing[@]} -gt 0 ] && need_update=true

# apt-get source needs a deb-src line; add one for the installed release's main component.
if $qt_source && ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "install-deps: adding a deb-src entry for $codename main"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$codename" | $SUDO tee /etc/apt/sources.list.d/korva-deb-src.sources >/dev/null
  need_update=true
fi

$need_update || exit 0
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
