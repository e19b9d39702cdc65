#!/usr/bin/env bash
# Runs the federation tests of a ThreadSanitizer build (make tsan): rti_tests' federation tests and exec_tests, each
# split into TSAN_SHARDS shards that run at once (every federation test makes its own network namespace). Fails when
# a test fails or any process, the dorazad, hubrelay and forked federates included, wrote a ThreadSanitizer report;
# the reports are printed at the end and kept under <build>/tsan-reports. TSAN_EXTRA_OPTIONS is appended to the
# runtime's options (halt_on_error=0, for instance, collects every race of a run instead of the first of a process).
set -uo pipefail
build=$(cd "${1:-build/tsan}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
shards=${TSAN_SHARDS:-4}
reports=$build/tsan-reports
rm -rf "$reports"
mkdir -p "$reports"
# Each process writes its reports to a file of its own (report.<pid>), so that a report of a child whose exit
# status the test does not look at still fails the run.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:log_path=$reports/report:suppressions=$here/tsan.supp${TSAN_EXTRA_OPTIONS:+:$TSAN_EXTRA_OPTIONS}"
export RTI_ASSISTANT_DISABLE=1
# Whatever a test leaves in its working directory stays with the reports.
cd "$reports" || exit 1

status=0
# run <program> <gtest filter>
run() {
  local program=$1 filter=$2 pids=() i
  echo "== $program --gtest_filter='$filter' in $shards shards"
  for ((i = 0; i < shards; ++i)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i "$build/bin/$program" --gtest_filter="$filter" \
      >"$reports/$program.$i.log" 2>&1 &
    pids+=($!)
  done
  for ((i = 0; i < shards; ++i)); do
    if wait "${pids[$i]}"; then
      grep -h '^\[  PASSED  \]' "$reports/$program.$i.log" | sed "s/^/shard $i: /"
    else
      echo "shard $i of $program failed (exit $?):"
      grep -h '^\[  FAILED  \]\|^\[  PASSED  \]' "$reports/$program.$i.log" | sed "s/^/  /"
      status=1
    fi
  done
}

run rti_tests '*Federation*'
run exec_tests '*'

found=0
for r in "$reports"/report.*; do
  [ -e "$r" ] || continue
  found=$((found + 1))
  echo "== ThreadSanitizer report $(basename "$r")"
  cat "$r"
done
if [ "$found" -ne 0 ]; then
  echo "$found process(es) wrote a ThreadSanitizer report"
  status=1
fi
[ "$status" -eq 0 ] && echo "ThreadSanitizer run clean"
exit $status
