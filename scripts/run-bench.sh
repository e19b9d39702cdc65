#!/usr/bin/env bash
# Runs every Google Benchmark program of the build and prints its table, then the time-advance federation with the
# hubrelay under attack, then the federation figures (bench/run-figures.sh): raw loopback TCP, the message build
# beside memcpy, the benchmark federate pair without and through the dorazad, the lock-step time advance and the
# federation management through the dorazad, each the median of 3 runs with its spread, and shared memory beside TCP
# through the hubrelay in 5 alternating rounds, both transports' medians and spreads side by side, ending with one
# summary table of all of them against their goals.
set -euo pipefail
build=${1:-build/release}
here=$(dirname "${BASH_SOURCE[0]}")
status=0
for b in "$build"/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
echo "== time advance with the hubrelay under attack"
bash "$here/../bench/hubrelay_attack/run-hubrelay-attack.sh" "$build" || status=1
echo "== federation figures"
bash "$here/../bench/run-figures.sh" "$build" || status=1
exit $status
