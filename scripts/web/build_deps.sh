#!/usr/bin/env bash
# Builds the libraries the browser build links against, from Debian's own source packages, once:
# each goes into build-web/deps/<name>-<version>/ and is skipped while its stamp is there.
# Emscripten's ports download from elsewhere, so they are never used.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
DEPS="${1:-$ROOT/build-web/deps}"
JOBS="${JOBS:-4}"
SRC="$DEPS/src"
mkdir -p "$SRC"

# name  Debian source package  version (the cache key)
SDL2=sdl2-2.26.5
ZLIB=zlib-1.2.13
FREETYPE=freetype-2.12.1
SDL2_TTF=sdl2_ttf-2.20.1
SDL2_IMAGE=sdl2_image-2.6.3
SDL2_MIXER=sdl2_mixer-2.6.2
BOX2D=box2d-2.4.1
SQLITE=sqlite-3.40.1

PREFIXES=()
for d in $SDL2 $ZLIB $FREETYPE $SDL2_TTF $SDL2_IMAGE $SDL2_MIXER $BOX2D $SQLITE; do PREFIXES+=("$DEPS/$d"); done
PREFIX_LIST="$(IFS=';'; echo "${PREFIXES[*]}")"

log() { echo "web deps: $*"; }

# Unpacks a Debian source package into $SRC once and prints its directory.
source_of() {
    local package="$1" version="$2"
    local dir
    dir="$(ls -d "$SRC/$package-$version"* 2>/dev/null | head -1 || true)"
    if [ -z "$dir" ]; then
        (cd "$SRC" && apt-get source -qq "$package=$3" >"$SRC/$package.log" 2>&1) || {
            echo "web deps: apt-get source $package=$3 failed (is there a deb-src entry? see scripts/web/setup.sh); log: $SRC/$package.log" >&2
            exit 1
        }
        dir="$(ls -d "$SRC/$package-$version"* | head -1)"
    fi
    echo "$dir"
}

# Configures, builds and installs one CMake project into its own prefix.
cmake_dep() {
    local name="$1" source="$2"; shift 2
    local prefix="$DEPS/$name"
    [ -f "$prefix/.built" ] && return 0
    log "building $name"
    rm -rf "$DEPS/build/$name" "$prefix"
    emcmake cmake -S "$source" -B "$DEPS/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        "-DCMAKE_PREFIX_PATH=$PREFIX_LIST" "-DCMAKE_FIND_ROOT_PATH=$PREFIX_LIST" \
        "$@" >"$DEPS/$name.log" 2>&1 || { echo "web deps: configuring $name failed, see $DEPS/$name.log" >&2; exit 1; }
    cmake --build "$DEPS/build/$name" -j "$JOBS" >>"$DEPS/$name.log" 2>&1 &&
        cmake --install "$DEPS/build/$name" >>"$DEPS/$name.log" 2>&1 ||
        { echo "web deps: building $name failed, see $DEPS/$name.log" >&2; exit 1; }
    touch "$prefix/.built"
}

cmake_dep $SDL2 "$(source_of libsdl2 2.26.5 2.26.5+dfsg-1)" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
# zlib's CMake project wants a Windows resource file that Debian's source leaves out: its few C
# files are compiled directly.
if [ ! -f "$DEPS/$ZLIB/.built" ]; then
    log "building $ZLIB"
    source="$(source_of zlib 1.2.13 1:1.2.13.dfsg-1)"
    work="$DEPS/build/$ZLIB"
    rm -rf "$work" "$DEPS/$ZLIB"; mkdir -p "$work" "$DEPS/$ZLIB/include" "$DEPS/$ZLIB/lib"
    cp "$source/zconf.h.in" "$work/zconf.h"  # the plain configuration, as configure would leave it
    for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
        trees uncompr zutil; do
        emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$work" -c "$source/$c.c" -o "$work/$c.o" >>"$DEPS/$ZLIB.log" 2>&1 ||
            { echo "web deps: building $ZLIB failed, see $DEPS/$ZLIB.log" >&2; exit 1; }
    done
    emar rcs "$DEPS/$ZLIB/lib/libz.a" "$work"/*.o
    cp "$source/zlib.h" "$work/zconf.h" "$DEPS/$ZLIB/include/"
    touch "$DEPS/$ZLIB/.built"
fi
# FreeType reads compressed fonts with the zlib above (its own copy would clash with it at the link).
cmake_dep $FREETYPE "$(source_of freetype 2.12.1 2.12.1+dfsg-5+deb12u4)" \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$DEPS/$ZLIB/include" -DZLIB_LIBRARY="$DEPS/$ZLIB/lib/libz.a"
cmake_dep $SDL2_TTF "$(source_of libsdl2-ttf 2.20.1 2.20.1+dfsg-2)" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_dep $SDL2_IMAGE "$(source_of libsdl2-image 2.6.3 2.6.3+dfsg-1)" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_dep $SDL2_MIXER "$(source_of libsdl2-mixer 2.6.2 2.6.2+dfsg-2)" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
cmake_dep $BOX2D "$(source_of box2d 2.4.1 2.4.1-3)" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# SQLite's Debian source is the full tree: its one-file amalgamation is generated on this machine
# (with tclsh), then compiled for the browser. No threads there, and no extensions to load. One tab
# holds the file alone: in exclusive locking mode the write-ahead log keeps its index in memory
# instead of in a shared-memory file, which the browser's file system cannot map.
if [ ! -f "$DEPS/$SQLITE/.built" ]; then
    log "building $SQLITE"
    source="$(source_of sqlite3 3.40.1 3.40.1-2+deb12u2)"
    work="$DEPS/build/$SQLITE"
    rm -rf "$work" "$DEPS/$SQLITE"; mkdir -p "$work" "$DEPS/$SQLITE/include" "$DEPS/$SQLITE/lib"
    (cd "$work" && "$source/configure" >"$DEPS/$SQLITE.log" 2>&1 && make sqlite3.c >>"$DEPS/$SQLITE.log" 2>&1) ||
        { echo "web deps: generating sqlite3.c failed, see $DEPS/$SQLITE.log" >&2; exit 1; }
    emcc -O2 -c "$work/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
        -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 >>"$DEPS/$SQLITE.log" 2>&1
    emar rcs "$DEPS/$SQLITE/lib/libsqlite3.a" "$work/sqlite3.o"
    cp "$work/sqlite3.h" "$work/sqlite3ext.h" "$DEPS/$SQLITE/include/"
    touch "$DEPS/$SQLITE/.built"
fi
# The header-only libraries are Debian's installed headers, copied: the browser build cannot search
# the machine's /usr/include, whose C library headers are not its own.
JSON_VERSION="$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)"
TWEENY_VERSION="$(dpkg-query -W -f='${Version}' libtweeny-dev)"
HEADERS="$DEPS/headers-json-${JSON_VERSION%%-*}-tweeny-${TWEENY_VERSION%%-*}"
if [ ! -f "$HEADERS/.built" ]; then
    rm -rf "$DEPS"/headers-*; mkdir -p "$HEADERS/include"
    cp -r /usr/include/nlohmann /usr/include/tweeny "$HEADERS/include/"
    touch "$HEADERS/.built"
fi
log "all built in $DEPS"
