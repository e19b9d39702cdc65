#!/usr/bin/env bash
# The richest end-to-end run the system can do so far, in three stages. First a self-check of the libraries (ending
# with two processes that exchange RTI messages over multicast through the connection managers), then the example
# sender and receiver federates in a federation without the dorazad, exchanging object updates and interactions
# over multicast, watched by the example federates written to the IEEE 1516-2000 and the HLA 1.3 API. Second a federation through a real dorazad and the hubrelay it starts, in which the example lead
# and follower show a synchronization point, time-stamped exchange in lock-step, regions, an ownership transfer and
# a federation save, each step reported in one line, while the example manager watches them through the
# management object model (their HLAmanager.HLAfederate objects, the lead's publications asked for and reported);
# then, through the same dorazad, a lead and follower pair written to the IEEE 1516-2000 API and one written to the
# HLA 1.3 API, each regulating and constrained, meeting at synchronization points and exchanging time-stamped
# updates and interactions in lock-step, the follower printing what it received; last, the time-managed C++ lead of
# each generation with a follower of the same generation written in Java, compiled against the build as installed
# into a prefix of the demo's own. A third stage, where an X server can be had, has the steward watch a
# federation of the three generations and photographs its windows. Every stage runs in a private network
# namespace; where none can be made they use the loopback interface only, and the demo says so. However the demo
# ends (an interruption too), it leaves no process, shared-memory segment, X server or directory of its own.
#
#   demo.sh [BUILD]                      every stage with the programs of BUILD/bin (default build/release)
#   demo.sh --dorazad-stage BUILD [FEDERATION...]
#                                        the second stage's lead and follower alone (exits 77 when no namespace
#                                        can be made and QOR_DEMO_REQUIRE_NETNS=1); with federation names, one
#                                        lead and follower pair in each of them through the one dorazad, each next
#                                        pair starting while the one before runs
#   demo.sh --timed-pairs-stage BUILD    the second stage's time-managed pairs of the 1516-2000 and the HLA 1.3
#                                        API alone (exits 77 as the one above)
#   demo.sh --java-stage BUILD           the second stage's C++ leads with their Java followers alone, BUILD
#                                        installed into a prefix of the demo's own and the followers compiled
#                                        against its jars (exits 77 as the one above)
#   demo.sh --steward-stage BUILD [IMAGES]
#                                        the third stage alone: the steward, on the X server of xvfb-run (or of
#                                        DISPLAY), watching a federation through the dorazad with federates of the
#                                        three generations; its Federations View, a federate's statistics with a
#                                        plot and the federate's RTI settings photographed into BUILD/demo/ and
#                                        checked (copied into IMAGES too when given); exits 77 when no X server
#                                        can be had
set -euo pipefail

self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
source_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The steps of the second stage, as both federates name them in their lines "ROLE: step N NAME: ok|FAILED: ...".
stage_steps=("synchronization" "time management" "data distribution" "ownership" "save")

# Runs a command in the background and waits for it, so that an interruption is taken at once (the demo's trap
# then ends every process of its own) rather than once the command has ended.
waited() {
  "$@" &
  wait $!
}

# Waits until FILE holds a line matching PATTERN, or STATUS exists (the program ended), or TENTHS tenths of a
# second passed.
await_line() {
  local file=$1 pattern=$2 status=$3 tenths=$4
  for _ in $(seq 1 "$tenths"); do
    grep -q "$pattern" "$file" 2>/dev/null && return 0
    [ -e "$status" ] && return 0
    sleep 0.1
  done
}

# Runs the two example federates side by side with the RID file given and reports how each ended. Every federate has a
# watchdog, so the demo always ends.
# Beside them example-car2000, a federate written to the IEEE 1516-2000 API, and example-car13, one written to the
# HLA 1.3 API, watch the sender's car.
run_federates() {
  local bin=$1 rid=$2
  local limit=60
  echo "demo: starting example-receiver, example-car2000, example-car13 and example-sender (federation DemoFederation, each ends within ${limit} s)"
  timeout --kill-after=5 "$limit" "$bin/example-receiver" --federation DemoFederation --rid "$rid" --timeout 20 &
  local receiver=$!
  # Each watcher's lines go to a file until it ends; the sender starts once it has joined (or ended, or 10 s on).
  local watchers=() watcher lines
  # Inside the demo's directory, so that an interruption leaves it behind neither.
  lines=$(mktemp -d -p "${QOR_DEMO_MARK:-${TMPDIR:-/tmp}}")
  for watcher in car2000 car13; do
    [ -x "$bin/example-$watcher" ] || continue
    (
      code=0
      timeout --kill-after=5 "$limit" "$bin/example-$watcher" watch --federation DemoFederation --rid "$rid" \
        --timeout 40 >"$lines/$watcher" 2>&1 || code=$?
      echo "$code" >"$lines/$watcher.status"
    ) &
    watchers+=("$watcher:$!")
    await_line "$lines/$watcher" "^$watcher: joined" "$lines/$watcher.status" 100
  done
  local sent=0 received=0 watched=0 status entry
  timeout --kill-after=5 "$limit" "$bin/example-sender" --federation DemoFederation --rid "$rid" --timeout 20 \
    --updates 5 --interactions 3 || sent=$?
  wait "$receiver" || received=$?
  for entry in "${watchers[@]}"; do
    watcher=${entry%%:*}
    wait "${entry#*:}" || true
    grep "^$watcher: " "$lines/$watcher" || true
    status=$(cat "$lines/$watcher.status" 2>/dev/null || echo 1)
    case $watcher in
      car2000) echo "demo: example-car2000 (IEEE 1516-2000) exit status $status" ;;
      car13) echo "demo: example-car13 (HLA 1.3) exit status $status" ;;
    esac
    [ "$status" -eq 0 ] || watched=$status
  done
  rm -rf "$lines"
  echo "demo: example-sender exit status $sent, example-receiver exit status $received"
  [ "$sent" -eq 0 ] && [ "$received" -eq 0 ] && [ "$watched" -eq 0 ]
}

