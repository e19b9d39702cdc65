#!/usr/bin/env bash
# Runs every Google Benchmark program of the build and prints its table, then the benchmark federate pair (two
# federate processes in a private network namespace) and its figures.
set -euo pipefail
build=${1:-build/release}
status=0
for b in "$build"/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
echo "== federate pair"
bash "$(dirname "${BASH_SOURCE[0]}")/../bench/federate_pair/run-federate-pair.sh" "$build" || status=1
exit $status
