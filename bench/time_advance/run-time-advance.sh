#!/usr/bin/env bash
# Runs the time-advance benchmark RUNS times (default 3) for each federate count of TIME_ADVANCE_COUNTS (default
# "2 8"), each run in a private network namespace of its own with bin/dorazad (which starts its hubrelay) on
# loopback, prints each run's figures and then the median and spread of each figure per federate count. Exits
# non-zero when a run fails.
#   run-time-advance.sh BUILD_DIR [RUNS] [extra federate options...]
# BENCH_RID=default (the default) runs the federates with a RID file holding only (setqb RTI_useDorAzad 1), the RTI's
# defaults otherwise; BENCH_RID=tuned with the benchmark's own benchTimeRid.wix. Federate 1 joins first; federate 0's
# connect and join, in its figures, are those of a later federate. BENCH_TAG names the runs for the summary of `make
# bench` (the federate count is added to it, see save_figures). BENCH_RT=1 runs each federation (the dorazad, its
# hubrelay and the federates) at real-time priority (chrt -f 1): on a machine busy with other work the figures then
# show the federation's own costs rather than its waits for a processor, for before/after comparisons; what a user
# gets is the default. TIME_ADVANCE_SHM=1 puts the dorazad and the federates on the host's shared-memory queue alone
# (RTI_sharedMemoryMode 1), as the federate pair's runner does, so that the grant cycle shows the same steps without
# the network's hops. TIME_ADVANCE_GRANT_BUDGET=N gives each federate N/count grants (at most 5000, at least 500)
# instead of the program's default, so that large federations keep the run short. Federate 0 is told the dorazad's
# and the hubrelay's pids (BENCH_WATCH_PIDS) for the idle figure (--idle). TIME_ADVANCE_CHURN=N runs N processes
# beside the federation that open and close connections to the hubrelay's port (TIME_ADVANCE_CHURN_PORT, default
# 4000) as fast as they can, for the grant rate under connection churn.
set -euo pipefail

bench_name="time advance"
# shellcheck source=../dorazad-run.sh
source "$(dirname "${BASH_SOURCE[0]}")/../dorazad-run.sh"
# shellcheck source=../bench-figures.sh
source "$(dirname "${BASH_SOURCE[0]}")/../bench-figures.sh"

# One run inside the namespace: the dorazad, the other federates in the background (federate 1 first, until it has
# joined), federate 0 in front, each with a watchdog.
run_federation() {
  local bin=$1 rid=$2 count=$3
  shift 3
  if [ "${TIME_ADVANCE_SHM:-0}" = 1 ]; then
    trap stop_shm_dorazad EXIT
    start_shm_dorazad "$bin" "$rid" || return 1
  else
    trap stop_dorazad EXIT
    start_dorazad "$bin" "$rid" || return 1
  fi
  local watch
  watch="$(ps -o pid= --ppid "$dorazad" 2>/dev/null || true) $(cat "$RTI_PID_PATH" 2>/dev/null || true)"
  local churners=()
  for _ in $(seq 1 "${TIME_ADVANCE_CHURN:-0}"); do
    timeout 300 python3 -c '
import socket, sys
port = int(sys.argv[1])
while True:
    batch = []
    for _ in range(64):
        s = socket.socket()
        s.setblocking(False)
        try:
            s.connect(("127.0.0.1", port))
        except OSError:
            pass
        batch.append(s)
    for s in batch:
        s.close()
' "${TIME_ADVANCE_CHURN_PORT:-4000}" >/dev/null 2>&1 &
    churners+=($!)
  done
  local pids=() status=0 first=$BENCH_WORK/federate1.out
  for index in $(seq 1 $((count - 1))); do
    if [ "$index" = 1 ]; then
      timeout --kill-after=5 300 "$bin/bench-time-advance" --federates "$count" --index 1 --rid "$rid" "$@" \
        >"$first" 2>&1 &
      pids+=($!)
      wait_joined "$first" "$!" || echo "$bench_name: federate 1 did not join within 30 s" >&2
    else
      timeout --kill-after=5 300 "$bin/bench-time-advance" --federates "$count" --index "$index" --rid "$rid" "$@" \
        >&2 &
      pids+=($!)
    fi
  done
  BENCH_WATCH_PIDS=$watch timeout --kill-after=5 300 "$bin/bench-time-advance" --federates "$count" --index 0 \
    --rid "$rid" "$@" \
    >"$BENCH_WORK/federate0.out" || status=$?
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  for pid in ${churners[@]+"${churners[@]}"}; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  if [ "${TIME_ADVANCE_SHM:-0}" = 1 ]; then stop_shm_dorazad; else stop_dorazad; fi
  cat "$first" >&2
  grep -v '^FIGURES ' "$BENCH_WORK/federate0.out" || true
  sed -n "s/^FIGURES .*/& $(joined_figures "$first" first_)/p" "$BENCH_WORK/federate0.out"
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
self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
enter_work_dir "$build"
kind=${BENCH_RID:-default}
rid=$(bench_rid "$kind" 1 "$bin/benchTimeRid.wix")

if ! "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
  echo "time advance: SKIPPED: $(cat "$work/netns.err")"
  exit 0
fi
if [ "${TIME_ADVANCE_SHM:-0}" = 1 ]; then
  # A queue of this runner's own: the RID file names it, and the queue manager reads the same file.
  { cat "$rid"; printf '(setqb RTI_sharedMemoryMode 1)\n(setqb RTI_sharedMemoryName "qorbench-time-%s")\n' "$$"; } \
    >"$work/shmRid.wix"
  rid=$work/shmRid.wix
fi
describe="RID: $kind"
[ "${TIME_ADVANCE_SHM:-0}" = 1 ] && describe="$describe; on the host's shared-memory queue (RTI_sharedMemoryMode 1)"
priority=()
if [ "${BENCH_RT:-0}" = 1 ]; then
  if chrt -f 1 true 2>/dev/null; then
    priority=(chrt -f 1)
    describe="$describe; real-time priority (BENCH_RT=1)"
  else
    echo "time advance: BENCH_RT=1 asked for, but chrt -f 1 is not permitted here: normal priority" >&2
  fi
fi
[ "$kind" = tuned ] && describe="RID: tuned, benchTimeRid.wix"
echo "time advance: runs: $runs, each in a private network namespace of its own; $describe; processors: $(nproc);" \
  "load: $(cut -d' ' -f1-3 /proc/loadavg)"

for count in ${TIME_ADVANCE_COUNTS:-2 8}; do
  : >"$work/figures"
  grants=()
  if [ -n "${TIME_ADVANCE_GRANT_BUDGET:-}" ]; then
    n=$((TIME_ADVANCE_GRANT_BUDGET / count))
    grants=(--grants $((n > 5000 ? 5000 : n < 500 ? 500 : n)))
  fi
  for run in $(seq 1 "$runs"); do
    echo "== $count federates, run $run"
    record_run "$count federates, run $run" ${priority[@]+"${priority[@]}"} "$bin/run-in-private-netns" \
      bash "$self" --federation "$bin" "$rid" "$count" ${grants[@]+"${grants[@]}"} "$@" || exit 1
  done
  echo "== $count federates: median of $runs runs (spread)"
  print_medians
  save_figures "${BENCH_TAG:-time_advance}_$count"
done