# Runs the example follower, manager and lead of one federation side by side, their lines going to the terminal
# and to DIR/PREFIXlead.out, DIR/PREFIXfollower.out and DIR/PREFIXmanager.out, their exit statuses to the .status
# files beside them.
run_pair() {
  local bin=$1 rid=$2 dir=$3 federation=$4 prefix=$5
  local limit=45
  echo "demo: starting example-follower, example-manager and example-lead (federation $federation, each ends within ${limit} s)"
  local common=(--federation "$federation" --rid "$rid" --timeout 15)
  (
    code=0
    timeout --kill-after=5 "$limit" "$bin/example-manager" "${common[@]}" 2>&1 || code=$?
    echo "$code" >"$dir/${prefix}manager.status"
  ) | tee "$dir/${prefix}manager.out" &
  local manager=$!
  # Each federate's lines go to the terminal and to its file, which is complete once its pipeline ended.
  (
    code=0
    timeout --kill-after=5 "$limit" "$bin/example-follower" "${common[@]}" 2>&1 || code=$?
    echo "$code" >"$dir/${prefix}follower.status"
  ) | tee "$dir/${prefix}follower.out" &
  local follower=$!
  (
    code=0
    timeout --kill-after=5 "$limit" "$bin/example-lead" "${common[@]}" 2>&1 || code=$?
    echo "$code" >"$dir/${prefix}lead.status"
  ) | tee "$dir/${prefix}lead.out"
  wait "$follower" || true
  wait "$manager" || true
}

# Judges one pair from its lines and exit statuses: one verdict line per step, each led by the label given.
judge_pair() {
  local dir=$1 prefix=$2 label=$3
  local led followed
  led=$(cat "$dir/${prefix}lead.status" 2>/dev/null || echo "none")
  followed=$(cat "$dir/${prefix}follower.status" 2>/dev/null || echo "none")
  echo "demo: ${label}example-lead exit status $led, example-follower exit status $followed"
  local number=0 name failed=0
  for name in "${stage_steps[@]}"; do
    number=$((number + 1))
    local verdict=ok role
    for role in lead follower; do
      if grep -q "^$role: step $number $name: FAILED" "$dir/$prefix$role.out"; then
        verdict=FAILED
      elif ! grep -q "^$role: step $number $name: ok" "$dir/$prefix$role.out" && [ "$verdict" = ok ]; then
        verdict="not reached"
      fi
    done
    echo "demo: ${label}step $number $name: $verdict"
    [ "$verdict" = ok ] || failed=1
  done
  # The manager's one step: the federates seen through the management object model, and a request answered.
  local managed verdict=ok
  managed=$(cat "$dir/${prefix}manager.status" 2>/dev/null || echo "none")
  echo "demo: ${label}example-manager exit status $managed"
  if grep -q "^manager: step 1 management object model: FAILED" "$dir/${prefix}manager.out"; then
    verdict=FAILED
  elif ! grep -q "^manager: step 1 management object model: ok" "$dir/${prefix}manager.out"; then
    verdict="not reached"
  fi
  echo "demo: ${label}manager step management object model: $verdict"
  [ "$verdict" = ok ] || failed=1
  [ "$failed" -eq 0 ] && [ "$led" = 0 ] && [ "$followed" = 0 ] && [ "$managed" = 0 ]
}

# Runs the time-managed lead and follower of each older API (example-timed2000, example-timed13, those built)
# through the dorazad that runs, the lead first and the follower once the lead waits for it, their lines going to
# the terminal and to DIR/timedGEN.ROLE.out; judges each pair by its follower's account and both exit statuses.
run_timed_pairs() {
  local bin=$1 rid=$2 dir=$3
  local limit=60 failed=0 generation role
  for generation in 2000 13; do
    local program=$bin/example-timed$generation
    [ -x "$program" ] || continue
    case $generation in
      2000) echo "demo: starting example-timed2000 lead and follower (IEEE 1516-2000, federation DemoTimed2000, each ends within ${limit} s)" ;;
      13) echo "demo: starting example-timed13 lead and follower (HLA 1.3, federation DemoTimed13, each ends within ${limit} s)" ;;
    esac
    local common=(--federation "DemoTimed$generation" --rid "$rid" --steps 5 --timeout 20)
    local pids=()
    for role in lead follower; do
      (
        code=0
        timeout --kill-after=5 "$limit" "$program" "$role" "${common[@]}" 2>&1 || code=$?
        echo "$code" >"$dir/timed$generation.$role.status"
      ) | tee "$dir/timed$generation.$role.out" &
      pids+=($!)
      # The follower registers the point the lead awaits: it starts once the lead waits (or ended, or 30 s on).
      [ "$role" = follower ] ||
        await_line "$dir/timed$generation.lead.out" "^lead$generation: joined" "$dir/timed$generation.lead.status" 300
    done
    wait "${pids[@]}" || true
    local led followed verdict=ok
    led=$(cat "$dir/timed$generation.lead.status" 2>/dev/null || echo "none")
    followed=$(cat "$dir/timed$generation.follower.status" 2>/dev/null || echo "none")
    echo "demo: example-timed$generation lead exit status $led, follower exit status $followed"
    if grep -q "^follower$generation: FAILED\|^lead$generation: FAILED" "$dir/timed$generation.lead.out" \
      "$dir/timed$generation.follower.out"; then
      verdict=FAILED
    elif ! grep -q "^follower$generation: received all" "$dir/timed$generation.follower.out"; then
      verdict="not reached"
    fi
    echo "demo: example-timed$generation time-stamped exchange: $verdict"
    [ "$verdict" = ok ] && [ "$led" = 0 ] && [ "$followed" = 0 ] || failed=1
    # Asked for (by the test of this stage), the federates' notices are judged too: none warns of a FED file
    # that declares its privilege to delete first, none speaks of a RID file when RID text was given.
    if [ "${QOR_DEMO_STRICT_NOTICES:-0}" = 1 ]; then
      local misleading
      misleading=$(grep -h "must be first attribute\|couldn't find the RID file\|No Rid File specified" \
        "$dir/timed$generation.lead.out" "$dir/timed$generation.follower.out" || true)
      if [ -n "$misleading" ]; then
        echo "demo: example-timed$generation notices: FAILED: misleading lines:"
        echo "$misleading" | sed 's/^/  /'
        failed=1
      else
        echo "demo: example-timed$generation notices: ok"
      fi
    fi
  done
  [ "$failed" -eq 0 ]
}

