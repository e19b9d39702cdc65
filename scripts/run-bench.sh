#!/usr/bin/env bash
# Runs every Google Benchmark program of the build and prints its table.
set -euo pipefail
build=${1:-build/release}
status=0
for b in "$build"/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
exit $status
