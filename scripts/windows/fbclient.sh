#!/usr/bin/env bash
# Builds a 64-bit Windows fbclient.dll from Debian's own Firebird source with the MinGW cross
# compiler and prints its path. It serves the tests under Wine and is a fallback only: a clerk's
# own installed Firebird client comes first.
#
# The autotools route of that source cannot cross-build the client alone, so this compiles the
# source lists of the Windows projects that make up the client (common, remote, yvalve) plus
# libtommath, and links them with the export list of the Windows build.
#
# Output: ${XDG_CACHE_HOME:-$HOME/.cache}/korva/fbclient-3.0.11-mingw64/fbclient.dll, reused
# when present. Messages go to stderr; stdout carries the path only.
set -euo pipefail

version=3.0.11
cache="${XDG_CACHE_HOME:-$HOME/.cache}/korva"
out="$cache/fbclient-$version-mingw64"
dll="$out/fbclient.dll"

if [ -f "$dll" ]; then
  echo "$dll"
  exit 0
fi

say() { echo "fbclient: $*" >&2; }
die() { say "$*"; exit 1; }

host=x86_64-w64-mingw32
cxx="$host-g++-posix"
cc="$host-gcc-posix"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# dpkg-dev: apt-get source; firebird-dev: the generated interface header of the same version;
# firebird3.0-utils and -server-core: gpre and isql-fb with the embedded engine for the two
# preprocessed sources; libicu-dev: ICU's headers (the client loads ICU at run time).
install_packages() {
  local wanted=(dpkg-dev g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                gcc make ccache firebird-dev firebird3.0-utils firebird3.0-server-core libicu-dev)
  local missing=() p
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# apt-get source needs a deb-src entry; add one for bookworm main when none is there.
ensure_source_entry() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  say "adding a deb-src entry for bookworm main"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
    $SUDO tee /etc/apt/sources.list.d/korva-deb-src.sources >/dev/null
  $SUDO apt-get update -qq
}

install_packages
ensure_source_entry

# A fixed work folder, so that ccache finds its earlier results under the same paths.
work="$cache/fbclient-$version-mingw64-work"
rm -rf "$work"
mkdir -p "$work"
cd "$work"

say "fetching the sources"
apt-get source -qq firebird3.0 libtommath >apt-source.log 2>&1 || die "apt-get source failed: $(cat apt-source.log)"
fb=$(find . -maxdepth 1 -type d -name "firebird3.0-$version*" | head -n 1)
tommath=$(find . -maxdepth 1 -type d -name 'libtommath-*' | head -n 1)
[ -n "$fb" ] || die "apt-get source gave no firebird3.0-$version* folder: $(ls)"
[ -n "$tommath" ] || die "apt-get source gave no libtommath-* folder: $(ls)"
fb="$work/${fb#./}"
tommath="$work/${tommath#./}"

# The interface header is generated from the IDL; Debian's copy fits only the same IDL.
if ! cmp -s /usr/include/firebird/FirebirdInterface.idl "$fb/src/include/firebird/FirebirdInterface.idl"; then
  die "/usr/include/firebird/FirebirdInterface.idl (firebird-dev $(dpkg-query -W -f='${Version}' firebird-dev)) differs from the one in $fb"
fi
cp /usr/include/firebird/IdlFbInterfaces.h "$fb/src/include/firebird/IdlFbInterfaces.h"

# Debian's patch that lets the server signal its guard process calls POSIX kill() in code the
# client shares; it is for the Linux server only.
patch -R -s -p1 -d "$fb" <"$fb/debian/patches/out/fbserver-startup.patch"

gen="$fb/src/include/gen"

# autoconfig.h for GCC: the Windows one without MSVC's pragmas, with GCC's architecture macros,
# and without zlib (no wire compression).
sed -e '/^#pragma warning/d' \
    -e 's/defined(_M_IX86)/defined(__i386__)/' \
    -e 's/defined(_M_AMD64)/defined(__x86_64__)/' \
    -e 's/^#define HAVE_ZLIB_H/#undef HAVE_ZLIB_H/' \
    "$gen/autoconfig_msvc.h" >"$gen/autoconfig.h"

