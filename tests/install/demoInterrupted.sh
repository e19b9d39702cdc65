#!/usr/bin/env bash
# The demo interrupted as a terminal's Ctrl-C interrupts it (SIGINT to its whole process group) at points of each
# stage: it ends within a bound and leaves no process of its own (dorazad, hubrelay, steward, X server, federates,
# Java), no shared-memory segment they made, no X server lock and no work directory behind.
#
#   demoInterrupted.sh BUILD SOURCE
set -uo pipefail
build=$(cd "$1" && pwd)
source_root=$(cd "$2" && pwd)
demo=$source_root/scripts/demo.sh

# Each case: the demo's arguments before BUILD, and the line after which it is interrupted.
cases=(
  "--dorazad-stage|demo: the dorazad runs, its hubrelay accepts connections"
  "--dorazad-stage|^lead: step 2 time management"
  "--timed-pairs-stage|^lead2000: joined"
  "|demo: starting example-receiver"
)
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  cases+=("--steward-stage|demo: starting the steward on X display"
          "--steward-stage|^demo: starting the dorazad (it starts its hubrelay) and, under the steward's watch")
else
  echo "demoInterrupted: no xvfb-run or xdotool: the steward stage's cases are left out"
fi
if [ "${QOR_DEMO_INTERRUPT_JAVA:-1}" = 1 ]; then
  cases+=("--java-stage|^lead2010: joined")
fi

top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
failed=0

# The processes of one run: those of its session and those carrying its mark.
run_processes() {
  local sid=$1 tmp=$2 file pid
  ps -eo pid=,sid= | awk -v s="$sid" '$2 == s { print $1 }'
  for file in $(grep -lz "^QOR_DEMO_MARK=$tmp/" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    echo "${pid%/environ}"
  done
}
describe() {
  local pid
  for pid in "$@"; do
    echo "  $pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  done
}

number=0
for entry in "${cases[@]}"; do
  number=$((number + 1))
  arguments=${entry%%|*} point=${entry#*|}
  tmp=$top/run$number
  mkdir -p "$tmp"
  # The X server locks there before the case, with their owners: other programs' servers (a stale lock of a killed
  # one among them) are not the demo's, whatever process ids the demo's processes had.
  locks_before=$(for lock in /tmp/.X*-lock; do [ -e "$lock" ] && echo "$lock $(tr -d ' \n' <"$lock" 2>/dev/null)"; done)
  log=$tmp.log
  # A session of its own, so that the whole group can be interrupted and its members found; SIGINT as a terminal's
  # foreground job has it (a job started in the background has it ignored, which its shell cannot undo).
  # shellcheck disable=SC2086 # no arguments for the whole demo
  TMPDIR=$tmp QOR_DEMO_REQUIRE_NETNS=1 setsid env --default-signal=INT bash "$demo" $arguments "$build" >"$log" 2>&1 \
    </dev/null &
  leader=$!
  seen=" "
  reached=0
  for _ in $(seq 1 1800); do
    for pid in $(run_processes "$leader" "$tmp"); do
      case $seen in *" $pid "*) ;; *) seen+="$pid " ;; esac
    done
    if grep -q -- "$point" "$log"; then
      reached=1
      break
    fi
    kill -0 "$leader" 2>/dev/null || break
    sleep 0.1
  done
  label="case $number (${arguments:-the whole demo}, after \"$point\")"
  if [ "$reached" != 1 ]; then
    if grep -q "skipped" "$log" && ! kill -0 "$leader" 2>/dev/null; then
      echo "demoInterrupted: $label: the stage was skipped here:"
      grep skipped "$log" | sed 's/^/  /'
      continue
    fi
    echo "demoInterrupted: FAILED: $label: the point was not reached; the demo's lines:"
    sed 's/^/  /' "$log"
    kill -KILL -- -"$leader" 2>/dev/null
    failed=1
    continue
  fi
  sleep 0.5
  kill -INT -- -"$leader" 2>/dev/null
  ended=0
  for _ in $(seq 1 600); do
    kill -0 "$leader" 2>/dev/null || { ended=1; break; }
    sleep 0.1
  done
  wait "$leader" 2>/dev/null
  if [ "$ended" != 1 ]; then
    echo "demoInterrupted: FAILED: $label: the demo did not end within 60 s of the interruption"
    kill -KILL -- -"$leader" 2>/dev/null
    failed=1
  fi
  # Whatever it left has a few seconds to go (a daemon ends after its parent).
  left=""
  for _ in $(seq 1 50); do
    left=$(run_processes "$leader" "$tmp" | sort -u | tr '\n' ' ')
    [ -n "${left// /}" ] || break
    sleep 0.1
  done
  if [ -n "${left// /}" ]; then
    echo "demoInterrupted: FAILED: $label: processes of the demo remain:"
    # shellcheck disable=SC2086
    describe $left
    # shellcheck disable=SC2086
    kill -KILL $left 2>/dev/null
    failed=1
  fi
  # Pids wrap (at pid_max) while other programs run beside the demo: a creator that still lives outside the
  # demo's session and without its mark took a pid the demo had used, and its segment is not the demo's.
  demo_now=" $(run_processes "$leader" "$tmp" | tr '\n' ' ') "
  segments=$(ipcs -m -p 2>/dev/null | awk '$1 ~ /^[0-9]+$/ { print $1 " " $3 }' | while read -r id creator; do
    case $seen in *" $creator "*)
      case $demo_now in *" $creator "*) ;; *) [ -e "/proc/$creator" ] && continue ;; esac
      echo "$id"
      ;;
    esac
  done)
  if [ -n "$segments" ]; then
    echo "demoInterrupted: FAILED: $label: shared-memory segments of the demo remain: $segments"
    for id in $segments; do ipcrm -m "$id" 2>/dev/null; done
    failed=1
  fi
  for lock in /tmp/.X*-lock; do
    [ -e "$lock" ] || continue
    owner=$(tr -d ' \n' <"$lock" 2>/dev/null)
    printf '%s\n' "$locks_before" | grep -qxF "$lock $owner" && continue
    case $seen in *" $owner "*)
      echo "demoInterrupted: FAILED: $label: the X server's lock $lock remains"
      failed=1
      ;;
    esac
  done
  if [ -n "$(ls -A "$tmp")" ]; then
    echo "demoInterrupted: FAILED: $label: the demo's directory remains: $(ls -A "$tmp" | tr '\n' ' ')"
    failed=1
  fi
  if ! grep -q "^demo: interrupted" "$log"; then
    echo "demoInterrupted: FAILED: $label: the demo did not say it was interrupted; its lines:"
    sed 's/^/  /' "$log"
    failed=1
  fi
  [ "$failed" = 1 ] || echo "demoInterrupted: $label: ended and left nothing behind"
done
[ "$failed" = 0 ] && echo "demoInterrupted: every interrupted run left nothing behind"
exit "$failed"