# Installs BUILD into DIR/prefix as a user installs it, and compiles the installed Java followers of the three
# generations (share/qorrti/examples/java, from appsrc/exampleFederates/java) with javac against the installed
# jars, into DIR/classesGEN. False, saying why, when something is missing.
prepare_java_followers() {
  local build=$1 dir=$2 generation jar
  local javac=javac
  [ -z "${JAVA_HOME:-}" ] || javac=$JAVA_HOME/bin/javac
  if ! command -v "$javac" >/dev/null; then
    echo "demo: no Java compiler (javac) found: scripts/install-deps.sh installs one"
    return 1
  fi
  if ! cmake --install "$build" --prefix "$dir/prefix" >"$dir/install.log" 2>&1; then
    echo "demo: FAILED: cmake --install $build did not succeed:"
    sed 's/^/  /' "$dir/install.log"
    return 1
  fi
  local examples=$dir/prefix/share/qorrti/examples/java
  for generation in 1516e 1516 13; do
    jar=$(find "$dir/prefix" -name "qorrti$generation.jar" | head -n 1)
    if [ -z "$jar" ]; then
      echo "demo: FAILED: the installed tree has no qorrti$generation.jar"
      return 1
    fi
    if [ ! -f "$examples/TimedFollower$generation.java" ]; then
      echo "demo: FAILED: the installed tree has no $examples/TimedFollower$generation.java"
      return 1
    fi
    if ! "$javac" -d "$dir/classes$generation" -cp "$jar" "$examples/TimedJudge.java" \
      "$examples/TimedFollower$generation.java" >"$dir/javac$generation.log" 2>&1; then
      echo "demo: FAILED: TimedFollower$generation.java does not compile against $jar:"
      sed 's/^/  /' "$dir/javac$generation.log"
      return 1
    fi
  done
  echo "demo: installed the build under $dir/prefix and compiled its Java followers against its jars"
}

# Runs, through the dorazad that runs, the time-managed C++ lead of each generation (example-timed2010,
# example-timed2000, example-timed13) with a Java follower of the same generation, compiled by
# prepare_java_followers into QOR_DEMO_JAVA_DIR and run from its installed tree; their lines go to the terminal
# and to DIR/javaGEN.ROLE.out. Judges each pair by the Java follower's account and both exit statuses.
run_java_pairs() {
  local bin=$1 rid=$2 dir=$3
  local java_dir=${QOR_DEMO_JAVA_DIR:?} limit=60 failed=0 generation role
  local java=java
  [ -z "${JAVA_HOME:-}" ] || java=$JAVA_HOME/bin/java
  local libraries
  libraries=$(dirname "$(find "$java_dir/prefix" -name 'libjbind2010.so*' | head -n 1)")
  for generation in 1516e 1516 13; do
    local lead program fom api jar role_name
    case $generation in
      1516e) lead=2010 api="IEEE 1516-2010" fom=$bin/exampleFederationFom.xml ;;
      1516) lead=2000 api="IEEE 1516-2000" fom=$bin/exampleFederationFom.xml ;;
      13) lead=13 api="HLA 1.3" fom=$bin/exampleTimed13.fed ;;
    esac
    role_name=java$lead
    program=$bin/example-timed$lead
    jar=$(find "$java_dir/prefix" -name "qorrti$generation.jar" | head -n 1)
    echo "demo: starting example-timed$lead lead (C++) and TimedFollower$generation (Java), both $api (federation DemoJava$lead, each ends within ${limit} s)"
    local common=(--federation "DemoJava$lead" --steps 5 --timeout 20)
    # The 1516-2010 follower names its RID at the connect; the others read the file RTI_RID_FILE names.
    local own=()
    [ "$generation" != 1516e ] || own=(--rid "$rid")
    (
      code=0
      timeout --kill-after=5 "$limit" "$program" lead "${common[@]}" --rid "$rid" 2>&1 || code=$?
      echo "$code" >"$dir/java$lead.lead.status"
    ) | tee "$dir/java$lead.lead.out" &
    local pids=($!)
    # The follower registers the point the lead awaits: it starts once the lead waits (or ended, or 30 s on).
    await_line "$dir/java$lead.lead.out" "^lead$lead: joined" "$dir/java$lead.lead.status" 300
    (
      code=0
      # shellcheck disable=SC2086 # QOR_DEMO_JAVA_ENV is a list of VARIABLE=VALUE words (a sanitizer build's)
      timeout --kill-after=5 "$limit" env ${QOR_DEMO_JAVA_ENV:-} RTI_RID_FILE="$rid" "$java" \
        -Djava.library.path="$libraries" -cp "$jar:$java_dir/classes$generation" "TimedFollower$generation" \
        --fom "$fom" "${common[@]}" "${own[@]}" 2>&1 || code=$?
      echo "$code" >"$dir/java$lead.follower.status"
    ) | tee "$dir/java$lead.follower.out" &
    pids+=($!)
    wait "${pids[@]}" || true
    local led followed verdict=ok
    led=$(cat "$dir/java$lead.lead.status" 2>/dev/null || echo "none")
    followed=$(cat "$dir/java$lead.follower.status" 2>/dev/null || echo "none")
    echo "demo: example-timed$lead lead exit status $led, Java follower exit status $followed"
    if grep -q "^$role_name: FAILED\|^lead$lead: FAILED" "$dir/java$lead.lead.out" "$dir/java$lead.follower.out"; then
      verdict=FAILED
    elif ! grep -q "^$role_name: received all" "$dir/java$lead.follower.out"; then
      verdict="not reached"
    fi
    echo "demo: Java follower of $api, time-stamped exchange with its C++ lead: $verdict"
    [ "$verdict" = ok ] && [ "$led" = 0 ] && [ "$followed" = 0 ] || failed=1
  done
  [ "$failed" -eq 0 ]
}

