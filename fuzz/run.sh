#!/usr/bin/env bash
# Runs every fuzz program of a build for a time budget each, starting from its corpus fuzz/corpus/<target>/
# (read only: new inputs go to <build>/fuzz-work/<target>/). Prints the executions each reached and fails
# when any target found a crash, leak, time-out, excess memory or sanitizer report (its reproducer is kept
# under <build>/fuzz-artifacts/<target>/, its log under <build>/fuzz-logs/).
#   run.sh <build-dir> [seconds] [target...]
#   FUZZ_TIMEOUT  seconds one input may take (default 10)
#   FUZZ_RSS_MB   memory limit in MiB (default 2048)
#   FUZZ_JOBS     targets run at once (default 1)
set -uo pipefail

build=${1:?usage: run.sh <build-dir> [seconds] [target...]}
build=$(cd "$build" && pwd) || exit 1
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
here=$(cd "$(dirname "$0")" && pwd)
timeout=${FUZZ_TIMEOUT:-10}
rss=${FUZZ_RSS_MB:-2048}
jobs=${FUZZ_JOBS:-1}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/bin/fuzz_*; do
    [ -x "$exe" ] && targets+=("${exe##*/fuzz_}")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "run.sh: no fuzz programs in $build/bin" >&2
  exit 1
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export RTI_ASSISTANT_DISABLE=1

results=$build/fuzz-logs/results
mkdir -p "$results"
rm -f "$results"/*

# One target: its result line goes to $results/<target>, its exit status is the fuzzer's.
run_one() {
  local t=$1
  local exe=$build/bin/fuzz_$t work=$build/fuzz-work/$t artifacts=$build/fuzz-artifacts/$t log=$build/fuzz-logs/$t.log
  mkdir -p "$work" "$artifacts"
  local args=(-max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb="$rss" -malloc_limit_mb="$rss"
              -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$artifacts/")
  [ -f "$here/dict/$t.dict" ] && args+=(-dict="$here/dict/$t.dict")
  # Each program runs in its own scratch directory, so nothing it might write lands in the tree.
  (cd "$work" && "$exe" "${args[@]}" "$work" "$here/corpus/$t") >"$log" 2>&1
  local rc=$?
  local execs took result
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  if [ $rc -eq 0 ]; then
    result=clean
  else
    result="FAILED (exit $rc): $(grep -m1 -E '^SUMMARY|^==[0-9]+== ?ERROR' "$log" | cut -c1-100)"
  fi
  printf '%-22s %12s %8s  %s\n' "$t" "${execs:-?}" "${took:-?}" "$result" >"$results/$t"
  return $rc
}

for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  run_one "$t" &
done
wait

printf '%-22s %12s %8s  %s\n' target executions seconds result
failed=()
for t in "${targets[@]}"; do
  cat "$results/$t"
  grep -q ' clean$' "$results/$t" || failed+=("$t")
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: findings in ${failed[*]}; logs in $build/fuzz-logs, reproducers in $build/fuzz-artifacts" >&2
  exit 1
fi
