#!/usr/bin/env bash
# The latency budget of one grant cycle (2 federates in lock-step, regulating and constrained, lookahead 1) and of one
# reliable interaction round trip (the benchmark federate pair), both through bin/dorazad and its hubrelay with the
# default RID settings, each in a private network namespace of its own. While the federates are in their steady
# phase, perf records for WINDOW seconds (default 0.5) the system calls, wake-ups and CPU switches of the federation's
# processes; budget.py then walks the critical path of every cycle back from its end (who ran, who
# woke whom, which system call) and prints each hop and each kind with its measured share.
#   run-latency-budget.sh BUILD_DIR [WINDOW]
# Needs perf with access to the sched_waking and raw_syscalls tracepoints (root, or perf_event_paranoid -1) and python3;
# says SKIPPED and exits 0 without them. The tracing itself slows each cycle: the cycle under tracing is printed.
# LATENCY_BUDGET_KEEP=DIR keeps the traces and their text there. BENCH_RT=1 runs the federation at real-time priority
# (chrt -f 1), as bench/time_advance/run-time-advance.sh does, so that a busy machine's waits for a processor stay
# out of the budget.
set -euo pipefail

bench_name="latency budget"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../dorazad-run.sh
source "$here/../dorazad-run.sh"
# shellcheck source=../bench-figures.sh
source "$here/../bench-figures.sh"

# Waits a bounded time (60 s) for "PATTERN pid=N" in FILE and prints N.
wait_marked() {
  local file=$1 pattern=$2
  for _ in $(seq 1 600); do
    if grep -q "$pattern pid=" "$file" 2>/dev/null; then
      sed -n "s/^.*$pattern pid=\\([0-9]*\\).*$/\\1/p" "$file" | head -1
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Records WINDOW seconds of the system calls, wake-ups and CPU switches of PIDS (comma-separated); warns when perf
# lost events.
record() {
  local out=$1 window=$2 pids=$3
  perf record -o "$out.data" -m 16M --switch-events -e raw_syscalls:sys_enter -e raw_syscalls:sys_exit \
    -e sched:sched_waking -p "$pids" -- sleep "$window" >/dev/null 2>"$out.err" || { cat "$out.err" >&2; return 1; }
  grep -i 'lost' "$out.err" >&2 || true
}

# One case inside the namespace: the federation, then the trace of its steady phase. Leaves in OUT.roles the
# processes ("PID ROLE") and in OUT.marker the pid of the federate whose main thread marks the cycles.
pids=()
# shellcheck disable=SC2317 # called by the EXIT trap
end_case() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  stop_dorazad
}
run_case() {
  local bin=$1 rid=$2 case=$3 out=$4 window=$5
  trap end_case EXIT
  start_dorazad "$bin" "$rid" || return 1
  local first=$out.first.out second=$out.second.out status=0 marker other
  if [ "$case" = grant ]; then
    timeout --kill-after=5 300 "$bin/bench-time-advance" --federates 2 --index 1 --rid "$rid" --grants 40000 \
      --pings 10 >"$first" 2>&1 &
    pids+=($!)
    wait_joined "$first" "$!" || echo "$bench_name: federate 1 did not join within 30 s" >&2
    timeout --kill-after=5 300 "$bin/bench-time-advance" --federates 2 --index 0 --rid "$rid" --grants 40000 \
      --pings 10 --mark 1 >"$second" 2>&1 &
    pids+=($!)
    marker=$(wait_marked "$second" ADVANCING) || { echo "$bench_name: no ADVANCING from federate 0" >&2; return 1; }
  else
    timeout --kill-after=5 300 "$bin/bench-federate-pair" --role receiver --rid "$rid" --mark 1 >"$first" 2>&1 &
    pids+=($!)
    wait_joined "$first" "$!" || echo "$bench_name: the receiver did not join within 30 s" >&2
    timeout --kill-after=5 300 "$bin/bench-federate-pair" --role sender --rid "$rid" --pings 40000 --burst 1000 \
      --mark 1 >"$second" 2>&1 &
    pids+=($!)
    marker=$(wait_marked "$second" PINGING) || { echo "$bench_name: no PINGING from the sender" >&2; return 1; }
  fi
  other=$(sed -n 's/^.*: JOINED .* pid=\([0-9]*\).*$/\1/p' "$first" | head -1)
  local hub doraz
  hub=$(cat "$RTI_PID_PATH")
  # $dorazad is its watchdog; the dorazad is the watchdog's child.
  doraz=$(cut -d' ' -f1 "/proc/$dorazad/task/$dorazad/children" 2>/dev/null || true)
  [ -n "$doraz" ] || doraz=$(ps -o pid= --ppid "$dorazad" | tr -d ' ' | head -1)
  if [ "$case" = grant ]; then
    printf '%s federate 0\n%s federate 1\n' "$marker" "$other" >"$out.roles"
  else
    printf '%s sender\n%s receiver\n' "$marker" "$other" >"$out.roles"
  fi
  printf '%s hubrelay\n%s dorazad\n' "$hub" "$doraz" >>"$out.roles"
  echo "$marker" >"$out.marker"
  sleep 0.1
  record "$out" "$window" "$marker,$other,$hub,$doraz" || status=1
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  pids=()
  stop_dorazad
  grep -v '^FIGURES ' "$second" | grep -E 'grants per second|grant cycle|round trip over|FAILED' || true
  [ "$status" = 0 ] || { cat "$first" "$second" >&2; }
  return $status
}