# Starts the dorazad (which starts its hubrelay) with the RID file given, runs the example lead and follower
# through it, in each federation named (DemoTimedFederation when none is) side by side, ends both daemons and
# judges every step from the federates' lines. The hubrelay's pid file and the federates' output go to the directory given.
run_dorazad_federation() {
  local bin=$1 rid=$2 dir=$3
  shift 3
  local federations=("$@")
  [ "${#federations[@]}" -gt 0 ] || federations=(DemoTimedFederation)
  export RTI_PID_PATH=$dir/hubrelay.pid RTI_CONFIG=$dir
  # shellcheck disable=SC2034 # named in the messages of dorazad-run.sh
  bench_name=demo
  # shellcheck source=../bench/dorazad-run.sh
  source "$source_root/bench/dorazad-run.sh"
  trap stop_dorazad EXIT
  echo "demo: starting the dorazad (it starts its hubrelay)"
  start_dorazad "$bin" "$rid" || return 1
  echo "demo: the dorazad runs, its hubrelay accepts connections (pid $(cat "$RTI_PID_PATH"))"
  # Should this script be ended before it ends them (a test's time-out), a guardian in a session of its own ends
  # the dorazad and the hubrelay daemon; after two minutes it ends them in any case.
  # shellcheck disable=SC2016,SC2154 # the guardian's own arguments; $dorazad is set by start_dorazad
  setsid bash -c 'for _ in $(seq 1 600); do kill -0 "$1" 2>/dev/null || break; sleep 0.2; done
    kill -TERM "$2"; kill -KILL "$(cat "$3")"; sleep 1; kill -KILL "$2"' guardian $$ "$dorazad" "$RTI_PID_PATH" </dev/null \
    >/dev/null 2>&1 &
  local guardian=$!
  # One federation keeps the files and lines it always had; several get theirs named after the federation, and
  # each next one starts while the one before runs: once that one's lead has joined (or ended, or 20 s on).
  local federation pairs=() previous='' parts=${QOR_DEMO_PARTS:-lead-follower} timed=0
  if [ "$parts" = timed ] || [ "$parts" = java ]; then
    :
  elif [ "${#federations[@]}" -eq 1 ]; then
    run_pair "$bin" "$rid" "$dir" "${federations[0]}" ""
  else
    for federation in "${federations[@]}"; do
      if [ -n "$previous" ]; then
        await_line "$dir/$previous.lead.out" "^lead: joined" "$dir/$previous.lead.status" 200
      fi
      run_pair "$bin" "$rid" "$dir" "$federation" "$federation." &
      pairs+=($!)
      previous=$federation
    done
    wait "${pairs[@]}" || true
  fi
  if [ "$parts" = all ] || [ "$parts" = timed ]; then
    run_timed_pairs "$bin" "$rid" "$dir" || timed=1
  fi
  if [ "$parts" = all ] || [ "$parts" = java ]; then
    run_java_pairs "$bin" "$rid" "$dir" || timed=1
  fi
  stop_dorazad
  trap - EXIT
  kill "$guardian" 2>/dev/null || true
  wait "$guardian" 2>/dev/null || true
  local failed=$timed
  if [ "$parts" = timed ] || [ "$parts" = java ]; then
    :
  elif [ "${#federations[@]}" -eq 1 ]; then
    judge_pair "$dir" "" "" || failed=1
  else
    for federation in "${federations[@]}"; do
      judge_pair "$dir" "$federation." "$federation: " || failed=1
    done
  fi
  if [ -s "$RTI_PID_PATH.log" ]; then
    echo "demo: the dorazad's output:"
    sed 's/^/  dorazad: /' "$RTI_PID_PATH.log"
  fi
  [ "$failed" -eq 0 ]
}

# The second stage in a directory of its own, in the federations named after BIN and WORK (the demo's one when
# none is): inside a private network namespace, else on loopback with a port of its own. Exits 77 when no
# namespace can be made and one is required.
dorazad_stage() {
  local bin=$1 work=$2
  shift 2
  mkdir -p "$work/dorazad"
  local rid=$bin/exampleDorazadRid.wix
  case $QOR_DEMO_PARTS in
    lead-follower) echo "demo: a federation through the dorazad, with the example lead and follower written to the IEEE 1516-2010 API" ;;
    timed) echo "demo: federations through the dorazad, with time-managed lead and follower pairs written to the IEEE 1516-2000 and the HLA 1.3 API" ;;
    java) echo "demo: federations through the dorazad, each with a time-managed C++ lead and a Java follower of one API generation" ;;
    *) echo "demo: federations through the dorazad, with the example lead and follower written to the IEEE 1516-2010 API, then time-managed pairs written to the IEEE 1516-2000 and the HLA 1.3 API, then a C++ lead and a Java follower of each generation" ;;
  esac
  if [ "$QOR_DEMO_PARTS" = all ] || [ "$QOR_DEMO_PARTS" = java ]; then
    mkdir -p "$work/java"
    prepare_java_followers "$build_dir" "$work/java" || return 1
    export QOR_DEMO_JAVA_DIR=$work/java
  fi
  if "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
    echo "demo: in a private network namespace of their own"
    waited "$bin/run-in-private-netns" bash "$self" --dorazad-federation "$bin" "$rid" "$work/dorazad" "$@"
    return $?
  fi
  echo "demo: $(cat "$work/netns.err")"
  if [ "${QOR_DEMO_REQUIRE_NETNS:-0}" = 1 ]; then
    echo "demo: skipped: this run asks for a private network namespace and none can be made"
    return 77
  fi
  # A port nothing listens on, so that a hubrelay elsewhere on the host is never joined.
  local port
  for port in $(shuf -i 20000-29999 -n 20); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || break
  done
  echo "demo: running through the loopback interface instead (hubrelay port $port, multicast on 127.0.0.1, TTL 0)"
  sed "s/^(setqb RTI_tcpPort [0-9]*)$/(setqb RTI_tcpPort $port)/" "$rid" >"$work/loopbackDorazad.wix"
  printf '(setqb RTI_networkInterfaceAddr "127.0.0.1")\n(setqb RTI_mcastTtl 0)\n' >>"$work/loopbackDorazad.wix"
  (cd "$work/dorazad" && run_dorazad_federation "$bin" "$work/loopbackDorazad.wix" "$work/dorazad" "$@") &
  wait $!
}

