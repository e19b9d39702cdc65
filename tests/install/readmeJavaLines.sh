#!/usr/bin/env bash
# Runs the README's command lines for the Java followers of the three generations as they are written there: each
# indented block of README.md that runs a TimedFollower, word for word, in a folder where `P` is laid out as the
# installed tree the lines name (P/bin and P/lib the build's, P/share/qorrti/examples/java the example sources
# that are installed there) and `examples` the build's programs with the FOM modules and RID files beside them,
# in a private network namespace. (The installed tree itself is run by DemoJavaFollowers.) The first block starts the dorazad for all three. Each follower
# must end with status 0 after "received all", each C++ lead with status 0.
# Exits 77 (with the reason) when no private network namespace can be made.
#   readmeJavaLines.sh BUILD SOURCE
# QOR_README_JAVA and QOR_README_JAVAC name the build's java and javac (the lines' `java` and `javac` are
# those); QOR_README_JAVA_ENV holds VARIABLE=VALUE words a java process of a sanitized build needs.
set -euo pipefail

fail() {
  echo "readme java lines: FAILED: $*" >&2
  exit 1
}

# ---- Run stage, inside the namespace: the blocks one after the other in WORK/run ----
if [ "${1:-}" = --run ]; then
  work=$2
  cd "$work/run"
  export RTI_PID_PATH=$work/hubrelay.pid RTI_ASSISTANT_DISABLE=1
  # The lines' java and javac are the build's (found before the functions of their names hide them); a sanitized
  # build's java gets its preload.
  java_program=${QOR_README_JAVA:-$(command -v java)}
  javac_program=${QOR_README_JAVAC:-$(command -v javac)}
  # shellcheck disable=SC2317 # called by the README's lines
  java() {
    # shellcheck disable=SC2086 # a list of VARIABLE=VALUE words
    env ${QOR_README_JAVA_ENV:-} "$java_program" "$@"
  }
  # shellcheck disable=SC2317 # called by the README's lines
  javac() { "$javac_program" "$@"; }
  dorazad=""
  # shellcheck disable=SC2317 # called by the trap
  cleanup() {
    local pid
    for pid in $(jobs -p); do kill "$pid" 2>/dev/null || true; done
    [ ! -s "$RTI_PID_PATH" ] || kill "$(cat "$RTI_PID_PATH")" 2>/dev/null || true
    wait 2>/dev/null || true
  }
  trap cleanup EXIT
  trap 'exit 143' TERM INT
  failed=0
  for block in "$work"/block*.sh; do
    echo "readme java lines: running $(basename "$block"):"
    sed 's/^/  | /' "$block"
    # The block's lines as written, in this shell, so that E= and the dorazad started in the first block stay
    # for the next; the last line is the follower's.
    status=0
    # shellcheck disable=SC1090
    source "$block" >"$block.out" 2>&1 || status=$?
    # The dorazad is the first block's first background program.
    [ -n "$dorazad" ] || dorazad=$(jobs -p | head -n 1)
    lead=0
    for pid in $(jobs -p); do
      [ "$pid" = "$dorazad" ] || wait "$pid" || lead=$?
    done
    sed 's/^/  /' "$block.out"
    if [ "$status" -ne 0 ] || [ "$lead" -ne 0 ] || ! grep -q "^java[0-9]*: received all" "$block.out"; then
      echo "readme java lines: $(basename "$block"): FAILED: follower exit status $status, lead exit status $lead"
      failed=1
    else
      echo "readme java lines: $(basename "$block"): ok"
    fi
  done
  # A follower's command line that lacks something, or has what it does not take, is refused naming it.
  while IFS='|' read -r generation arguments said; do
    status=0
    # shellcheck disable=SC2086 # the arguments are words
    output=$(java -cp "P/lib/qorrti$generation.jar:classes$generation" "TimedFollower$generation" $arguments 2>&1) ||
      status=$?
    if [ "$status" -ne 2 ] || ! grep -qxF "$said" <<<"$output"; then
      echo "readme java lines: TimedFollower$generation $arguments: FAILED: exit status $status, not 2 with \"$said\":"
      sed 's/^/  /' <<<"$output"
      failed=1
    else
      echo "readme java lines: TimedFollower$generation $arguments: $said"
    fi
  done <<'CASES'
1516e|--federation Timed --fom examples/exampleFederationFom.xml|java2010: the option --rid FILE is missing
1516e|--fom examples/exampleFederationFom.xml|java2010: the options --federation NAME, --rid FILE are missing
1516|--federation Timed|java2000: the option --fom FILE is missing
13|--fom examples/exampleTimed13.fed --steps|java13: the option --steps lacks its value
1516|--federation Timed --fom examples/exampleFederationFom.xml --rid examples/exampleDorazadRid.wix|java2000: --rid is not an option of this follower: its RID is the file RTI_RID_FILE names
CASES
  exit "$failed"
fi

# ---- Set-up stage ----
build=$(cd "$1" && pwd) source_root=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The README's blocks that run a Java follower: indented code, one of whose lines runs java.
awk -v out="$work/block" '
  function flush() {
    if (buf ~ /TimedFollower/ && buf ~ /(^|\n)[^\n]*java -cp/) {
      n++
      file = sprintf("%s%d.sh", out, n)
      printf "%s", buf > file
      close(file)
    }
    buf = ""
  }
  /^    / { buf = buf substr($0, 5) "\n"; next }
  { flush() }
  END { flush() }
' "$source_root/README.md"
count=$(find "$work" -name 'block*.sh' | wc -l)
[ "$count" -eq 3 ] || fail "README.md has $count blocks that run a Java follower, not the three generations' 3"
grep -q "dorazad -R" "$work/block1.sh" || fail "the README's first Java block does not start the dorazad"
mkdir -p "$work/run/P/share/qorrti/examples"
ln -s "$build/bin" "$work/run/P/bin"
ln -s "$build/lib" "$work/run/P/lib"
ln -s "$source_root/appsrc/exampleFederates/java" "$work/run/P/share/qorrti/examples/java"
ln -s "$build/bin" "$work/run/examples"
status=0
timeout --kill-after=10 240 bash "$source_root/appsrc/exampleFederates/run-in-private-netns.sh" \
  bash "$0" --run "$work" || status=$?
if [ "$status" = 77 ]; then
  echo "readme java lines: skipped: no private network namespace can be made here"
  exit 77
fi
[ "$status" -eq 0 ] || fail "the README's Java lines did not run as written (status $status)"
echo "readme java lines: every block ran as written"
