#!/usr/bin/env bash
# The host's shared-memory queue beside TCP through the hubrelay, in one sitting and alternating, so that a machine
# whose load changes meanwhile weighs on both alike: RUNS rounds (default 5), each running the benchmark federate
# pair (reliable and best-effort bursts, the interaction round trip) and the lock-step time advance of 2 and 8
# federates once on the shared-memory queue with the dorazad (RTI_sharedMemoryMode 1) and once through the dorazad
# and its hubrelay, with the RTI's default settings. Every run's figures carry the processors and the load at its
# start. It ends with the medians of both transports side by side, each with its spread, the ratio shared memory /
# TCP, and the slowest TCP run beside the median; the summary of `make bench` shows them against their goals.
#   run-shm-beside-tcp.sh BUILD_DIR [RUNS]
# With BENCH_FIGURES_OUT set the runs are saved there under the tags alt_pair_shm, alt_pair_tcp, alt_time_shm_N and
# alt_time_tcp_N (else in a file of its own for the table). Exits non-zero when a run fails.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-build/release}" && pwd)
runs=${2:-5}
pair=$here/federate_pair/run-federate-pair.sh
time_advance=$here/time_advance/run-time-advance.sh
status=0
own=
if [ -z "${BENCH_FIGURES_OUT:-}" ]; then
  own=$(mktemp)
  trap 'rm -f "$own"' EXIT
  export BENCH_FIGURES_OUT=$own
fi
# This sitting's runs only: the file may hold earlier stages' lines.
first_line=$(($(wc -l <"$BENCH_FIGURES_OUT") + 1))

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

echo "== shared memory beside TCP: medians of $runs alternating runs (spread); processors: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"
tail -n +"$first_line" "$BENCH_FIGURES_OUT" | awk -v runs="$runs" '
  function put(key, v,    n) { n = ++count[key]; values[key, n] = v }
  function sorted(key,    n, i, j, t) {
    n = count[key]
    for (i = 1; i <= n; ++i) s[i] = values[key, i]
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && s[j - 1] > s[j]; --j) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t }
    return n
  }
  function median(key,    n) { n = sorted(key); return n ? s[int((n + 1) / 2)] : "" }
  function spread(key,    n) { n = sorted(key); return n ? sprintf("%s-%s", number(s[1]), number(s[n])) : "-" }
  function number(v) { return v == "" ? "-" : (v + 0 >= 100 || v + 0 == int(v + 0)) ? sprintf("%.0f", v) : sprintf("%.2f", v) }
  function row(label, shm, tcp,    m, t) {
    m = median(shm); t = median(tcp)
    printf "  %-44s %12s %-23s %12s %-23s %s\n", label, number(m), "(" spread(shm) ")", number(t), "(" spread(tcp) ")",
      (m != "" && t != "" && t + 0 > 0) ? sprintf("%.2fx", m / t) : "-"
  }
  $1 ~ /^alt_/ { for (i = 2; i <= NF; ++i) { split($i, kv, "="); put($1 "." kv[1], kv[2] + 0) } }
  END {
    printf "  %-44s %12s %-23s %12s %-23s %s\n", "figure", "shm", "(spread)", "TCP", "(spread)", "shm/TCP"
    row("reliable updates delivered/s", "alt_pair_shm.reliable_delivered", "alt_pair_tcp.reliable_delivered")
    row("  reliable updates lost", "alt_pair_shm.reliable_lost", "alt_pair_tcp.reliable_lost")
    row("  reliable updates out of order", "alt_pair_shm.reliable_out_of_order", "alt_pair_tcp.reliable_out_of_order")
    row("best-effort updates delivered/s", "alt_pair_shm.best_effort_delivered", "alt_pair_tcp.best_effort_delivered")
    row("  best-effort updates lost", "alt_pair_shm.best_effort_lost", "alt_pair_tcp.best_effort_lost")
    row("interaction round trip p50, us", "alt_pair_shm.rtt_p50_us", "alt_pair_tcp.rtt_p50_us")
    row("interaction round trip p99, us", "alt_pair_shm.rtt_p99_us", "alt_pair_tcp.rtt_p99_us")
    row("time advance, 2 federates: grants/s", "alt_time_shm_2.grants_per_s", "alt_time_tcp_2.grants_per_s")
    row("time advance, 8 federates: grants/s", "alt_time_shm_8.grants_per_s", "alt_time_tcp_8.grants_per_s")
    row("load (1 min) at the pair runs", "alt_pair_shm.load", "alt_pair_tcp.load")
    # Whether every TCP run is a fast one: the slowest reliable run beside the median (goal: at least 0.7).
    n = sorted("alt_pair_tcp.reliable_delivered")
    if (n) printf "  slowest TCP reliable run / median: %.2f (%s of %d runs at least 0.7 of the median)\n", s[1] / s[int((n + 1) / 2)], fast("alt_pair_tcp.reliable_delivered", s[int((n + 1) / 2)]), n
    n = sorted("alt_pair_shm.reliable_delivered")
    if (n) printf "  slowest shm reliable run / median: %.2f\n", s[1] / s[int((n + 1) / 2)]
  }
  function fast(key, m,    n, i, k) { n = count[key]; for (i = 1; i <= n; ++i) if (values[key, i] >= 0.7 * m) ++k; return k + 0 }
'
exit $status