# ---- The steward stage: the steward watching a federation through the dorazad, its windows photographed.

# The steward's windows on the display, driven through xdotool as its user drives them; STEWARD_SHOT is the camera.
xdo() { timeout 20 xdotool "$@" 2>/dev/null; }
# The first shown window whose title matches the pattern (waited for, TENTHS tenths of a second at most).
await_window() {
  local pattern=$1 tenths=$2 found
  for _ in $(seq 1 "$tenths"); do
    found=$(xdo search --onlyvisible --name "$pattern" | head -n 1)
    [ -z "$found" ] || { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}
# The titles of the steward's shown windows that say something failed: the error boxes.
error_windows() {
  local window name
  for window in $(xdo search --onlyvisible --class steward); do
    name=$(xdo getwindowname "$window")
    case $name in
      *[Ee]rror* | *[Ff]ail* | *[Ww]arning* | *[Ii]nvalid* | *[Uu]nable*) echo "\"$name\"" ;;
    esac
  done
}
# X Y WIDTH HEIGHT of a window.
window_box() {
  { xdo getwindowgeometry "$1" | tr '\n' ' '; echo; } |
    sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2 \3 \4/p'
}
click_at() { xdo mousemove --sync "$1" "$2" click "${3:-1}"; }
# Opens menu INDEX of the menu bar of WINDOW (at X Y) and takes entry ENTRY (counted from 1) by the keyboard.
menu_entry() {
  local window=$1 x=$2 y=$3 index=$4 entry=$5 keys=()
  xdo key Escape
  xdo windowraise "$window"
  click_at $((x + 20)) $((y + 11))
  sleep 0.3
  for _ in $(seq 1 "$index"); do keys+=(Right); done
  # A menu opened by the arrow keys has its first entry chosen already; the one clicked open has none.
  [ "$index" -eq 0 ] || entry=$((entry - 1))
  for _ in $(seq 1 "$entry"); do keys+=(Down); done
  xdo key --delay 120 "${keys[@]}" Return
}
# Saves a picture of WINDOW as FILE; false, saying why, when it cannot.
photograph() {
  local window=$1 file=$2 box
  box=$(window_box "$window")
  # shellcheck disable=SC2086 # the four numbers of the box
  [ -n "$box" ] && "$STEWARD_SHOT" grab $box "$file" 2>&1 && return 0
  echo "demo: FAILED: no picture of window $window could be taken"
  return 1
}

# Ends the steward stage's federates, its dorazad and its steward, each asked first.
steward_bin= steward_pid= federates=()
end_steward_federation() {
  local pid
  for pid in "${federates[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${federates[@]}"; do wait "$pid" 2>/dev/null || true; done
  federates=()
  stop_dorazad
  [ -n "$steward_pid" ] || return 0
  timeout 30 "$steward_bin/steward" -S >/dev/null 2>&1 || true
  for _ in $(seq 1 100); do kill -0 "$steward_pid" 2>/dev/null || break; sleep 0.1; done
  kill -TERM "$steward_pid" 2>/dev/null || true
  wait "$steward_pid" 2>/dev/null || true
  steward_pid=
}

