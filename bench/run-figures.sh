#!/usr/bin/env bash
# The federation figures of `make bench`, all in one sitting, each the median of RUNS runs (default 3) with its
# spread, and one summary table at the end: every figure beside the raw loopback TCP figures of the same sitting, the
# ratios, and the goal of each with whether it is met.
#   run-figures.sh BUILD_DIR [RUNS]
# The headline figures use the RTI's default settings as a user gets them (through the dorazad a RID file holding only
# (setqb RTI_useDorAzad 1), without it no RID file); the benchmark's own tuned RID files give the rows marked "tuned".
# Exits non-zero when a stage fails (the table then shows what was measured).
set -euo pipefail

bench_name="figures"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=bench-figures.sh
source "$here/bench-figures.sh"

build=$(cd "${1:-build/release}" && pwd)
runs=${2:-3}
enter_work_dir "$build"
export BENCH_FIGURES_OUT=$work/all
: >"$BENCH_FIGURES_OUT"
status=0
echo "figures: runs: $runs; processors: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"

# Raw loopback TCP between two processes in a private network namespace: the yardstick.
echo "== raw loopback TCP"
if "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
  : >"$work/figures"
  for run in $(seq 1 "$runs"); do
    record_run "raw TCP, run $run" "$bin/run-in-private-netns" timeout --kill-after=5 90 "$bin/bench-raw-tcp" ||
      status=1
  done
  print_medians
  save_figures raw
else
  echo "figures: raw TCP SKIPPED: $(cat "$work/netns.err")"
fi

# The floor of a grant's path: a ring of four spinning processes over loopback TCP passing one small message round
# (the four hops of a lock-step grant through the dorazad), in a private network namespace.
echo "== 4-hop chain over loopback TCP"
if "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
  : >"$work/figures"
  for run in $(seq 1 "$runs"); do
    record_run "4-hop chain, run $run" "$bin/run-in-private-netns" timeout --kill-after=5 90 "$bin/bench-hop-chain" ||
      status=1
  done
  print_medians
  save_figures hop
else
  echo "figures: 4-hop chain SKIPPED: $(cat "$work/netns.err")"
fi

# The message build of a 100-byte update beside memcpy of 100 bytes, RUNS repetitions each (CPU time). The
# headline is the build the send path does (a pooled message made in one call and handed back); the build on a
# stack message, whose constructor first lays out an empty message, is shown beside it.
echo "== message build beside memcpy"
repetitions() {
  local program=$1 filter=$2 name=$3
  "$program" --benchmark_filter="$filter" --benchmark_repetitions="$runs" --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="$name" '$1 !~ /_(mean|median|stddev|cv)"$/ && $1 ~ /^"/ && $5 == "ns" { print name "=" $4 }'
}
build_ns=$(repetitions "$bin/bench_rtimsg" '^BuildEncodePooled/update_1x100$' build_ns)
build_stack_ns=$(repetitions "$bin/bench_rtimsg" '^BuildEncode/update_1x100$' build_stack_ns)
memcpy_ns=$(repetitions "$bin/bench_memcpy" '^Memcpy/100$' memcpy_ns)
if [ -z "$build_ns" ] || [ -z "$memcpy_ns" ]; then
  echo "figures: message build FAILED: no BuildEncodePooled/update_1x100 in bench_rtimsg or no Memcpy/100 in bench_memcpy"
  status=1
fi
paste -d' ' <(echo "$build_ns") <(echo "$memcpy_ns") <(echo "$build_stack_ns") | sed 's/^/build /' >>"$BENCH_FIGURES_OUT"
echo "  build + encode of a 100-byte update (BuildEncodePooled/update_1x100), ns: $(tr "\n" " " <<<"$build_ns")"
echo "  the same on a stack message (BuildEncode/update_1x100), ns: $(tr "\n" " " <<<"$build_stack_ns")"
echo "  memcpy of 100 bytes (Memcpy/100), ns: $(tr "\n" " " <<<"$memcpy_ns")"

# The MOM's price with service reporting off: the update and interaction services of a federate with the MOM on
# beside one with the MOM off, in the same run (bench_mom), RUNS runs.
echo "== MOM on with service reporting off beside MOM off"
: >"$work/figures"
for run in $(seq 1 "$runs"); do
  record_run "MOM service cost, run $run" "$bin/bench_mom" || status=1
done
print_medians
save_figures mom

