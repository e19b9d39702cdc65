#!/usr/bin/env bash
# Installs the build to a temporary prefix and moves the prefix elsewhere (an installed tree must not depend on
# where it lies), then, by default: checks what it holds and that nothing in it refers back to the build or source
# tree, builds the federate pair of each API generation against it from a folder outside the source tree, with
# CMake (find_package) and with pkg-config, builds every installed example source with pkg-config, and runs the
# pairs in a private network namespace: each without the dorazad, and one through the installed dorazad.
# With --examples: builds the installed examples with their own project (find_package) from a build folder
# outside the source tree, and runs the demo's federates from those binaries in a private network namespace: the
# IEEE 1516-2010 sender and receiver watched by the 1516-2000 and HLA 1.3 federates, then the time-managed pairs
# of the 1516-2000 and HLA 1.3 API through the installed dorazad.
# Exits 77 (with the reason) when no private network namespace can be made, once everything before the runs has
# passed.
#   installedFederates.sh [--examples] BUILD SOURCE
# QOR_FEDERATE_FLAGS holds the compiler flags the federates need besides -O0 (the sanitizers of a sanitized build).
set -euo pipefail

stage=build
case "${1:-}" in
  --run-pairs) stage=run ;;
  --examples) stage=examples ;;
esac
[ "$stage" = build ] || shift
build=$1 source_root=$2
fail() {
  echo "install test: FAILED: $*" >&2
  exit 1
}

# ---- Run stage (in the private network namespace): work folder $3 holds the prefix and the built federates ----
# run_pair LABEL PROGRAM MODEL GREETING: the receiver first, then the sender; each must have heard the other.
run_pair() {
  local label=$1 program=$2 model=$3 greeting=$4 receiver status=0
  # A 1516-2000 federate runs a Java virtual machine for its logical time, whose memory the leak checker of a
  # sanitized build cannot read (the test federates carry no hooks for it, as a user's would not).
  local ASAN_OPTIONS=${ASAN_OPTIONS:-}
  [ "$greeting" != "1516-2000" ] || export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  timeout --kill-after=5 40 "$program" receive "$model" "Install$label" >"$work/$label.receive" 2>&1 &
  receiver=$!
  timeout --kill-after=5 40 "$program" send "$model" "Install$label" >"$work/$label.send" 2>&1 || status=$?
  wait "$receiver" || status=$?
  if [ "$status" -ne 0 ] || ! grep -qx "receive heard: hello from $greeting" "$work/$label.receive" ||
    ! grep -qx "send heard: thanks from $greeting" "$work/$label.send"; then
    echo "install test: the pair $label did not exchange its greeting (exit status $status):" >&2
    sed "s/^/  $label receiver: /" "$work/$label.receive" >&2
    sed "s/^/  $label sender: /" "$work/$label.send" >&2
    return 1
  fi
  echo "install test: pair $label: $(grep heard "$work/$label.receive"); $(grep heard "$work/$label.send")"
}

if [ "$stage" = run ]; then
  work=$3
  prefix=$work/prefix
  ok=1
  export RTI_RID_FILE=$work/greetings.wix
  for pair in "cmake-1516e cmake/greet1516e greetings.xml 1516-2010" "cmake-1516 cmake/greet1516 greetings.xml 1516-2000" \
    "cmake-hla13 cmake/greet13 greetings.fed HLA_1.3" "cmake-hla13n cmake/greet13n greetings.fed HLA_1.3" \
    "pc-1516e pc/greet1516e greetings.xml 1516-2010" "pc-1516 pc/greet1516 greetings.xml 1516-2000" \
    "pc-hla13 pc/greet13 greetings.fed HLA_1.3" "pc-hla13n pc/greet13n greetings.fed HLA_1.3"; do
    read -r label program model greeting <<<"$pair"
    run_pair "$label" "$work/$program" "$work/$model" "${greeting//_/ }" || ok=0
  done

  # Through the installed dorazad, started from the prefix with a relative library path: the programs it starts
  # are still found in the installation.
  export RTI_RID_FILE=$work/greetings-dorazad.wix RTI_PID_PATH=$work/hubrelay.pid
  # shellcheck disable=SC2034 # named in the messages of dorazad-run.sh
  bench_name="install test"
  # shellcheck source=../../bench/dorazad-run.sh
  source "$source_root/bench/dorazad-run.sh"
  trap stop_dorazad EXIT
  cd "$prefix"
  if LD_LIBRARY_PATH=lib start_dorazad "$prefix/bin" "$RTI_RID_FILE"; then
    run_pair dorazad-1516e "$work/cmake/greet1516e" "$work/greetings.xml" "1516-2010" || ok=0
  else
    ok=0
  fi
  stop_dorazad
  [ "$ok" = 1 ] || exit 1
  exit 0