# Inside the X session: the steward, the dorazad and a time-managed lead and follower of each generation in a
# federation of their own, all under the steward's watch; the pictures go to OUT.
run_steward_screens() {
  local bin=$1 rid=$2 dir=$3 out=$4
  cd "$dir"
  # Mesa's software renderer draws the network map.
  export RTI_PID_PATH=$dir/hubrelay.pid RTI_CONFIG=$dir LIBGL_ALWAYS_SOFTWARE=1
  unset RTI_ASSISTANT_DISABLE QT_QPA_PLATFORM
  echo "demo: starting the steward on X display $DISPLAY (settings under the demo's own directory)"
  timeout --kill-after=5 150 "$bin/steward" -d >"$dir/steward.out" 2>&1 &
  local steward=$! listed=1
  for _ in $(seq 1 30); do
    timeout 10 "$bin/rti" list >/dev/null 2>&1 && { listed=0; break; }
    kill -0 "$steward" 2>/dev/null || break
    sleep 0.3
  done
  if [ "$listed" -ne 0 ]; then
    echo "demo: FAILED: the steward did not become the host's assistant:"
    sed 's/^/  steward: /' "$dir/steward.out"
    return 1
  fi
  # shellcheck disable=SC2034 # named in the messages of dorazad-run.sh
  bench_name=demo
  # shellcheck source=../bench/dorazad-run.sh
  source "$source_root/bench/dorazad-run.sh"
  steward_bin=$bin steward_pid=$steward federates=()
  trap end_steward_federation EXIT
  echo "demo: starting the dorazad (it starts its hubrelay) and, under the steward's watch, example-receiver (IEEE 1516-2010), example-car2000 (IEEE 1516-2000) and example-car13 (HLA 1.3) in the federation DemoSteward"
  # The example RID without the management object model: the HLA 1.3 watcher's FED file has none of its classes.
  { cat "$rid"; echo "(setqb RTI_momServiceAvailable 0)"; } >"$dir/steward.wix"
  rid=$dir/steward.wix
  start_dorazad "$bin" "$rid" || return 1
  local federate federation=DemoSteward
  for federate in receiver car2000 car13; do
    local arguments=(--federation "$federation" --rid "$rid" --timeout 90)
    [ "$federate" = receiver ] || arguments=(watch "${arguments[@]}")
    timeout --kill-after=5 120 "$bin/example-$federate" "${arguments[@]}" >"$dir/$federate.out" 2>&1 &
    federates+=($!)
    # The receiver creates the federation; the watchers join it.
    [ "$federate" != receiver ] || await_line "$dir/receiver.out" "^receiver: waiting" "$dir/none" 300
  done
  local failed=0
  # The assistant knows the federation before the view is opened (its federates are waited for in the view).
  for _ in $(seq 1 60); do
    timeout 10 "$bin/rti" list dorazad 2>/dev/null | grep -q ") $federation " && break
    sleep 0.5
  done

  # The Federations View, as the README opens it.
  timeout 30 "$bin/steward" -F >/dev/null 2>&1 || true
  local view
  if ! view=$(await_window '^Federations View$' 300); then
    echo "demo: FAILED: the Federations View did not open; the steward's windows: $(error_windows)"
    return 1
  fi
  xdo windowmove "$view" 0 0
  xdo windowsize "$view" 1024 740
  sleep 1
  local vx vy
  read -r vx vy _ < <(window_box "$view")
  # The view's own report of what its federate tree holds, written through File, Save to Log.
  local report tree_ok=0 missing='' attempt
  for attempt in $(seq 1 10); do
    report=$dir/federations$attempt.log
    menu_entry "$view" "$vx" "$vy" 0 1
    local asked
    if asked=$(await_window '^Save to Log$' 100); then
      xdo windowfocus --sync "$asked"
      xdo key ctrl+a
      xdo type --delay 10 "$report"
      xdo key Return
      for _ in $(seq 1 50); do [ -s "$report" ] && break; sleep 0.1; done
    fi
    missing=''
    grep -q "^Federation: $federation\$" "$report" 2>/dev/null || missing=" $federation"
    local row
    # A row of its federates table per federate: its type and its generation.
    for row in "ExampleReceiver 1516-2010" "car2000-watcher 1516-2000" "car13-watcher 1.3"; do
      grep -q "^[0-9][0-9]* *${row% *} .* ${row#* } " "$report" 2>/dev/null || missing+=" ${row% *}"
    done
    [ -n "$missing" ] || { tree_ok=1; break; }
    sleep 1
  done
  sleep 1
  photograph "$view" "$out/steward-federations-view.png" || failed=1
  local errors
  errors=$(error_windows)
  if [ -n "$errors" ]; then
    echo "demo: FAILED: the steward shows an error: $errors"
    failed=1
  elif [ "$tree_ok" != 1 ]; then
    echo "demo: FAILED: $out/steward-federations-view.png: the federate tree does not show$missing; the view's report:"
    sed 's/^/  /' "$report" 2>/dev/null || echo "  (none was written)"
    failed=1
  else
    # The tree's rows and the network map draw something besides their background.
    local busy
    read -r busy _ < <("$STEWARD_SHOT" busy "$out/steward-federations-view.png" 0 0 10000 10000)
    if [ "${busy:-0}" -lt 50 ]; then
      echo "demo: FAILED: $out/steward-federations-view.png is almost empty"
      failed=1
    else
      echo "demo: steward Federations View: ok (the federate tree shows $federation with its three federates): $out/steward-federations-view.png"
    fi
  fi
  # The receiver's statistics: its row chosen in the tree (the first under the federation's), Federate, RTIscope:
  # Federate Statistics.
  local stats
  xdo key Escape
  click_at 100 439
  sleep 0.3
  menu_entry "$view" 0 0 4 1
  if ! stats=$(await_window '^RTIscope: Federate Statistics$' 200); then
    echo "demo: FAILED: the federate statistics window did not open; the steward's windows: $(error_windows)"
    failed=1
  else
    xdo windowmove "$stats" 0 0
    xdo windowsize "$stats" 1024 600
    sleep 1
    # The plot of the heartbeats it sent (the row "Alive", column "Num. Sent"): the cell chosen, its menu's
    # Graph Item. The names column is as wide as the longest name, so the cell lies right of the widest one.
    # A loaded machine may take longer to show the context menu than the keys wait: chosen again until it opens.
    local graph='' plotted=0 blue=0 attempt
    for attempt in $(seq 1 5); do
      xdo windowraise "$stats"
      click_at 235 205
      sleep 0.3
      click_at 235 205 3
      sleep "$((attempt - 1)).5"
      xdo key --delay 120 Down Return
      graph=$(await_window '^RTIscope Graph: ' 50) && break
      xdo key Escape
    done
    if [ -z "$graph" ]; then
      echo "demo: FAILED: no graph opened from the statistics window; the steward's windows: $(error_windows)"
      failed=1
    else
      xdo windowmove "$graph" 360 250
      xdo windowsize "$graph" 640 420
      # The curve is drawn once two counts have come.
      for _ in $(seq 1 30); do
        sleep 0.5
        photograph "$graph" "$dir/graph.png" >/dev/null || continue
        blue=$("$STEWARD_SHOT" colour "$dir/graph.png" 0 0 128)
        [ "$blue" -lt 60 ] || { plotted=1; break; }
      done
      photograph "$stats" "$dir/stats.png" >/dev/null || true
      "$STEWARD_SHOT" grab 0 0 1024 680 "$out/steward-federate-statistics.png" || failed=1
      errors=$(error_windows)
      if [ -n "$errors" ]; then
        echo "demo: FAILED: the steward shows an error: $errors"
        failed=1
      elif [ "$plotted" != 1 ]; then
        echo "demo: FAILED: $out/steward-federate-statistics.png: the graph \"$(xdo getwindowname "$graph")\" shows no data (a curve of $blue pixels)"
        failed=1
      else
        echo "demo: steward federate statistics: ok (\"$(xdo getwindowname "$graph")\" plots the receiver's heartbeats): $out/steward-federate-statistics.png"
      fi
    fi
  fi
  # The RID parameters the receiver runs with: its row chosen again, Federate, Federate RTI Settings.
  xdo key Escape
  xdo windowraise "$view"
  sleep 0.3
  click_at 100 439
  sleep 0.3
  menu_entry "$view" 0 0 4 3
  local settings
  if ! settings=$(await_window '^RTI Settings - ' 200); then
    echo "demo: FAILED: the federate's RTI Settings window did not open; the steward's windows: $(error_windows)"
    failed=1
  else
    xdo windowmove "$settings" 0 0
    xdo windowsize "$settings" 760 600
    # Its property sheet is filled once the federate has answered.
    local busy=0
    for _ in $(seq 1 90); do
      sleep 0.5
      photograph "$settings" "$out/steward-rid-settings.png" >/dev/null || continue
      read -r busy _ < <("$STEWARD_SHOT" busy "$out/steward-rid-settings.png" 0 60 760 500)
      [ "${busy:-0}" -lt 80 ] || break
    done
    errors=$(error_windows)
    if [ -n "$errors" ]; then
      echo "demo: FAILED: the steward shows an error: $errors"
      failed=1
    elif [ "${busy:-0}" -lt 80 ]; then
      echo "demo: FAILED: $out/steward-rid-settings.png: \"$(xdo getwindowname "$settings")\" shows no parameters"
      failed=1
    else
      echo "demo: steward RID settings: ok (\"$(xdo getwindowname "$settings")\"): $out/steward-rid-settings.png"
    fi
  fi

  # The federation's exchange, as the first stage's: the sender's car and interactions reach the three federates,
  # which then leave.
  local sent=0 status ended=0
  timeout --kill-after=5 60 "$bin/example-sender" --federation "$federation" --rid "$rid" --timeout 20 \
    --updates 5 --interactions 3 >"$dir/sender.out" 2>&1 || sent=$?
  for federate in "${federates[@]}"; do
    status=0
    wait "$federate" || status=$?
    [ "$status" -eq 0 ] || ended=$status
  done
  federates=()
  echo "demo: example-sender exit status $sent; example-receiver, example-car2000 and example-car13 worst exit status $ended"
  [ "$sent" -eq 0 ] && [ "$ended" -eq 0 ] || failed=1

  end_steward_federation
  trap - EXIT
  if [ "$failed" -ne 0 ]; then
    local file
    for file in "$dir"/receiver.out "$dir"/car*.out "$dir"/sender.out; do
      [ -e "$file" ] || continue
      echo "demo: the last lines of $(basename "$file" .out):"
      tail -n 3 "$file" | sed 's/^/  /'
    done
  fi
  [ "$failed" -eq 0 ]
}

