#!/usr/bin/env bash
# Runs the time-advance benchmark RUNS times (default 3) for 2 and for 8 federates, each run in a private network
# namespace of its own with bin/dorazad (which starts its hubrelay) on loopback, prints each run's figures and then
# the median of each figure per federate count. Exits non-zero when a run fails.
#   run-time-advance.sh BUILD_DIR [RUNS] [extra federate options...]
set -euo pipefail

bench_name="time advance"
# shellcheck source=../dorazad-run.sh
source "$(dirname "${BASH_SOURCE[0]}")/../dorazad-run.sh"
# shellcheck source=../bench-figures.sh
source "$(dirname "${BASH_SOURCE[0]}")/../bench-figures.sh"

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
self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
enter_work_dir "$build"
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
    record_run "$count federates, run $run" \
      "$bin/run-in-private-netns" bash "$self" --federation "$bin" "$rid" "$count" "$@" || exit 1
  done
  echo "== $count federates: median of $runs runs"
  print_medians
done