# The host's shared-memory queue between two processes beside loopback TCP in the same run (bench_shmqueue): 100-byte
# RTI messages one way per second, written one at a time and in batches of 32 (as a bundling connection writes), and
# the round trip, RUNS runs.
echo "== shared-memory queue beside loopback TCP"
shmqueue_figures() {
  "$bin/bench_shmqueue" --benchmark_min_time=0.2 --benchmark_format=json 2>/dev/null |
    awk -F'[:,]' '
      /"name"/ { name = $2; gsub(/[" ]/, "", name); sub(/\/.*/, "", name) }
      /"items_per_second"/ { v[name ".items"] = $2 + 0 }
      /"p50_us"/ { v[name ".p50"] = $2 + 0 }
      /"p99_us"/ { v[name ".p99"] = $2 + 0 }
      END {
        if (!("BM_ShmQueueOneWay.items" in v) || !("BM_ShmQueueRoundTrip.p50" in v)) exit 1
        printf "FIGURES queue_msgs_per_s=%.0f queue_batched_msgs_per_s=%.0f tcp_msgs_per_s=%.0f", \
          v["BM_ShmQueueOneWay.items"], v["BM_ShmQueueOneWayBatched.items"], v["BM_LoopbackTcpOneWay.items"]
        printf " queue_rtt_p50_us=%.3f queue_rtt_p99_us=%.3f", v["BM_ShmQueueRoundTrip.p50"], \
          v["BM_ShmQueueRoundTrip.p99"]
        printf " tcp_rtt_p50_us=%.3f tcp_rtt_p99_us=%.3f\n", v["BM_LoopbackTcpRoundTrip.p50"], v["BM_LoopbackTcpRoundTrip.p99"]
      }'
}
: >"$work/figures"
for run in $(seq 1 "$runs"); do
  record_run "shared-memory queue, run $run" shmqueue_figures || status=1
done
print_medians
save_figures shmqueue

# The federations: the pair without and through the dorazad, and with the dorazad on the host's shared-memory queue,
# the lock-step time advance; default settings first.
pair=$here/federate_pair/run-federate-pair.sh
time_advance=$here/time_advance/run-time-advance.sh
stage() {
  local title=$1
  shift
  echo "== $title"
  env "$@" || { echo "figures: $title FAILED"; status=1; }
}
stage "federate pair without the dorazad" BENCH_RID=default BENCH_TAG=pair_direct FEDERATE_PAIR_DORAZAD=0 \
  bash "$pair" "$build" "$runs"
stage "federate pair through the dorazad" BENCH_RID=default BENCH_TAG=pair_dorazad FEDERATE_PAIR_DORAZAD=1 \
  bash "$pair" "$build" "$runs"
stage "federate pair on the shared-memory queue with the dorazad" BENCH_RID=default BENCH_TAG=pair_shm \
  FEDERATE_PAIR_DORAZAD=1 FEDERATE_PAIR_SHM=1 bash "$pair" "$build" "$runs"
# The same pairs with a sender that evokes callbacks every 64 updates of its bursts, as a federate's main loop does.
stage "federate pair without the dorazad, evoking every 64 updates" BENCH_RID=default BENCH_TAG=pair_direct_evoke64 \
  FEDERATE_PAIR_DORAZAD=0 bash "$pair" "$build" "$runs" --evoke-every 64
stage "federate pair through the dorazad, evoking every 64 updates" BENCH_RID=default BENCH_TAG=pair_dorazad_evoke64 \
  FEDERATE_PAIR_DORAZAD=1 bash "$pair" "$build" "$runs" --evoke-every 64
stage "federate pair on the shared-memory queue with the dorazad, evoking every 64 updates" BENCH_RID=default \
  BENCH_TAG=pair_shm_evoke64 FEDERATE_PAIR_DORAZAD=1 FEDERATE_PAIR_SHM=1 bash "$pair" "$build" "$runs" --evoke-every 64
# Shared memory beside TCP through the hubrelay, alternating in one sitting: the pair and the lock-step grants, 5
# rounds (SHM_TCP_RUNS) whatever RUNS is: their spread is a figure of its own.
stage "shared memory beside TCP, alternating" bash "$here/run-shm-beside-tcp.sh" "$build" "${SHM_TCP_RUNS:-5}"
# Federation management through the dorazad: create, join, resign and destroy, create-join-resign cycles, and
# synchronization points among ten federates.
stage "federation management through the dorazad" bash "$here/management/run-management.sh" "$build" "$runs"
stage "time advance through the dorazad" BENCH_RID=default BENCH_TAG=time TIME_ADVANCE_COUNTS="2 8 16" \
  bash "$time_advance" "$build" "$runs"
# Many federates on one host, each sending a time-stamped interaction per step, with both grant wait loops; and an
# idle federation's processor time.
stage "many federates through the dorazad" BENCH_RID=default bash "$here/time_advance/run-many-federates.sh" "$build" \
  "$runs"
stage "Java federate pairs (1516-2010 beside the C++ pair, 1516-2000 and HLA 1.3 beside it) through the dorazad" BENCH_TAG=java_pair bash "$here/java1516e/run-java-pair.sh" "$build" "$runs"
stage "federate pair without the dorazad, tuned RID" BENCH_RID=tuned BENCH_TAG=pair_direct_tuned \
  FEDERATE_PAIR_DORAZAD=0 bash "$pair" "$build" "$runs"
stage "federate pair through the dorazad, tuned RID" BENCH_RID=tuned BENCH_TAG=pair_dorazad_tuned \
  FEDERATE_PAIR_DORAZAD=1 bash "$pair" "$build" "$runs"
stage "time advance through the dorazad, tuned RID" BENCH_RID=tuned BENCH_TAG=time_tuned \
  TIME_ADVANCE_COUNTS="${BENCH_TUNED_COUNTS:-2 8}" bash "$time_advance" "$build" "$runs"
# The hubrelay under load: 64 lock-step federates saying hello until announced, then 32 reliable pairs (HUB_LOAD_*
# make it smaller).
echo "== hubrelay load: lock-step federates saying hello until announced, then reliable pairs"
: >"$work/figures"
# Its counts are kept when it falls short too: the summary shows how many finished.
hub_status=0
bash "$here/hub_load/run-hub-load.sh" "$build" >"$work/run.out" || hub_status=$?
grep -v '^FIGURES ' "$work/run.out" || true
grep '^FIGURES ' "$work/run.out" | sed 's/^FIGURES //' >>"$work/figures" || true
[ "$hub_status" = 0 ] || { echo "figures: hubrelay load FAILED"; status=1; }
save_figures hub_load
stage "implicit DDM: 1000 entities at 10 Hz and one sensor, with and without the plug-in" \
  bash "$here/implicitDdm/run-implicit-ddm.sh" "$build"
stage "a federation of four sites over links delayed 20 ms" bash "$here/sites/run-sites-figures.sh" "$build" "$runs"

echo
echo "== summary ($runs runs each; processors: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg))"
awk -f "$here/figures-summary.awk" "$BENCH_FIGURES_OUT"
exit $status
