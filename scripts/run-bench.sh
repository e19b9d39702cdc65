#!/usr/bin/env bash
# Runs every Google Benchmark program of the build and prints its table, then the benchmark federate pair (two
# federate processes in a private network namespace) and its figures, once without a dorazad and once through the
# dorazad and its hubrelay, then the time-advance benchmark (2 and 8 federates in lock-step through the dorazad), alone
# and with the hubrelay under attack.
set -euo pipefail
build=${1:-build/release}
status=0
for b in "$build"/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
pair=$(dirname "${BASH_SOURCE[0]}")/../bench/federate_pair/run-federate-pair.sh
echo "== federate pair"
FEDERATE_PAIR_DORAZAD=0 bash "$pair" "$build" || status=1
echo "== federate pair through the dorazad"
FEDERATE_PAIR_DORAZAD=1 bash "$pair" "$build" || status=1
echo "== time advance through the dorazad"
bash "$(dirname "${BASH_SOURCE[0]}")/../bench/time_advance/run-time-advance.sh" "$build" || status=1
echo "== time advance with the hubrelay under attack"
bash "$(dirname "${BASH_SOURCE[0]}")/../bench/hubrelay_attack/run-hubrelay-attack.sh" "$build" || status=1
exit $status
