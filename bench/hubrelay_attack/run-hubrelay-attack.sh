#!/usr/bin/env bash
# Runs the time-advance federation (2 federates in lock-step through bin/dorazad and its hubrelay) RUNS times (default
# 3) in each of three settings, each run in a private network namespace of its own: alone; beside a client holding
# IDLE idle connections (default 1000, within the hubrelay's default limit of 1024 so that the federation can still
# connect); beside a client that floods the hub with 64 KB messages. Prints each run's figures, then per setting the
# medians: grants per second, the hubrelay's peak resident memory, and the ratio of the rate alone to the rate under
# attack (the goal: at most 1.5). Exits non-zero when a run fails.
#   run-hubrelay-attack.sh BUILD_DIR [RUNS] [IDLE]
set -euo pipefail

bench_name="hubrelay attack"
# shellcheck source=../dorazad-run.sh
source "$(dirname "${BASH_SOURCE[0]}")/../dorazad-run.sh"
# shellcheck source=../bench-figures.sh
source "$(dirname "${BASH_SOURCE[0]}")/../bench-figures.sh"

# One run inside the namespace: the dorazad, the attacker (none, idle or flood) once it holds its connections,
# federate 1 in the background and federate 0 in front, each with a watchdog. Federate 0's figures line gets the
# hubrelay's peak memory and the attacker's figures.
attacker=""
run_attacked() {
  local bin=$1 rid=$2 attack=$3 idle=$4 port status=0
  trap 'stop_dorazad; [ -z "$attacker" ] || kill "$attacker" 2>/dev/null || true' EXIT
  ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
  start_dorazad "$bin" "$rid" || return 1
  port=$(sed -n 's/^(setqb RTI_tcpPort \([0-9]*\))$/\1/p' "$rid")
  : >"$work/attack.out"
  case $attack in
  idle) timeout --kill-after=5 300 "$bin/bench-hubrelay-attacker" --port "$port" --idle "$idle" --seconds 240 \
    >"$work/attack.out" &
    attacker=$! ;;
  flood) timeout --kill-after=5 300 "$bin/bench-hubrelay-attacker" --port "$port" --flood --seconds 240 \
    >"$work/attack.out" &
    attacker=$! ;;
  esac
  if [ -n "$attacker" ]; then
    for _ in $(seq 1 600); do grep -q '^READY' "$work/attack.out" && break; sleep 0.1; done
    grep -q '^READY' "$work/attack.out" || { echo "$bench_name: the attacker did not get ready" >&2; return 1; }
  fi
  timeout --kill-after=5 300 "$bin/bench-time-advance" --federates 2 --index 1 --rid "$rid" --grants 3000 --pings 500 >&2 &
  local other=$!
  timeout --kill-after=5 300 "$bin/bench-time-advance" --federates 2 --index 0 --rid "$rid" --grants 3000 --pings 500 \
    >"$work/federate.out" || status=$?
  wait "$other" || status=1
  local hub peak
  hub=$(cat "$RTI_PID_PATH" 2>/dev/null || true)
  peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$hub/status" 2>/dev/null || echo 0)
  if [ -n "$attacker" ]; then
    kill "$attacker" 2>/dev/null || true
    wait "$attacker" 2>/dev/null || true
    attacker=""
  fi
  grep -v '^FIGURES ' "$work/federate.out" || true
  local held
  held=$(sed -n 's/^READY \([0-9]*\)$/\1/p' "$work/attack.out")
  sed -n "s/^FIGURES /FIGURES attack_connections=${held:-0} hub_peak_kb=${peak:-0} /p" "$work/federate.out"
  stop_dorazad
  return $status
}

if [ "${1:-}" = "--federation" ]; then
  shift
  work=$1
  shift
  run_attacked "$@"
  exit $?
fi

build=${1:-build/release}
runs=${2:-3}
idle=${3:-1000}
self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
enter_work_dir "$build"
rid=$bin/benchTimeRid.wix

if ! "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
  echo "$bench_name: SKIPPED: $(cat "$work/netns.err")"
  exit 0
fi
echo "$bench_name: runs: $runs per setting, each in a private network namespace of its own; processors: $(nproc);" \
  "load: $(cut -d' ' -f1-3 /proc/loadavg)"

declare -A rate
for attack in none idle flood; do
  : >"$work/figures"
  for run in $(seq 1 "$runs"); do
    echo "== $attack, run $run"
    record_run "$attack, run $run" \
      "$bin/run-in-private-netns" bash "$self" --federation "$work" "$bin" "$rid" "$attack" "$idle" || exit 1
  done
  echo "== $attack: median of $runs runs"
  print_medians
  rate[$attack]=$(tr ' ' '\n' <"$work/figures" | grep '^grants_per_s=' | cut -d= -f2 | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
done
for attack in idle flood; do
  awk -v a="$attack" -v alone="${rate[none]}" -v under="${rate[$attack]}" \
    'BEGIN { printf "  %-22s %.2f (alone %s, under attack %s grants/s)\n", "slowdown_" a, alone / under, alone, under }'
done
