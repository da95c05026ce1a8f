#!/usr/bin/env bash
# Builds the dependencies of the Windows target with the mingw-w64 i686
# toolchain, from Debian's own sources:
#   SQLite    - Debian's sqlite3 source package; its own build generates the
#               sqlite3.c amalgamation (needs tclsh), which is then compiled
#               with the cross compiler into a static library
#   pugixml   - Debian's pugixml source package, built with its CMake (static)
#   GoogleTest- the sources Debian's googletest package installs in
#               /usr/src/googletest (gtest and gmock, static)
# into <out>/prefix (default build/win-deps/prefix), laid out for
# find_package(SQLite3 / pugixml / GTest).
#
# The results are kept: a rerun whose inputs (this script, the toolchain
# file, the compiler and the source versions) are unchanged does nothing.
#   windows-deps.sh [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$here/build/win-deps}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
prefix="$out/prefix"
src="$out/src"
toolchain="$here/cmake/toolchains/i686-w64-mingw32.cmake"
jobs="$(nproc)"
cc=i686-w64-mingw32-gcc-posix
ar=i686-w64-mingw32-ar

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# --- deb-src entries, derived from the machine's own apt sources ---------
# Same archives, suites and components as the binary entries; written to a
# sources file of our own so the machine's files stay as they are.
debsrc_file=/etc/apt/sources.list.d/tembrix-deb-src.sources
derive_deb_src() {
  local tmp
  tmp="$(mktemp)"
  # deb822 files: every stanza whose Types has "deb", with Types: deb-src.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$f" = "$debsrc_file" ] && continue
    awk '
      function flush() {
        if (isdeb && uris != "" && suites != "") {
          print "Types: deb-src"; print "URIs: " uris; print "Suites: " suites
          if (comps != "") print "Components: " comps
          if (signed != "") print "Signed-By: " signed
          print ""
        }
        isdeb = 0; uris = ""; suites = ""; comps = ""; signed = ""; enabled = 1
      }
      BEGIN { flush() }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      {
        key = $1; sub(/:$/, "", key); val = $0; sub(/^[^:]*:[ \t]*/, "", val)
        k = tolower(key)
        if (k == "types") { n = split(val, t, /[ \t]+/); for (i = 1; i <= n; i++) if (t[i] == "deb") isdeb = 1 }
        else if (k == "uris") uris = val
        else if (k == "suites") suites = val
        else if (k == "components") comps = val
        else if (k == "signed-by") signed = val
        else if (k == "enabled" && tolower(val) == "no") isdeb = 0
      }
      END { flush() }' "$f" >>"$tmp"
  done
  # One-line format: "deb [options] uri suite components..."
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '
      $1 == "deb" {
        i = 2; opts = ""
        if ($2 ~ /^\[/) { while (i <= NF) { opts = opts " " $i; if ($i ~ /\]$/) { i++; break } i++ } }
        if (i + 1 > NF) next
        uri = $i; suite = $(i + 1); comps = ""
        for (j = i + 2; j <= NF; j++) comps = comps (comps == "" ? "" : " ") $j
        print "Types: deb-src"; print "URIs: " uri; print "Suites: " suite
        if (comps != "") print "Components: " comps
        if (match(opts, /signed-by=[^] ]+/)) print "Signed-By: " substr(opts, RSTART + 10, RLENGTH - 10)
        print ""
      }' "$f" >>"$tmp"
  done
  if [ ! -s "$tmp" ]; then
    rm -f "$tmp"
    echo "windows-deps: no Debian binary sources found in /etc/apt to derive deb-src entries from" >&2
    exit 1
  fi
  if ! cmp -s "$tmp" "$debsrc_file" 2>/dev/null; then
    $SUDO install -m 0644 "$tmp" "$debsrc_file"
    # Refresh only this file's lists; the machine's other lists stay.
    $SUDO apt-get update -q -o Dir::Etc::sourcelist="$debsrc_file" -o Dir::Etc::sourceparts=- \
      -o APT::Get::List-Cleanup=0
  fi
  rm -f "$tmp"
}

have_source_lists() {
  apt-cache showsrc sqlite3 2>/dev/null | grep -q '^Package: sqlite3' &&
    apt-cache showsrc pugixml 2>/dev/null | grep -q '^Package: pugixml'
}

# Unpacks a Debian source package into $src/<name>-<version> (once).
fetch_source() {
  local pkg="$1" version dir
  version="$(apt-cache showsrc "$pkg" | awk '/^Version:/ { print $2; exit }')"
  dir="$src/$pkg-$version"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$src/$pkg-dl"
    mkdir -p "$src/$pkg-dl"
    (cd "$src/$pkg-dl" && apt-get source -q "$pkg=$version" >/dev/null)
    local tree
    tree="$(find "$src/$pkg-dl" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
    mv "$tree" "$dir"
    rm -rf "$src/$pkg-dl"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

mkdir -p "$src"
if ! have_source_lists; then derive_deb_src; fi
sqlite_version="$(apt-cache showsrc sqlite3 | awk '/^Version:/ { print $2; exit }')"
pugixml_version="$(apt-cache showsrc pugixml | awk '/^Version:/ { print $2; exit }')"
gtest_version="$(dpkg-query -W -f='${Version}' googletest)"

key="$( { cat "$0" "$toolchain"; $cc --version | head -n 1;
          echo "sqlite3 $sqlite_version pugixml $pugixml_version googletest $gtest_version"; } |
        sha256sum | cut -d' ' -f1)"
stamp="$prefix/.tbx-deps-key"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then
  echo "windows-deps: up to date in $prefix"
  exit 0
fi
rm -rf "$prefix" "$out/build"
mkdir -p "$prefix/include" "$prefix/lib" "$out/build"

sqlite_src="$(fetch_source sqlite3)"
pugixml_src="$(fetch_source pugixml)"

build_sqlite() {
  # The amalgamation is generated by a native configure + make of the
  # source tree (lemon, mkkeywordhash and the tcl scripts run on the host).
  local b="$out/build/sqlite"
  mkdir -p "$b"
  (cd "$b" && "$sqlite_src/configure" --disable-tcl --disable-readline >/dev/null &&
     make -j"$jobs" sqlite3.c >/dev/null)
  # Compiled for the target with the options the component relies on.
  $cc -O2 -DNDEBUG -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_COLUMN_METADATA \
      -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  rm -f "$prefix/lib/libsqlite3.a"
  $ar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$sqlite_src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$b/sqlite3.h" "$prefix/include/"
}

build_cmake_project() {
  local name="$1" source="$2"; shift 2
  local b="$out/build/$name"
  cmake -S "$source" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTBX_WIN_DEPS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$b" --parallel "$jobs" >/dev/null
  cmake --install "$b" >/dev/null
}

# The three are independent: build them side by side.
build_sqlite & sqlite_pid=$!
build_cmake_project pugixml "$pugixml_src" -DPUGIXML_BUILD_TESTS=OFF & pugixml_pid=$!
build_cmake_project googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON & gtest_pid=$!
status=0
wait "$sqlite_pid" || { echo "windows-deps: SQLite failed" >&2; status=1; }
wait "$pugixml_pid" || { echo "windows-deps: pugixml failed" >&2; status=1; }
wait "$gtest_pid" || { echo "windows-deps: GoogleTest failed" >&2; status=1; }
[ "$status" = 0 ] || exit 1
echo "$key" >"$stamp"
echo "windows-deps: built in $prefix"
