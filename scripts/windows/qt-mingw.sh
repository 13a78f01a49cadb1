#!/usr/bin/env bash
# Prints the prefix of a Qt 6.4.2 for 64-bit Windows (MinGW). KORVA_QT_MINGW names a prebuilt
# one, either its prefix folder (used as it is) or a .tar.xz of it (unpacked once into the cache);
# without it, qtbase is built once from Debian's own source into the cache (about 30 minutes on
# 2 cores). Progress goes to stderr, the prefix alone to stdout.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/korva"
mkdir -p "$cache"

if [ -n "${KORVA_QT_MINGW:-}" ]; then
  if [ -d "$KORVA_QT_MINGW" ]; then
    cd "$KORVA_QT_MINGW" && pwd
    exit 0
  fi
  if [ ! -f "$KORVA_QT_MINGW" ]; then
    echo "qt-mingw: KORVA_QT_MINGW=$KORVA_QT_MINGW is neither a folder nor a file" >&2
    exit 1
  fi
  # One unpacked copy per archive content, so a new archive under the same name is unpacked again.
  sum=$(sha256sum "$KORVA_QT_MINGW" | cut -c1-16)
  dest="$cache/qt-mingw-$sum"
  if [ ! -f "$dest/.unpacked" ]; then
    echo "qt-mingw: unpacking $KORVA_QT_MINGW" >&2
    rm -rf "$dest" && mkdir -p "$dest"
    tar -xJf "$KORVA_QT_MINGW" -C "$dest"
    touch "$dest/.unpacked"
  fi
  # The archive holds one top folder (qt-mingw/); the prefix is the folder with lib/cmake/Qt6.
  prefix=$(dirname "$(dirname "$(dirname "$(find "$dest" -maxdepth 4 -path '*/lib/cmake/Qt6' -print -quit)")")")
  if [ ! -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "qt-mingw: no lib/cmake/Qt6 in $KORVA_QT_MINGW" >&2
    exit 1
  fi
  echo "$prefix"
  exit 0
fi

prefix="$cache/qt-6.4.2-mingw64"
if [ -f "$prefix/.built" ]; then
  echo "$prefix"
  exit 0
fi

bash "$root/scripts/windows/install-deps.sh" --qt-source >&2
src="$cache/qt-src"
mkdir -p "$src"
if [ ! -d "$src/qt6-base-6.4.2+dfsg" ]; then
  echo "qt-mingw: fetching Debian's qt6-base source" >&2
  (cd "$src" && apt-get source -qq qt6-base) >&2
fi
qtsrc="$src/qt6-base-6.4.2+dfsg"
if [ ! -x "$qtsrc/configure" ]; then
  echo "qt-mingw: Debian's qt6-base source is not Qt 6.4.2: no $qtsrc" >&2
  exit 1
fi

# Qt 6.4.2 does not link its Windows print engine and platform plugin with direct2d off unless
# these two guards also ask for direct2d (which Debian's source cannot build).
sed -i 's/^#if QT_CONFIG(directwrite)$/#if QT_CONFIG(directwrite) \&\& QT_CONFIG(direct2d)/' \
  "$qtsrc/src/printsupport/platform/windows/qprintengine_win.cpp"
sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
  "$qtsrc/src/plugins/platforms/windows/qwindowsintegration.cpp"

build="$src/build"
rm -rf "$build" "$prefix" && mkdir -p "$build"
cd "$build"
echo "qt-mingw: configuring qtbase in $build" >&2
# tabletevent is off because Debian's source leaves out src/3rdparty/wintab; the bundled
# freetype gives the offscreen platform its fonts.
"$qtsrc/configure" -prefix "$prefix" -release -shared -qt-host-path /usr \
  -nomake tests -nomake examples -no-opengl -no-dbus -no-icu -no-zstd -qt-freetype \
  -no-fontconfig -no-glib -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-harfbuzz \
  -qt-doubleconversion -no-feature-sql -no-feature-network -no-feature-xml \
  -no-feature-concurrent -no-feature-vulkan -no-feature-androiddeployqt -no-feature-tabletevent \
  -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DFEATURE_direct2d=OFF -DFEATURE_freetype=ON >&2
echo "qt-mingw: building qtbase (about 30 minutes on 2 cores)" >&2
nice -n 10 ninja -j"$(nproc)" >&2
ninja install >&2
# Qt's own Portuguese texts, as the Linux programs load them.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_pt_BR.qm /usr/share/qt6/translations/qt_pt_BR.qm "$prefix/translations/"
touch "$prefix/.built"
cd / && rm -rf "$build"
echo "$prefix"
