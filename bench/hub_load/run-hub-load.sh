#!/usr/bin/env bash
# The hubrelay under load, once, in a private network namespace with bin/dorazad (which starts its hubrelay) on
# loopback: HUB_LOAD_LOCKSTEP lock-step federates (default 64), each sending a reliable Hello on every evoke until a
# synchronization point is announced, must all finish HUB_LOAD_STEPS steps (default 20); then HUB_LOAD_PAIRS
# reliable pairs (default 32), each in a federation of its own, each sender sending HUB_LOAD_UPDATES updates
# (default 50000) and leaving at once, must deliver every update a sender's updateAttributeValues accepted (or the
# sender must have been told by an exception). Prints the counts, the hubrelay's and the largest federate's peak
# resident memory, nproc and the load, and when the last lock-step federate reached each phase (joined, regulating,
# constrained, registered, announced, synchronized, finished); exits non-zero when a count falls short. HUB_LOAD_TIMEOUT bounds
# each wait of a federate (default 300 s), HUB_LOAD_LATE starts the last lock-step federate that many seconds late,
# HUB_LOAD_KEEP names a folder that gets every process's output. A full-size run takes the whole machine: run it on
# a quiet one.
#   run-hub-load.sh BUILD_DIR
set -euo pipefail

bench_name="hubrelay load"
# shellcheck source=../dorazad-run.sh
source "$(dirname "${BASH_SOURCE[0]}")/../dorazad-run.sh"
# shellcheck source=../bench-figures.sh
source "$(dirname "${BASH_SOURCE[0]}")/../bench-figures.sh"

lockstep=${HUB_LOAD_LOCKSTEP:-64}
pairs=${HUB_LOAD_PAIRS:-32}
updates=${HUB_LOAD_UPDATES:-50000}
steps=${HUB_LOAD_STEPS:-20}
# How long a federate waits for each answer. Under a flood that outruns the hubrelay a federate's own requests
# wait behind what its socket buffers hold (RTI_socketSendBufferSize and RTI_socketReceiveBufferSize, 2 MB each
# by default), and 64 senders share the hubrelay's fan-out to 63: a synchronization then takes a minute or more.
wait_limit=${HUB_LOAD_TIMEOUT:-300}
late=${HUB_LOAD_LATE:-0}
life=${HUB_LOAD_SECONDS:-900}

# The hubrelay's peak resident memory so far, in kB ("VmHWM"); 0 when it cannot be read.
hub_peak_kb() {
  local pid
  pid=$(cat "$RTI_PID_PATH" 2>/dev/null || true)
  [ -n "$pid" ] || { echo 0; return; }
  sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$pid/status" 2>/dev/null || echo 0
}

