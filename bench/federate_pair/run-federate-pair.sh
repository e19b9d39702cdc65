#!/usr/bin/env bash
# Runs the benchmark federate pair RUNS times (default 3), each run in a private network namespace of its own (over
# multicast on the loopback interface only where no namespace can be made, saying so), prints each run's figures and
# then the median of each figure. Exits non-zero when a run fails.
#   run-federate-pair.sh BUILD_DIR [RUNS] [extra sender options...]
# With FEDERATE_PAIR_DORAZAD=1 each run first starts bin/dorazad (which starts its hubrelay) in the run's namespace
# and the pair reads benchDorazadRid.wix: every reliable message then travels over TCP through the hubrelay.
# With FEDERATE_PAIR_DEFAULT_RID=1 the pair (and the dorazad) read the RID a user starts with instead:
# benchDefaultRid.wix (every setting at its default) or benchDefaultDorazadRid.wix (only RTI_useDorAzad 1).
set -euo pipefail

bench_name="federate pair"
# shellcheck source=../dorazad-run.sh
source "$(dirname "${BASH_SOURCE[0]}")/../dorazad-run.sh"
# shellcheck source=../bench-figures.sh
source "$(dirname "${BASH_SOURCE[0]}")/../bench-figures.sh"

# One run: the receiver in the background, the sender in front, each with a watchdog.
run_pair() {
  local bin=$1 rid=$2
  shift 2
  if [ "${FEDERATE_PAIR_DORAZAD:-0}" = 1 ]; then
    trap stop_dorazad EXIT
    start_dorazad "$bin" "$rid" || return 1
  fi
  timeout --kill-after=5 300 "$bin/bench-federate-pair" --role receiver --rid "$rid" >&2 &
  local receiver=$! status=0
  timeout --kill-after=5 300 "$bin/bench-federate-pair" --role sender --rid "$rid" "$@" || status=$?
  wait "$receiver" || status=1
  stop_dorazad
  return $status
}

if [ "${1:-}" = "--pair" ]; then
  shift
  run_pair "$@"
  exit $?
fi

build=${1:-build/release}
runs=${2:-3}
shift $(($# < 2 ? $# : 2))
self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
enter_work_dir "$build"

rid=$bin/benchRid.wix
[ "${FEDERATE_PAIR_DEFAULT_RID:-0}" = 1 ] && rid=$bin/benchDefaultRid.wix
if [ "${FEDERATE_PAIR_DORAZAD:-0}" = 1 ]; then
  rid=$bin/benchDorazadRid.wix
  [ "${FEDERATE_PAIR_DEFAULT_RID:-0}" = 1 ] && rid=$bin/benchDefaultDorazadRid.wix
  echo "federate pair: through the dorazad and its hubrelay (RTI_useDorAzad 1)"
fi
[ "${FEDERATE_PAIR_DEFAULT_RID:-0}" = 1 ] && echo "federate pair: default RID settings ($(basename "$rid"))"
if "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
  echo "federate pair: runs: $runs, each in a private network namespace of its own; processors: $(nproc)"
  namespace=yes
else
  echo "federate pair: $(cat "$work/netns.err")"
  echo "federate pair: running over multicast on the loopback interface instead (interface 127.0.0.1, TTL 0)"
  { cat "$rid"; printf '(setqb RTI_networkInterfaceAddr "127.0.0.1")\n(setqb RTI_mcastTtl 0)\n'; } >"$work/loopback.wix"
  rid=$work/loopback.wix
  namespace=no
fi

: >"$work/figures"
for run in $(seq 1 "$runs"); do
  echo "== run $run"
  if [ "$namespace" = yes ]; then
    record_run "run $run" "$bin/run-in-private-netns" bash "$self" --pair "$bin" "$rid" "$@" || exit 1
  else
    record_run "run $run" run_pair "$bin" "$rid" "$@" || exit 1
  fi
done

echo "== median of $runs runs"
print_medians