# The steward stage in a private network namespace of its own, on the X server xvfb-run starts there (or the one of
# DISPLAY); 77 when no X server can be had.
steward_stage() {
  local bin=$1 work=$2 out=$build_dir/demo
  echo "demo: the steward watching a federation through the dorazad, with federates of the three API generations"
  local x
  if command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null; then
    x=xvfb
  elif [ -n "${DISPLAY:-}" ]; then
    x=display
  else
    echo "demo: steward stage skipped: no X server can be had (neither xvfb-run, which scripts/install-deps.sh installs, nor DISPLAY)"
    return 77
  fi
  if ! command -v xdotool >/dev/null; then
    echo "demo: steward stage skipped: xdotool, which scripts/install-deps.sh installs, is missing"
    return 77
  fi
  mkdir -p "$work/steward/home" "$out"
  rm -f "$out"/steward-*.png
  # The camera is built beside the pictures, against the Qt the steward uses, once for each change of its source.
  local shot=$out/.stewardShot
  if ! [ "$shot" -nt "$source_root/scripts/stewardShot.cpp" ]; then
    # shellcheck disable=SC2046 # the compiler's and linker's words pkg-config gives
    if ! g++ -std=c++17 -O1 -fPIC "$source_root/scripts/stewardShot.cpp" $(pkg-config --cflags --libs Qt5Gui) \
      -o "$work/steward/stewardShot" >"$work/steward/shot.log" 2>&1; then
      echo "demo: FAILED: the screenshot helper did not build:"
      sed 's/^/  /' "$work/steward/shot.log"
      return 1
    fi
    mv "$work/steward/stewardShot" "$shot"
  fi
  export STEWARD_SHOT=$shot RTI_ASSISTANT_HOME=$work/steward/home
  # Qt's runtime files in the demo's directory too, owner-only as Qt wants them.
  mkdir -p -m 700 "$work/steward/runtime"
  export XDG_RUNTIME_DIR=$work/steward/runtime
  local rid=$bin/exampleDorazadRid.wix inner=("$bin/run-in-private-netns")
  if ! "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
    echo "demo: $(cat "$work/netns.err")"
    if [ "${QOR_DEMO_REQUIRE_NETNS:-0}" = 1 ]; then
      echo "demo: skipped: this run asks for a private network namespace and none can be made"
      return 77
    fi
    local port
    for port in $(shuf -i 20000-29999 -n 20); do
      (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || break
    done
    echo "demo: running through the loopback interface instead (hubrelay port $port, assistant port $((port + 1)))"
    sed "s/^(setqb RTI_tcpPort [0-9]*)$/(setqb RTI_tcpPort $port)/" "$rid" >"$work/stewardDorazad.wix"
    printf '(setqb RTI_networkInterfaceAddr "127.0.0.1")\n(setqb RTI_mcastTtl 0)\n' >>"$work/stewardDorazad.wix"
    rid=$work/stewardDorazad.wix inner=()
    export RTI_ASSISTANT_PORT=$((port + 1))
  else
    echo "demo: in a private network namespace of their own"
  fi
  if [ "$x" = xvfb ]; then
    # xvfb-run's own files go to the demo's directory, so that nothing of them outlives it.
    waited env TMPDIR="$work/steward" "${inner[@]}" xvfb-run -a -s "-screen 0 1024x768x24" \
      bash "$self" --steward-screens "$bin" "$rid" "$work/steward" "$out"
  else
    waited "${inner[@]}" bash "$self" --steward-screens "$bin" "$rid" "$work/steward" "$out"
  fi
}

case "${1:-}" in
  --federates)
    shift
    run_federates "$@"
    exit $?
    ;;
  --dorazad-federation)
    shift
    cd "$3"
    run_dorazad_federation "$@"
    exit $?
    ;;
  --steward-screens)
    shift
    run_steward_screens "$@"
    exit $?
    ;;