fi

# ---- Both other stages: the moved installation, $prefix in the work folder $work ----
build=$(cd "$build" && pwd)
source_root=$(cd "$source_root" && pwd)
here=$source_root/tests/install
netns=$source_root/appsrc/exampleFederates/run-in-private-netns.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/qor-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/staged" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "cmake --install $build"
}
mv "$work/staged" "$work/prefix"
prefix=$work/prefix
launcher=()
if command -v ccache >/dev/null; then launcher=(ccache); fi
flags="-O0 ${QOR_FEDERATE_FLAGS:-}"

# ---- Examples stage ----
if [ "$stage" = examples ]; then
  examples=$prefix/share/qorrti/examples
  # The demo runs the programs of a folder bin/: the examples are built there, beside the installed dorazad and
  # the namespace helper. Their Java virtual machine needs the leak checker's settings of a sanitized build,
  # which their sources do not carry: they are linked in from the test's own object.
  bin=$work/run/bin
  link_flags=""
  if [[ $flags == *-fsanitize=address* ]]; then
    # shellcheck disable=SC2086 # the flags' words are meant to split
    c++ -std=c++17 $flags -c "$source_root/tests/common/javaSanitizerHooks.cpp" -o "$work/javaSanitizerHooks.o"
    link_flags=$work/javaSanitizerHooks.o
  fi
  cmake -S "$examples" -B "$bin" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$link_flags" ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER=ccache} >"$work/cmake.log" 2>&1 || {
    cat "$work/cmake.log" >&2
    fail "configuring the installed examples with their own project"
  }
  cmake --build "$bin" -j 2 >"$work/cmake-build.log" 2>&1 || {
    cat "$work/cmake-build.log" >&2
    fail "building the installed examples with their own project"
  }
  for program in sender receiver lead follower manager timed2010 car2000 timed2000 car13 timed13; do
    [ -x "$bin/example-$program" ] || fail "the examples' project did not build example-$program"
    ! grep -q 'not found' <<<"$(env -u LD_LIBRARY_PATH ldd "$bin/example-$program")" ||
      fail "example-$program does not find its libraries"
  done
  ln -s "$prefix/bin/dorazad" "$bin/dorazad"
  ln -s "$netns" "$bin/run-in-private-netns"
  mkdir "$work/federates"
  cd "$work/federates"
  status=0
  bash "$netns" true 2>"$work/netns.err" || status=$?
  if [ "$status" = 77 ]; then
    echo "install test: skipped: $(cat "$work/netns.err")"
    exit 77
  fi
  # Nothing of the federates' own (pid files, logs) outlives the run.
  RTI_PID_PATH=$work/federates bash "$netns" bash "$source_root/scripts/demo.sh" --federates "$bin" \
    "$bin/exampleRid.wix" || fail "the installed example federates did not complete their exchange"
  QOR_DEMO_REQUIRE_NETNS=1 bash "$source_root/scripts/demo.sh" --timed-pairs-stage "$work/run" ||
    fail "the installed time-managed example pairs did not complete their exchange"
  exit 0
fi

# ---- Build stage ----

# What the tree holds: the standard headers only, every delivered library, the programs, the data, the packages.
for file in include/rti1516e/RTI/RTIambassador.h include/rti1516e/RTI/encoding/BasicDataElements.h \
  include/rti1516e/RTI/time/HLAfloat64Time.h include/rti1516/RTI/RTI1516.h include/hla13/RTI.hh \
  include/hla13/fedtime.hh lib/liblrc2010.so lib/libtimeimpl2010.so lib/liblrc2000.so lib/libtimeimpl2000.so \
  lib/qorrti1516.jar lib/liblrc13.so lib/libtime13.so lib/liblrc13n.so lib/libtime13n.so lib/libcorekit.so \
  lib/libgeomath.so lib/libcfglisp.so lib/librtisupport.so lib/libfomparse.so lib/libassistnet.so \
  lib/libhubrelay.so lib/libexecsvc.so bin/dorazad bin/hubrelay bin/shmqueued1516e bin/shmqueued1516 \
  bin/shmqueued bin/rti bin/stewardd share/qorrti/foms/HLAstandardMIM.xml share/qorrti/rid/exampleRid.wix \
  lib/cmake/QorRti/QorRtiConfig.cmake lib/cmake/QorRti/QorRtiConfigVersion.cmake lib/pkgconfig/qorrti-1516e.pc \
  lib/pkgconfig/qorrti-1516.pc lib/pkgconfig/qorrti-hla13.pc lib/pkgconfig/qorrti-hla13n.pc \
  lib/qorrti/plugins/libautoddm2000.so lib/qorrti/plugins/libautoddm13.so share/doc/qorrti/copyright \
  share/doc/qorrti/rid-parameters.md share/doc/qorrti/changelog.gz; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
