#!/usr/bin/env bash
# Builds the Debian package of the build (as `make package` does), checks its name, dependencies and that it
# installs under /usr, unpacks it into a throwaway root (dpkg -x) and builds and links a federate of each
# 1516 generation against it, with pkg-config and with CMake (find_package).
#   debianPackage.sh BUILD SOURCE
# QOR_FEDERATE_FLAGS holds the compiler flags the federates need besides -O0 (the sanitizers of a sanitized build).
set -euo pipefail
build=$(cd "$1" && pwd)
source_root=$(cd "$2" && pwd)
here=$source_root/tests/install
fail() {
  echo "package test: FAILED: $*" >&2
  exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/qor-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

start=$SECONDS
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  fail "cpack"
}
echo "package test: the package was built in $((SECONDS - start)) s"
debs=("$work"/package/qorrti_*.deb)
[ -f "${debs[0]}" ] || fail "no qorrti_*.deb in $(ls "$work/package")"
deb=${debs[0]}
[ "$(dpkg-deb -f "$deb" Package)" = qorrti ] || fail "the package is named $(dpkg-deb -f "$deb" Package)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "package test: Depends: $depends"
depended=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for needed in libc6 libstdc++6 libxml2 zlib1g openjdk-17-jre-headless; do
  grep -qxF "$needed" <<<"$depended" || fail "the package does not depend on $needed"
done
outside=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '^\./$' | grep -v '^\./usr/' || true)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"
# Debian's layout: programs on the PATH, data and documents under /usr/share, nothing in a folder of its own.
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
misplaced=$(grep -v -E '^\./(usr/?)?$|^\./usr/(bin|include|lib|share)(/|$)' <<<"$contents" || true)
[ -z "$misplaced" ] || fail "the package installs outside /usr/bin, /usr/include, /usr/lib, /usr/share: $misplaced"
! grep -q -E '^\./usr/bin/.+/' <<<"$contents" || fail "folders below /usr/bin: $(grep -E '^\./usr/bin/.+/' <<<"$contents")"
for file in ./usr/share/doc/qorrti/copyright ./usr/share/doc/qorrti/changelog.gz ./usr/share/doc/qorrti/rid-parameters.md \
  ./usr/bin/dorazad ./usr/share/qorrti/foms/HLAstandardMIM.xml; do
  grep -qxF "$file" <<<"$contents" || fail "the package has no $file"
done
# Each program with its manual page.
while read -r program; do
  grep -qxF "./usr/share/man/man1/${program#./usr/bin/}.1.gz" <<<"$contents" || fail "the package has no manual page of $program"
done < <(grep -E '^\./usr/bin/[^/]+$' <<<"$contents")
if [ -e "$build/bin/steward" ]; then
  for file in ./usr/bin/steward ./usr/share/qorrti/images/aboutBoxBackground.png; do
    grep -qxF "$file" <<<"$contents" || fail "the package has no $file"
  done
fi
description=$(dpkg-deb -f "$deb" Description)
! grep -q ';' <<<"$description" || fail "the description holds a ';': $description"

dpkg -x "$deb" "$work/root"
usr=$work/root/usr
# One version: the package's is the programs' and the libraries' sonames carry its major number.
version=$(dpkg-deb -f "$deb" Version)
said=$(env -u LD_LIBRARY_PATH "$usr/bin/dorazad" --version | sed -n 's/.*version: *//p')
[ "$said" = "$version" ] || fail "the package's version is $version, its dorazad says '$said'"
libraries=0
for library in "$usr"/lib/lib*.so."$version"; do
  [ -f "$library" ] || continue
  libraries=$((libraries + 1))
  name=$(basename "$library" ".$version")
  soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ "$soname" = "$name.${version%%.*}" ] || fail "$name.$version has the soname '$soname'"
  [ -L "$usr/lib/$soname" ] || fail "the package has no link $soname"
done
[ "$libraries" -gt 10 ] || fail "the package holds $libraries libraries of version $version"
if command -v lintian >/dev/null; then
  # Policy's errors fail; the warnings are shown.
  lintian --fail-on error --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || {
    cat "$work/lintian.log" >&2
    fail "lintian finds errors"
  }
  sed 's/^/package test: lintian: /' "$work/lintian.log"
fi
mkdir -p "$work/pc"
flags="-O0 ${QOR_FEDERATE_FLAGS:-}"
export PKG_CONFIG_PATH=$usr/lib/pkgconfig
for entry in "greet1516e qorrti-1516e" "greet13 qorrti-hla13"; do
  read -r program package <<<"$entry"
  # shellcheck disable=SC2046,SC2086 # pkg-config's and the flags' words are meant to split
  c++ -std=c++17 $flags "$here/federates/$program.cpp" -o "$work/pc/$program" $(pkg-config --cflags --libs "$package") \
    -Wl,-rpath,"$(pkg-config --variable=libdir "$package")" || fail "linking $program against the package ($package)"
done
cmake -S "$here/consumer" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$usr" -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="$flags" -DQOR_FEDERATE_SOURCES="$here/federates" >"$work/cmake.log" 2>&1 || {
  cat "$work/cmake.log" >&2
  fail "configuring the federates with find_package(QorRti) in the package's root"
}
cmake --build "$work/cmake" -j 2 --target greet1516 >"$work/cmake-build.log" 2>&1 || {
  cat "$work/cmake-build.log" >&2
  fail "linking a 1516-2000 federate against the package with CMake"
}
for program in "$work"/pc/* "$work/cmake/greet1516"; do
  needed=$(env -u LD_LIBRARY_PATH ldd "$program")
  ! grep -q 'not found' <<<"$needed" || fail "$program does not find a library: $(grep 'not found' <<<"$needed")"
  grep -q "liblrc.* => $usr/lib/" <<<"$needed" || fail "$program does not load the package's LRC: $needed"
done
echo "package test: federates built and linked against the unpacked package"
