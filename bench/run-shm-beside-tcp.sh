#!/usr/bin/env bash
# The host's shared-memory queue beside TCP through the hubrelay, in one sitting and alternating, so that a machine
# whose load changes meanwhile weighs on both alike: RUNS rounds (default 3), each running the benchmark federate
# pair (reliable and best-effort bursts, the interaction round trip) and the lock-step time advance of 2 and 8
# federates once on the shared-memory queue with the dorazad (RTI_sharedMemoryMode 1) and once through the dorazad
# and its hubrelay, with the RTI's default settings. Every run's figures carry the processors and the load at its
# start. The summary of `make bench` shows the medians side by side, with the ratio shared memory / TCP.
#   run-shm-beside-tcp.sh BUILD_DIR [RUNS]
# With BENCH_FIGURES_OUT set the runs are saved there under the tags alt_pair_shm, alt_pair_tcp, alt_time_shm_N and
# alt_time_tcp_N. Exits non-zero when a run fails.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-build/release}" && pwd)
runs=${2:-3}
pair=$here/federate_pair/run-federate-pair.sh
time_advance=$here/time_advance/run-time-advance.sh
status=0

# One run of a runner, said with the load it starts under; a failure is told and counted.
one() {
  local title=$1
  shift
  echo "== $title; processors: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"
  env "$@" || { echo "shared memory beside TCP: $title FAILED"; status=1; }
}

for run in $(seq 1 "$runs"); do
  one "round $run: federate pair on shared memory" BENCH_RID=default BENCH_TAG=alt_pair_shm FEDERATE_PAIR_DORAZAD=1 \
    FEDERATE_PAIR_SHM=1 bash "$pair" "$build" 1
  one "round $run: federate pair over TCP through the hubrelay" BENCH_RID=default BENCH_TAG=alt_pair_tcp \
    FEDERATE_PAIR_DORAZAD=1 bash "$pair" "$build" 1
  one "round $run: time advance on shared memory" BENCH_RID=default BENCH_TAG=alt_time_shm TIME_ADVANCE_SHM=1 \
    TIME_ADVANCE_COUNTS="2 8" bash "$time_advance" "$build" 1
  one "round $run: time advance over TCP through the hubrelay" BENCH_RID=default BENCH_TAG=alt_time_tcp \
    TIME_ADVANCE_COUNTS="2 8" bash "$time_advance" "$build" 1
done
exit $status