# The assistant application, where the build has it, lies with the other programs and its images in share/qorrti.
if [ -e "$build/bin/steward" ]; then
  for file in bin/steward share/qorrti/images/aboutBoxBackground.png; do
    [ -e "$prefix/$file" ] || fail "$file is not installed"
  done
fi
# Every program has its manual page, which man reads without a warning.
for program in "$prefix"/bin/*; do
  page=$prefix/share/man/man1/$(basename "$program").1.gz
  [ -f "$page" ] || fail "share/man/man1/$(basename "$page") is not installed"
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man cannot read $(basename "$page")"
  [ -z "$warnings" ] || fail "man warns about $(basename "$page"): $warnings"
done
# The layout of Debian's policy: the programs on the PATH (no folder below bin/), data below share/ alone.
[ -z "$(find "$prefix/bin" -mindepth 1 -type d)" ] || fail "folders below bin/: $(find "$prefix/bin" -mindepth 1 -type d)"
[ "$(ls "$prefix" | tr '\n' ' ')" = "bin include lib share " ] || fail "the prefix holds $(ls "$prefix" | tr '\n' ' ')"
# Each library carries the system's version (the dorazad's) in its file name and soname, with the links to it.
version=$(env -u LD_LIBRARY_PATH "$prefix/bin/dorazad" --version | sed -n 's/.*version: *//p')
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the dorazad says its version is '$version'"
major=${version%%.*}
for link in "$prefix"/lib/*.so; do
  name=$(basename "$link")
  [ -L "$link" ] && [ "$(readlink "$link")" = "$name.$major" ] || fail "lib/$name is not a link to $name.$major"
  [ -L "$link.$major" ] && [ "$(readlink "$link.$major")" = "$name.$version" ] ||
    fail "lib/$name.$major is not a link to $name.$version"
  [ -f "$link.$version" ] && [ ! -L "$link.$version" ] || fail "lib/$name.$version is not the library"
  soname=$(readelf -d "$link.$version" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ "$soname" = "$name.$major" ] || fail "lib/$name.$version has the soname '$soname', not $name.$major"
done
[ "$(ls "$prefix/include" | tr '\n' ' ')" = "hla13 rti1516 rti1516e " ] ||
  fail "include/ holds more than the standard headers: $(ls "$prefix/include")"
[ -z "$(find "$prefix" -path '*QOR*' -o -name '*linkstub*' -o -name '*.a')" ] ||
  fail "internal files are installed: $(find "$prefix" -path '*QOR*' -o -name '*linkstub*' -o -name '*.a')"

# Nothing refers back: run paths are relative to the binary, every needed library resolves inside the tree, and
# no text (debug information aside) names the build or the source tree.
refers_back() { grep -F "$@" -e "$build" -e "$source_root"; }
for elf in "$prefix"/bin/* "$prefix"/lib/*.so."$version" "$prefix"/lib/qorrti/plugins/*.so; do
  [ -f "$elf" ] || continue
  name=${elf#"$prefix"/}
  dynamic=$(readelf -d "$elf")
  runpath=$(sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p' <<<"$dynamic")
  expected='$ORIGIN/../lib'
  [[ $name == lib/qorrti/plugins/* ]] && expected='$ORIGIN/../..'
  [ "$runpath" = "$expected" ] || fail "$name has the run path '$runpath', not $expected"
  needed=$(env -u LD_LIBRARY_PATH ldd "$elf")
  ! grep -q 'not found' <<<"$needed" || fail "$name needs a library that is not found: $(grep 'not found' <<<"$needed")"
  ! refers_back <<<"$needed" >/dev/null || fail "$name loads from the build or source tree: $(refers_back <<<"$needed")"
  while read -r library; do
    [ -e "$prefix/lib/$library" ] || continue
    resolved=$(sed -n "s|^[[:space:]]*$library => \([^ ]*\) .*|\1|p" <<<"$needed")
    [ -n "$resolved" ] && [ "$(realpath "$resolved")" = "$(realpath "$prefix/lib/$library")" ] ||
      fail "$name does not load $library from the tree: $resolved"
  done < <(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamic")
  objcopy --strip-debug "$elf" "$work/stripped"
  ! strings -a "$work/stripped" | refers_back >/dev/null ||
    fail "$name names the build or source tree: $(strings -a "$work/stripped" | refers_back | head -3)"
done
rm -f "$work/stripped"
# Every other file, the Java archives' contents included.
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" != '177ELF' ] || continue
  if [[ $file == *.jar ]]; then
    ! unzip -p "$file" | refers_back -a >/dev/null || fail "${file#"$prefix"/} holds a file that names the build or source tree"
  else
    ! refers_back -a <"$file" >/dev/null || fail "${file#"$prefix"/} names the build or source tree"
  fi
done < <(find "$prefix" -type f -print0)

# The federates are built from a folder of their own, outside the source tree, against the moved prefix.
mkdir -p "$work/src" "$work/cmake" "$work/pc"
cp -r "$here/consumer" "$here/federates" "$work/src/"
cp "$here"/federates/*.xml "$here"/federates/*.fed "$here"/federates/*.wix "$work/"
cmake -S "$work/src/consumer" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="$flags" ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER=ccache} \
  -DQOR_FEDERATE_SOURCES="$work/src/federates" >"$work/cmake.log" 2>&1 || {
  cat "$work/cmake.log" >&2
  fail "configuring the federates with find_package(QorRti)"
}
cmake --build "$work/cmake" -j 2 >"$work/cmake-build.log" 2>&1 || {
  cat "$work/cmake-build.log" >&2
  fail "building the federates with CMake"
}
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
for entry in "greet1516e qorrti-1516e greet1516e" "greet1516 qorrti-1516 greet1516" "greet13 qorrti-hla13 greet13" \
  "greet13 qorrti-hla13n greet13n"; do
  read -r source package program <<<"$entry"
  # shellcheck disable=SC2046,SC2086 # pkg-config's and the flags' words are meant to split
  "${launcher[@]}" c++ -std=c++17 $flags "$work/src/federates/$source.cpp" -o "$work/pc/$program" \
    $(pkg-config --cflags --libs "$package") -Wl,-rpath,"$(pkg-config --variable=libdir "$package")" ||
    fail "building $program with pkg-config $package"
done
# Every installed example source builds with pkg-config alone, as a user's would (their own project, with
# find_package, is built by the examples stage): program|pkg-config package|its support sources.
examples=$prefix/share/qorrti/examples
built=()
compile_example() {
  local package=$1 output=$2
  shift 2
  built+=("$@")
  # shellcheck disable=SC2046,SC2086 # pkg-config's and the flags' words are meant to split
  "${launcher[@]}" c++ -std=c++17 $flags "$@" -o "$output" $(pkg-config --cflags --libs "$package") \
    -Wl,-rpath,"$(pkg-config --variable=libdir "$package")" >"$work/example.log" 2>&1 || {
    cat "$work/example.log" >&2
    fail "building the installed example $(basename "$output") with pkg-config $package"
  }
}
compile_example qorrti-1516e "$work/pc/exampleSupport.o" -c "$examples/exampleSupport.cpp"
compile_example qorrti-1516e "$work/pc/federationSupport.o" -c "$examples/federationSupport.cpp"
for entry in "sender qorrti-1516e support" "receiver qorrti-1516e support" "lead qorrti-1516e support" \
  "follower qorrti-1516e support" "manager qorrti-1516e support" "timed2010 qorrti-1516e" "car2000 qorrti-1516" \
  "timed2000 qorrti-1516" "car13 qorrti-hla13" "timed13 qorrti-hla13"; do
  read -r program package support <<<"$entry"
  objects=()
  [ -z "$support" ] || objects=("$work/pc/exampleSupport.o" "$work/pc/federationSupport.o")
  compile_example "$package" "$work/pc/example-$program" "$examples/$program.cpp" "${objects[@]}"
done
for source in "$examples"/*.cpp; do
  # A here-string, not a pipe: grep -q may stop reading early, and under pipefail the writer's SIGPIPE would
  # count as no match.
  grep -qxF "$source" <<<"$(printf '%s\n' "${built[@]}")" || fail "the installed example $(basename "$source") is not built"
done
# A federate of the package links and loads only the installation's libraries.
! grep -q 'not found' <<<"$(env -u LD_LIBRARY_PATH ldd "$work"/cmake/greet* "$work"/pc/greet*)" ||
  fail "a federate does not find its libraries"

bash "$netns" bash "$0" --run-pairs "$build" "$source_root" "$work"
