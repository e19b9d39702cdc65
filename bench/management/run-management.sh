#!/usr/bin/env bash
# Runs the federation management benchmark RUNS times (default 3), each run in a private network namespace of its
# own with bin/dorazad (which starts its hubrelay) and the RTI's default settings through it (a RID file holding only
# (setqb RTI_useDorAzad 1)): one federate's rounds of create, join, resign and destroy, its 99 cycles of create, join
# and resign, and a round of ten federation-wide synchronization points among ten federates. Prints each run's
# figures and then the median and spread of each figure; saved for the summary of `make bench` under the tags
# manage_rounds, manage_cycles and manage_sync. Exits non-zero when a run fails.
#   run-management.sh BUILD_DIR [RUNS]
set -euo pipefail

bench_name="federation management"
# shellcheck source=../dorazad-run.sh
source "$(dirname "${BASH_SOURCE[0]}")/../dorazad-run.sh"
# shellcheck source=../bench-figures.sh
source "$(dirname "${BASH_SOURCE[0]}")/../bench-figures.sh"

# One run inside the namespace: the dorazad, then the benchmark in the role given (the synchronization rounds with
# FEDERATES processes, the leader in front), each with a watchdog.
run_role() {
  local bin=$1 rid=$2 role=$3 rounds=$4 federates=${5:-1}
  trap stop_dorazad EXIT
  start_dorazad "$bin" "$rid" || return 1
  local members=() status=0 i
  for i in $(seq 1 $((federates - 1))); do
    timeout --kill-after=5 120 "$bin/bench-management" --role "$role" --rounds "$rounds" --federates "$federates" \
      --index "$i" --rid "$rid" --fom "$bin/benchFom.xml" >"$BENCH_WORK/member$i.out" 2>&1 &
    members+=($!)
  done
  timeout --kill-after=5 120 "$bin/bench-management" --role "$role" --rounds "$rounds" --federates "$federates" \
    --index 0 --rid "$rid" --fom "$bin/benchFom.xml" || status=$?
  for i in "${!members[@]}"; do
    wait "${members[$i]}" || { status=1; cat "$BENCH_WORK/member$((i + 1)).out" >&2; }
  done
  stop_dorazad
  return $status
}

if [ "${1:-}" = "--role" ]; then
  shift
  run_role "$@"
  exit $?
fi

build=${1:-build/release}
runs=${2:-3}
self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
enter_work_dir "$build"
rid=$(bench_rid default 1 "")
if ! "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
  echo "federation management: SKIPPED: $(cat "$work/netns.err")"
  exit 0
fi
echo "federation management: through the dorazad and its hubrelay, RID: default; runs: $runs, each in a private" \
  "network namespace of its own; processors: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
measure() {
  local tag=$1 title=$2
  shift 2
  echo "== $title"
  : >"$work/figures"
  for run in $(seq 1 "$runs"); do
    record_run "$title, run $run" "$bin/run-in-private-netns" bash "$self" --role "$bin" "$rid" "$@" || status=1
  done
  if [ -s "$work/figures" ]; then
    echo "== median of $runs runs (spread)"
    print_medians
    save_figures "$tag"
  fi
}
measure manage_rounds "20 rounds of create, join, resign and destroy" rounds 20
measure manage_cycles "99 cycles of create, join and resign" cycles 99
measure manage_sync "rounds of ten synchronization points among ten federates" sync 5 10
exit $status
