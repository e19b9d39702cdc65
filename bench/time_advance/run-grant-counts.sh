#!/usr/bin/env bash
# System calls, context switches and processor time per grant of the 2-federate lock-step pair through the dorazad,
# for before/after comparisons on a machine busy with other work (where the wall figures are not to be trusted):
# perf stat counts over two whole runs of run-time-advance.sh, one of GRANTS grants and one of BASE grants (default
# 20000 and 2000, each with 10 pings), and their difference is divided by GRANTS - BASE, so that the start, the join
# and the end of a run drop out. The spin loops' polls and yields grow with the time a grant takes; the sends and
# reads do not. Needs perf with the raw_syscalls and syscalls tracepoints (root); says SKIPPED and exits 0 without.
#   run-grant-counts.sh BUILD_DIR [GRANTS] [BASE]
# BENCH_RT=1 runs the federations at real-time priority, as run-time-advance.sh does.
set -euo pipefail

build=${1:-build/release}
grants=${2:-20000}
base=${3:-2000}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ "$grants" -gt "$base" ] || { echo "grant counts: GRANTS must exceed BASE" >&2; exit 2; }
calls="sendto sendmsg writev write recvfrom recvmmsg recvmsg read poll ppoll epoll_wait sched_yield futex"
events=task-clock,context-switches,raw_syscalls:sys_enter
for call in $calls; do events=$events,syscalls:sys_enter_$call; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! perf stat -x, -e "$events" -o "$work/check" -- true >/dev/null 2>&1; then
  echo "grant counts: SKIPPED: perf cannot count the system call tracepoints here"
  exit 0
fi

# One run of N grants: "event=count ..." and the grants per second.
count_run() {
  local n=$1
  perf stat -x, -e "$events" -o "$work/stat" -- env BENCH_RID=default TIME_ADVANCE_COUNTS=2 \
    bash "$here/run-time-advance.sh" "$build" 1 --grants "$n" --pings 10 >"$work/run" 2>&1 ||
    { cat "$work/run" >&2; return 1; }
  awk -F, '$3 != "" { name = $3; sub(/.*sys_enter_/, "", name); sub(/raw_syscalls:sys_enter/, "all", name);
             printf "%s=%s ", name, $1 }' "$work/stat"
  awk '/^  grants_per_s/ { printf "grants_per_s=%s", $2 }' "$work/run"
  echo
}

echo "grant counts: 2 federates, $grants and $base grants; processors: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"
long=$(count_run "$grants")
short=$(count_run "$base")
awk -v long="$long" -v short="$short" -v n=$((grants - base)) 'BEGIN {
  split(long, x, " "); for (i in x) { split(x[i], kv, "="); a[kv[1]] = kv[2] }
  split(short, x, " "); for (i in x) { split(x[i], kv, "="); b[kv[1]] = kv[2] }
  for (k in a) d[k] = (a[k] - b[k]) / n
  sends = d["sendto"] + d["sendmsg"] + d["writev"] + d["write"]
  reads = d["recvfrom"] + d["recvmmsg"] + d["recvmsg"] + d["read"]
  looks = d["poll"] + d["ppoll"] + d["epoll_wait"]
  printf "  per grant: processor %.1f us, context switches %.2f, system calls %.1f\n", d["task-clock"] * 1000, d["context-switches"], d["all"]
  printf "  sends %.2f (sendto %.2f, sendmsg %.2f, writev %.2f, write %.2f)\n", sends, d["sendto"], d["sendmsg"], d["writev"], d["write"]
  printf "  reads %.2f (recvfrom %.2f, recvmmsg %.2f, recvmsg %.2f, read %.2f)\n", reads, d["recvfrom"], d["recvmmsg"], d["recvmsg"], d["read"]
  printf "  looks %.2f (poll %.2f, ppoll %.2f, epoll_wait %.2f), yields %.2f, futex %.2f\n", looks, d["poll"], d["ppoll"], d["epoll_wait"], d["sched_yield"], d["futex"]
  printf "  grants per second (the long run): %s\n", a["grants_per_s"]
}'
