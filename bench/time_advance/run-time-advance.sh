#!/usr/bin/env bash
# Runs the time-advance benchmark RUNS times (default 3) for 2 and for 8 federates, each run in a private network
# namespace of its own with bin/dorazad (which starts its hubrelay) on loopback, prints each run's figures and then
# the median of each figure per federate count. Exits non-zero when a run fails.
#   run-time-advance.sh BUILD_DIR [RUNS] [extra federate options...]
set -euo pipefail

# The dorazad of one run, and the hubrelay it started (found through its pid file); both ended on the way out.
dorazad=
stop_dorazad() {
  [ -n "$dorazad" ] || return 0
  kill -INT "$dorazad" 2>/dev/null || true
  for _ in $(seq 1 50); do kill -0 "$dorazad" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$dorazad" 2>/dev/null || true
  wait "$dorazad" 2>/dev/null || true
  dorazad=
  local hubrelay
  hubrelay=$(cat "$RTI_PID_PATH" 2>/dev/null || true)
  [ -n "$hubrelay" ] || return 0
  for _ in $(seq 1 50); do kill -0 "$hubrelay" 2>/dev/null || return 0; sleep 0.1; done
  kill -TERM "$hubrelay" 2>/dev/null || true
  sleep 0.5
  kill -KILL "$hubrelay" 2>/dev/null || true
}

# Starts the dorazad and waits a bounded time for its hubrelay to run and accept connections.
start_dorazad() {
  local bin=$1 rid=$2 port
  port=$(sed -n 's/^(setqb RTI_tcpPort \([0-9]*\))$/\1/p' "$rid")
  rm -f "$RTI_PID_PATH"
  timeout --kill-after=5 330 "$bin/dorazad" -R "$rid" >"$RTI_PID_PATH.log" 2>&1 &
  dorazad=$!
  for _ in $(seq 1 150); do
    if [ -s "$RTI_PID_PATH" ] && (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      sleep 0.5  # the dorazad's own connection to it
      return 0
    fi
    kill -0 "$dorazad" 2>/dev/null || break
    sleep 0.1
  done
  echo "time advance: the dorazad did not start its hubrelay within 15 s:" >&2
  cat "$RTI_PID_PATH.log" >&2
  return 1
}

# One run inside the namespace: the dorazad, the other federates in the background, federate 0 in front, each with
# a watchdog.
run_federation() {
  local bin=$1 rid=$2 count=$3
  shift 3
  trap stop_dorazad EXIT
  start_dorazad "$bin" "$rid" || return 1
  local pids=() status=0
  for index in $(seq 1 $((count - 1))); do
    timeout --kill-after=5 300 "$bin/bench-time-advance" --federates "$count" --index "$index" --rid "$rid" "$@" >&2 &
    pids+=($!)
  done
  timeout --kill-after=5 300 "$bin/bench-time-advance" --federates "$count" --index 0 --rid "$rid" "$@" || status=$?
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  stop_dorazad
  return $status
}

if [ "${1:-}" = "--federation" ]; then
  shift
  run_federation "$@"
  exit $?
fi

build=${1:-build/release}
runs=${2:-3}
shift $(($# < 2 ? $# : 2))
bin=$(cd "$build/bin" && pwd)
self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export RTI_PID_PATH=$work/hubrelay.pid RTI_ASSISTANT_DISABLE=1
cd "$work"
rid=$bin/benchTimeRid.wix

if ! "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
  echo "time advance: SKIPPED: $(cat "$work/netns.err")"
  exit 0
fi
echo "time advance: runs: $runs, each in a private network namespace of its own; processors: $(nproc)"

for count in 2 8; do
  : >"$work/figures"
  for run in $(seq 1 "$runs"); do
    echo "== $count federates, run $run"
    status=0
    "$bin/run-in-private-netns" bash "$self" --federation "$bin" "$rid" "$count" "$@" >"$work/run.out" || status=$?
    grep -v '^FIGURES ' "$work/run.out" || true
    if [ "$status" -ne 0 ]; then
      echo "time advance: $count federates, run $run FAILED"
      exit 1
    fi
    grep '^FIGURES ' "$work/run.out" | sed 's/^FIGURES //' >>"$work/figures"
  done
  echo "== $count federates: median of $runs runs"
  for name in $(head -1 "$work/figures" | tr ' ' '\n' | cut -d= -f1); do
    tr ' ' '\n' <"$work/figures" | grep "^$name=" | cut -d= -f2 | sort -g |
      awk -v name="$name" '{ v[NR] = $1 } END { printf "  %-22s %s\n", name, v[int((NR + 1) / 2)] }'
  done
done