esac

# Which parts of the second stage run: the lead and follower, the time-managed pairs of the older APIs, or all.
only_dorazad=0
export QOR_DEMO_PARTS=all
if [ "${1:-}" = "--dorazad-stage" ]; then
  only_dorazad=1
  QOR_DEMO_PARTS=lead-follower
  shift
elif [ "${1:-}" = "--timed-pairs-stage" ]; then
  only_dorazad=1
  QOR_DEMO_PARTS=timed
  shift
elif [ "${1:-}" = "--java-stage" ]; then
  only_dorazad=1
  QOR_DEMO_PARTS=java
  shift
elif [ "${1:-}" = "--steward-stage" ]; then
  only_dorazad=2
  shift
fi
build=${1:-build/release}
build_dir=$(cd "$build" && pwd)
[ "$#" -eq 0 ] || shift
# Federations named after the build (the second stage alone only): one lead and follower pair in each.
stage_federations=("$@")
[ "$only_dorazad" = 1 ] || stage_federations=()
bin=$(cd "$build/bin" && pwd)
# The steward stage alone may be given a directory into which its checked pictures are copied (docs/images).
steward_images=
if [ "$only_dorazad" = 2 ] && [ "$#" -gt 0 ]; then
  mkdir -p "$1"
  steward_images=$(cd "$1" && pwd)
  stage_federations=()
fi
work=$(mktemp -d)
# Every process the demo starts carries this mark in its environment (daemons, X server and federates too), so
# that, however the demo ends, none of them outlives it.
export QOR_DEMO_MARK=$work
demo_processes() {
  local file pid
  for file in $(grep -lzx "QOR_DEMO_MARK=$work" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    [ "$pid" = "$$" ] || [ "$pid" = "$BASHPID" ] || echo "$pid"
  done
}
# Ends what is left of the demo's processes (asked first, then killed) and removes the shared-memory segments they
# made, then the demo's directory.
end_demo() {
  local pids pid segment creator
  pids=$(demo_processes)
  if [ -n "$pids" ]; then
    # shellcheck disable=SC2086
    kill -TERM $pids 2>/dev/null || true
    for _ in $(seq 1 50); do
      [ -n "$(demo_processes)" ] || break
      sleep 0.1
    done
    pids="$pids $(demo_processes)"
    # shellcheck disable=SC2046
    kill -KILL $(demo_processes) 2>/dev/null || true
  fi
  while read -r segment _ creator _; do
    for pid in $pids; do
      [ "$creator" = "$pid" ] && ipcrm -m "$segment" 2>/dev/null
    done
  done < <(ipcs -m -p 2>/dev/null | awk '$1 ~ /^[0-9]+$/')
  rm -rf "$work"
}
trap end_demo EXIT
trap 'echo "demo: interrupted: ending its processes"; exit 130' INT TERM
# Nothing of the federates' own (pid files, logs, saves) outlives the demo; no assistant is involved.
export RTI_PID_PATH=$work RTI_ASSISTANT_DISABLE=1
cd "$work"

# The second stage's verdict; 77 (skipped) passes through.
judge_dorazad_stage() {
  local status=0
  dorazad_stage "$bin" "$work" "${stage_federations[@]}" || status=$?
  if [ "$status" -eq 0 ]; then
    echo "demo: every step of the federation through the dorazad succeeded"
  elif [ "$status" -ne 77 ]; then
    echo "demo: FAILED: a step of the federation through the dorazad did not succeed (see the lines above)"
    status=1
  fi
  return "$status"
}

# The steward stage's verdict: the pictures it wrote, or why not; 77 (no X server) passes through.
judge_steward_stage() {
  local status=0
  steward_stage "$bin" "$work" || status=$?
  if [ "$status" -eq 0 ]; then
    echo "demo: the steward showed the federation: $(cd "$build_dir/demo" && ls steward-*.png | tr '\n' ' ')(in $build_dir/demo)"
    if [ -n "$steward_images" ]; then
      mkdir -p "$steward_images"
      cp "$build_dir"/demo/steward-*.png "$steward_images/"
      echo "demo: and copied them into $steward_images"
    fi
  elif [ "$status" -ne 77 ]; then
    echo "demo: FAILED: the steward stage did not succeed (see the lines above)"
    status=1
  fi
  return "$status"
}

if [ "$only_dorazad" = 1 ]; then
  status=0
  judge_dorazad_stage || status=$?
  exit "$status"
fi
if [ "$only_dorazad" = 2 ]; then
  status=0
  judge_steward_stage || status=$?
  exit "$status"
fi

waited "$bin/rti-selfcheck"

echo
echo "demo: two example federates written to the IEEE 1516-2010 API, one written to the IEEE 1516-2000 API and one"
echo "demo: written to the HLA 1.3 API"
status=0
if "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
  echo "demo: in a private network namespace of their own"
  waited "$bin/run-in-private-netns" bash "$self" --federates "$bin" "$bin/exampleRid.wix" || status=$?
else
  echo "demo: $(cat "$work/netns.err")"
  echo "demo: running the federates over multicast on the loopback interface instead (interface 127.0.0.1, TTL 0)"
  { cat "$bin/exampleRid.wix"; printf '(setqb RTI_networkInterfaceAddr "127.0.0.1")\n(setqb RTI_mcastTtl 0)\n'; } \
    >"$work/loopback.wix"
  run_federates "$bin" "$work/loopback.wix" &
  wait $! || status=$?
fi
if [ "$status" -ne 0 ]; then
  echo "demo: FAILED: the example federates did not complete their exchange (see their lines above)"
  exit 1
fi
echo "demo: the example federates exchanged everything they sent"

echo
status=0
judge_dorazad_stage || status=$?
[ "$status" -eq 0 ] || exit "$status"

echo
stewarded=0
judge_steward_stage || stewarded=$?
[ "$stewarded" -eq 77 ] || exit "$stewarded"