if [ "${1:-}" = "--case" ]; then
  shift
  run_case "$@"
  exit $?
fi

build=${1:-build/release}
window=${2:-0.5}
self=$here/$(basename "${BASH_SOURCE[0]}")
enter_work_dir "$build"
if ! command -v perf >/dev/null || ! command -v python3 >/dev/null; then
  echo "$bench_name: SKIPPED: needs perf and python3"
  exit 0
fi
if ! perf record -q -o "$work/check.data" -e sched:sched_waking -e raw_syscalls:sys_enter --switch-events -- true \
  >/dev/null 2>"$work/check.err"; then
  echo "$bench_name: SKIPPED: perf cannot record the sched and raw_syscalls tracepoints here: $(head -1 "$work/check.err")"
  exit 0
fi
if ! "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
  echo "$bench_name: SKIPPED: $(cat "$work/netns.err")"
  exit 0
fi
rid=$(bench_rid default 1 "")
priority=()
describe=""
if [ "${BENCH_RT:-0}" = 1 ]; then
  if chrt -f 1 true 2>/dev/null; then
    priority=(chrt -f 1)
    describe=" real-time priority (BENCH_RT=1);"
  else
    echo "$bench_name: BENCH_RT=1 asked for, but chrt -f 1 is not permitted here: normal priority" >&2
  fi
fi
echo "$bench_name: RID: default ((setqb RTI_useDorAzad 1)); trace window ${window} s;$describe processors: $(nproc);" \
  "load: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
for case in grant rtt; do
  if [ "$case" = grant ]; then
    echo "== one grant cycle: 2 federates in lock-step through the dorazad (marker: federate 0's timeAdvanceRequest)"
  else
    echo "== one reliable interaction round trip through the dorazad (marker: the sender's ping; both federates wait" \
      "asleep in evokeCallback here, where make bench's pair polls)"
  fi
  out=$work/$case
  if ! ${priority[@]+"${priority[@]}"} "$bin/run-in-private-netns" bash "$self" --case "$bin" "$rid" "$case" "$out" "$window"; then
    echo "$bench_name: $case FAILED"
    status=1
    continue
  fi
  perf script -i "$out.data" --show-switch-events -F comm,pid,tid,cpu,time,event,trace --ns >"$out.txt" 2>/dev/null
  echo "(the federates' own figures above are over their whole run, of which the trace window is a small part)"
  python3 "$here/budget.py" "$out.txt" "$out.roles" "$(cat "$out.marker")" || status=1
  [ -z "${LATENCY_BUDGET_KEEP:-}" ] || cp "$out".* "$LATENCY_BUDGET_KEEP"/
done
exit $status
