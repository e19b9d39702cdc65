#!/usr/bin/env bash
# Many federates on one host, one command: the lock-step federation (each federate sends one time-stamped interaction
# per step to all the others) at MANY_COUNTS federates (default "2 8 12 16 24 32") with each grant wait loop
# (--wait multiple: evokeMultipleCallbacks(0.0, 0.01); --wait single: evokeCallback(0.01)), and the idle figure: 32
# joined federates waiting with nothing to deliver for IDLE_SECONDS (default 5), their processor time and the
# dorazad's and the hubrelay's read from /proc. Each figure the median of RUNS runs (default 3) with its spread; a
# table at the end gives each count's deliveries per second beside those at 12 federates. Large federations take
# fewer grants (TIME_ADVANCE_GRANT_BUDGET, default 40000 grants shared among the federates of a run).
#   run-many-federates.sh BUILD_DIR [RUNS]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:-build/release}
runs=${2:-3}
if [ -z "${BENCH_FIGURES_OUT:-}" ]; then
  own=$(mktemp)
  trap 'rm -f "$own"' EXIT
  export BENCH_FIGURES_OUT=$own
fi
counts=${MANY_COUNTS:-2 8 12 16 24 32}
echo "many federates: runs: $runs; counts: $counts; processors: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
for wait in multiple single; do
  echo "== lock-step with --wait $wait"
  BENCH_TAG=many_$wait TIME_ADVANCE_COUNTS=$counts TIME_ADVANCE_GRANT_BUDGET=${TIME_ADVANCE_GRANT_BUDGET:-40000} \
    bash "$here/run-time-advance.sh" "$build" "$runs" --wait "$wait" --interactions 1 --pings 200 || status=1
done
for wait in single multiple; do
  echo "== idle federation with --wait $wait"
  BENCH_TAG=idle_$wait TIME_ADVANCE_COUNTS=${IDLE_COUNT:-32} \
    bash "$here/run-time-advance.sh" "$build" "$runs" --wait "$wait" --idle "${IDLE_SECONDS:-5}" || status=1
done

echo
echo "== many federates: medians of $runs runs (processors: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg))"
awk -f "$here/many-federates-summary.awk" "$BENCH_FIGURES_OUT"
exit $status