# parse.h: the token numbers of the SQL grammar, from btyacc built for this machine.
say "generating parse.h"
mkdir -p "$work/btyacc"
gcc -O1 -w -o "$work/btyacc/btyacc" "$fb"/extern/btyacc/*.c
(
  cd "$work/btyacc"
  # The grammar includes its %type lines from types.y.
  sed -n '/%type .*/p' "$fb/src/dsql/parse.y" >types.y
  sed 's/%type .*//' "$fb/src/dsql/parse.y" >y.y
  ./btyacc -l -d -S "$fb/src/dsql/btyacc_fb.ske" y.y >&2
  cp y_tab.h "$gen/parse.h"
)

# array.cpp and blob.cpp: gpre's output over their .epp, which names a database "yachts.lnk"
# that must exist while gpre reads its metadata.
say "preprocessing array.epp and blob.epp"
mkdir -p "$fb/gen/yvalve" "$work/gpre"
(
  cd "$work/gpre"
  export FIREBIRD_LOCK="$work/gpre/lock"
  mkdir -p "$FIREBIRD_LOCK"
  echo "CREATE DATABASE 'yachts.lnk';" >create.sql
  isql-fb -q -b -user SYSDBA -i create.sql >&2
  for name in array blob; do
    gpre -m -z -n "$fb/src/yvalve/$name.epp" "$fb/gen/yvalve/$name.cpp" >&2
  done
)

# MinGW's headers are lower case; the sources include some of them with capitals.
mkdir -p "$work/include/unicode"
for header in $(grep -rhoE '#[[:space:]]*include[[:space:]]*<[A-Za-z0-9_]*[A-Z][A-Za-z0-9_]*\.h>' "$fb/src" |
                sed -e 's/.*<//' -e 's/>//' | sort -u); do
  lower=$(echo "$header" | tr 'A-Z' 'a-z')
  if [ -f "/usr/$host/include/$lower" ]; then
    echo "#include <$lower>" >"$work/include/$header"
  fi
done
# ICU's headers alone, without the rest of this machine's /usr/include.
cp -r /usr/include/unicode/. "$work/include/unicode/"

vcx="$fb/builds/win32/msvc12"
sources() {
  grep -o 'ClCompile Include="[^"]*"' "$vcx/$1.vcxproj" | sed -e 's/ClCompile Include="//' -e 's/"$//' -e 's|\\|/|g' |
    sed "s|^\.\./\.\./\.\./|$fb/|"
}
mapfile -t cxx_sources < <(sources common; sources remote; sources yvalve)
mapfile -t c_sources < <(find "$tommath" -maxdepth 1 -name '*.c' | sort)

launcher=""
command -v ccache >/dev/null && launcher=ccache
export launcher cxx cc fb tommath work
export CXXFLAGS_FB="-O2 -w -std=gnu++03 -fno-delete-null-pointer-checks -mthreads
  -DWIN32 -DNDEBUG -D_LIB -DSUPERSERVER -DMINGW -DWIN32_LEAN_AND_MEAN -D_CRT_SECURE_NO_WARNINGS
  -I$work/include -I$fb/src/include -I$fb/src/include/gen -I$tommath"

compile_one() {
  local source=$1 object
  object="$work/obj/$(echo "${source#"$fb"/}" | tr '/' '_').o"
  case "$source" in
    *.c) $launcher "$cc" -O2 -w -I"$tommath" -c "$source" -o "$object" ;;
    */CRC32C.cpp) $launcher "$cxx" $CXXFLAGS_FB -msse4 -c "$source" -o "$object" ;;
    *) $launcher "$cxx" $CXXFLAGS_FB -c "$source" -o "$object" ;;
  esac || { echo "fbclient: cannot compile $source" >&2; return 255; }
}
export -f compile_one

say "compiling ${#cxx_sources[@]} C++ and ${#c_sources[@]} C files"
mkdir -p "$work/obj"
printf '%s\n' "${cxx_sources[@]}" "${c_sources[@]}" | nice -n 10 xargs -P 2 -I{} bash -c 'compile_one "$1"' _ {}

say "linking"
# -static: the DLL needs only Windows' own DLLs, not MinGW's runtime.
nice -n 10 "$cxx" -shared -static -mthreads -o "$work/fbclient.dll" "$vcx/../defs/firebird.def" "$work"/obj/*.o \
  -Wl,--enable-stdcall-fixup -Wl,-s -lws2_32 -lmpr -lole32 -ladvapi32 -luser32 -lsecur32
mkdir -p "$out"
mv "$work/fbclient.dll" "$dll"
rm -rf "$work"
say "built $dll"
echo "$dll"