# One run inside the namespace.
run_federation() {
  local bin=$1 rid=$2 status=0
  trap stop_dorazad EXIT
  start_dorazad "$bin" "$rid" || return 1
  local load=(timeout --kill-after=5 "$life" "$bin/bench-hub-load" --rid "$rid" --timeout "$wait_limit")
  local pids=()
  for index in $(seq 0 $((lockstep - 1))); do
    # HUB_LOAD_LATE holds the last one back: it joins while the others already flood.
    local hold=0
    [ "$index" = $((lockstep - 1)) ] && hold=$late
    (sleep "$hold" && exec "${load[@]}" --role lockstep --federation HubLoadLockStep --federates "$lockstep" \
      --index "$index" --steps "$steps") >"$BENCH_WORK/lockstep$index.out" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || true; done
  local finished
  finished=$(cat "$BENCH_WORK"/lockstep*.out | grep -c '^FINISHED ' || true)
  echo "lock-step: $finished of $lockstep federates finished $steps steps"
  # The last federate to reach each phase, in seconds from its start.
  local name phases=
  for name in joined regulating constrained registered announced synchronized finished; do
    phases+=" $name $(cat "$BENCH_WORK"/lockstep*.out | awk -v n="$name" '$1 == "PHASE" && $2 == n && $3 > m { m = $3 } END { printf "%.1f", m }')"
  done
  echo "lock-step phases, the last federate's seconds:$phases"
  lockstep_seconds=${phases##* }
  if [ -n "${HUB_LOAD_KEEP:-}" ]; then mkdir -p "$HUB_LOAD_KEEP" && cp "$BENCH_WORK"/*.out "$BENCH_WORK"/*.log "$HUB_LOAD_KEEP"/ 2>/dev/null || true; fi
  [ "$finished" = "$lockstep" ] || { grep -h -m3 -i 'no \|fail\|raised' "$BENCH_WORK"/lockstep*.out | sort | uniq -c | head; status=1; }
  local receivers=() senders=()
  for pair in $(seq 0 $((pairs - 1))); do
    "${load[@]}" --role receiver --federation "HubLoadPair$pair" --updates "$updates" \
      >"$BENCH_WORK/receiver$pair.out" 2>&1 &
    receivers+=($!)
    # The sender registers its car once its receiver has subscribed.
    for _ in $(seq 1 600); do
      grep -q '^SUBSCRIBED' "$BENCH_WORK/receiver$pair.out" 2>/dev/null && break
      kill -0 "$!" 2>/dev/null || break
      sleep 0.1
    done
    "${load[@]}" --role sender --federation "HubLoadPair$pair" --updates "$updates" \
      >"$BENCH_WORK/sender$pair.out" 2>&1 &
    senders+=($!)
  done
  local accepted=0 delivered=0 told=0 lost=0
  for pair in $(seq 0 $((pairs - 1))); do
    local sent=0 got=0 sender_status=0
    wait "${senders[$pair]}" || sender_status=$?
    wait "${receivers[$pair]}" || true
    sent=$(sed -n 's/^ACCEPTED \([0-9]*\)$/\1/p' "$BENCH_WORK/sender$pair.out" | tail -1)
    got=$(sed -n 's/^RECEIVED \([0-9]*\) .*$/\1/p' "$BENCH_WORK/receiver$pair.out" | tail -1)
    sent=${sent:-0}
    got=${got:-0}
    accepted=$((accepted + sent))
    delivered=$((delivered + got))
    if [ "$sender_status" != 0 ]; then
      told=$((told + 1))
    elif [ "$got" != "$sent" ]; then
      lost=$((lost + sent - got))
    fi
  done
  local peak federate_peak
  peak=$(hub_peak_kb)
  # The largest peak of any federate of the run (each prints its own at its end).
  federate_peak=$(cat "$BENCH_WORK"/*.out 2>/dev/null | sed -n 's/^PEAK_RSS_KB \([0-9]*\)$/\1/p' | sort -n | tail -1 || true)
  federate_peak=${federate_peak:-0}
  echo "reliable pairs: $delivered of $accepted accepted updates delivered ($((pairs * updates)) offered);" \
    "senders told by an exception: $told; lost without a word: $lost"
  if [ "$lost" != 0 ] || { [ "$pairs" != 0 ] && [ "$accepted" = 0 ]; }; then
    status=1
    tail -n 3 "$BENCH_WORK"/sender0.out "$BENCH_WORK"/receiver0.out >&2
  fi
  echo "hubrelay peak resident memory: $((peak / 1024)) MB; largest federate peak: $((federate_peak / 1024)) MB;" \
    "processors: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "FIGURES lockstep_finished=$finished lockstep_seconds=${lockstep_seconds:-0} pairs_delivered=$delivered pairs_accepted=$accepted pairs_lost=$lost" \
    "hubrelay_peak_mb=$((peak / 1024)) federate_peak_mb=$((federate_peak / 1024))"
  stop_dorazad
  return $status
}

if [ "${1:-}" = "--federation" ]; then
  shift
  run_federation "$@"
  exit $?
fi

build=${1:-build/release}
self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
enter_work_dir "$build"
rid=$(bench_rid default 1 "")
if ! "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
  echo "hubrelay load: SKIPPED: $(cat "$work/netns.err")"
  exit 0
fi
echo "hubrelay load: $lockstep lock-step federates, then $pairs reliable pairs of $updates updates; processors:" \
  "$(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$bin/run-in-private-netns" bash "$self" --federation "$bin" "$rid"
