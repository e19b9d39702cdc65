#!/usr/bin/env bash
# Runs the benchmark federate pair RUNS times (default 3), each run in a private network namespace of its own (over
# multicast on the loopback interface only where no namespace can be made, saying so), prints each run's figures and
# then the median and spread of each figure. Exits non-zero when a run fails.
#   run-federate-pair.sh BUILD_DIR [RUNS] [extra sender options...]
# With FEDERATE_PAIR_DORAZAD=1 each run first starts bin/dorazad (which starts its hubrelay) in the run's namespace:
# every reliable message then travels over TCP through the hubrelay. BENCH_RID=default (the default) runs the pair
# with the RTI's default settings (through the dorazad a RID file holding only (setqb RTI_useDorAzad 1), without it no
# RID file); BENCH_RID=tuned with the benchmark's own benchRid.wix or benchDorazadRid.wix. The receiver starts first
# and creates the federation; the sender's connect and join are those of a second federate. BENCH_TAG names the runs
# for the summary of `make bench` (see save_figures). With FEDERATE_PAIR_SHM=1 (and FEDERATE_PAIR_DORAZAD=1) the
# dorazad and both federates are on the host's shared-memory queue alone (RTI_sharedMemoryMode 1): the dorazad, its
# first client, starts the queue manager from bin/, and every message goes through the queue.
set -euo pipefail

bench_name="federate pair"
# shellcheck source=../dorazad-run.sh
source "$(dirname "${BASH_SOURCE[0]}")/../dorazad-run.sh"
# shellcheck source=../bench-figures.sh
source "$(dirname "${BASH_SOURCE[0]}")/../bench-figures.sh"

# The other processes of a run whose CPU the sender measures while the federation is idle ("name=pid ..."): the
# receiver (the child of its watchdog RECEIVER), the dorazad, and its hubrelay or the queue manager.
federation_pids() {
  local pids="receiver=$(pgrep -P "$1" | head -1)" manager
  [ -n "$dorazad" ] && pids="$pids dorazad=$(pgrep -P "$dorazad" | head -1)"
  if [ "${FEDERATE_PAIR_SHM:-0}" = 1 ]; then
    manager=$(shm_queue_manager "$shm_queue")
    [ -n "$manager" ] && pids="$pids queue_manager=$manager"
  elif [ -s "$RTI_PID_PATH" ]; then
    pids="$pids hubrelay=$(cat "$RTI_PID_PATH")"
  fi
  echo "$pids"
}

# One run: the receiver in the background until it has joined, then the sender in front, each with a watchdog. The
# sender's figures line gets the receiver's connect and join (first_connect_ms, first_join_ms).
run_pair() {
  local bin=$1 rid=$2
  shift 2
  if [ "${FEDERATE_PAIR_SHM:-0}" = 1 ]; then
    trap stop_shm_dorazad EXIT
    start_shm_dorazad "$bin" "$rid" || return 1
  elif [ "${FEDERATE_PAIR_DORAZAD:-0}" = 1 ]; then
    trap stop_dorazad EXIT
    start_dorazad "$bin" "$rid" || return 1
  fi
  local out=$BENCH_WORK/receiver.out status=0
  timeout --kill-after=5 300 "$bin/bench-federate-pair" --role receiver --rid "$rid" >"$out" 2>&1 &
  local receiver=$!
  wait_joined "$out" "$receiver" || echo "$bench_name: the receiver did not join within 30 s" >&2
  BENCH_IDLE_PIDS=$(federation_pids "$receiver") \
    timeout --kill-after=5 300 "$bin/bench-federate-pair" --role sender --rid "$rid" "$@" >"$BENCH_WORK/sender.out" ||
    status=$?
  wait "$receiver" || status=1
  if [ "${FEDERATE_PAIR_SHM:-0}" = 1 ]; then stop_shm_dorazad; else stop_dorazad; fi
  cat "$out" >&2
  grep -v '^FIGURES ' "$BENCH_WORK/sender.out" || true
  local started=""
  [ "${FEDERATE_PAIR_SHM:-0}" = 1 ] && started=" shm_start_ms=${shm_start_ms:-0}"
  sed -n "s/^FIGURES .*/& $(joined_figures "$out" first_)$started/p" "$BENCH_WORK/sender.out"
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

dorazad=${FEDERATE_PAIR_DORAZAD:-0}
kind=${BENCH_RID:-default}
tuned=$bin/benchRid.wix
[ "$dorazad" = 1 ] && tuned=$bin/benchDorazadRid.wix
rid=$(bench_rid "$kind" "$dorazad" "$tuned")
if [ "${FEDERATE_PAIR_SHM:-0}" = 1 ]; then
  # A queue of this runner's own: the RID file names it, and the queue manager reads the same file.
  { cat "$rid"; printf '(setqb RTI_sharedMemoryMode 1)\n(setqb RTI_sharedMemoryName "qorbench-pair-%s")\n' "$$"; } \
    >"$work/shmRid.wix"
  rid=$work/shmRid.wix
fi
describe="RID: $kind"
[ "$kind" = tuned ] && describe="RID: tuned, $(basename "$tuned")"
if [ "${FEDERATE_PAIR_SHM:-0}" = 1 ]; then
  echo "federate pair: on the host's shared-memory queue with the dorazad (RTI_sharedMemoryMode 1); $describe"
elif [ "$dorazad" = 1 ]; then
  echo "federate pair: through the dorazad and its hubrelay (RTI_useDorAzad 1); $describe"
else
  echo "federate pair: without the dorazad; $describe"
fi
if "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
  echo "federate pair: runs: $runs, each in a private network namespace of its own; processors: $(nproc);" \
    "load: $(cut -d' ' -f1-3 /proc/loadavg)"
  namespace=yes
else
  echo "federate pair: $(cat "$work/netns.err")"
  # Outside a namespace of its own the pair never uses the default multicast group: the tuned settings then.
  echo "federate pair: running over multicast on the loopback interface instead (interface 127.0.0.1, TTL 0)," \
    "with the tuned RID"
  { cat "$tuned"; printf '(setqb RTI_networkInterfaceAddr "127.0.0.1")\n(setqb RTI_mcastTtl 0)\n'; } >"$work/loopback.wix"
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

echo "== median of $runs runs (spread)"
print_medians
save_figures "${BENCH_TAG:-federate_pair}"
