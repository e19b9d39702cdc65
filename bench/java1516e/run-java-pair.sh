#!/usr/bin/env bash
# Runs the Java benchmark federate pair beside the C++ pair RUNS times (default 3), each run in a private network
# namespace of its own: in one run the C++ pair (bench/federate_pair), then the Java pair on the same protocol and
# object model, then the Java pairs of the IEEE 1516-2000 and HLA 1.3 APIs (bench/java1516, bench/java13) on the
# same protocol, then a Java receiver reflecting MEMORY_UPDATES (default 1,000,000) reliable updates of a Java sender
# while it samples its heap after a collection and its resident memory. Prints each run's figures and then the median
# and spread of each: the C++ and Java figures, Java's slowdown against C++ (C++ over Java for the updates delivered
# per second, Java over C++ for the round trip; the goal is 1.5 at most), each older generation's slowdown against
# the 1516-2010 Java pair in the same way (the goal is 1.2 at most) and the memory growth.
#   run-java-pair.sh BUILD_DIR [RUNS]
# Through the dorazad (FEDERATE_PAIR_DORAZAD=1, the default) with the RTI's default settings, or without it
# (FEDERATE_PAIR_DORAZAD=0). BENCH_TAG names the runs for the summary of `make bench`.
set -euo pipefail

bench_name="java federate pair"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../dorazad-run.sh
source "$here/../dorazad-run.sh"
# shellcheck source=../bench-figures.sh
source "$here/../bench-figures.sh"

# The Java pair of one run: the receiver in the background until it has joined, then the sender in front, each with a
# watchdog; the extra options go to both. Prints the sender's output and the receiver's memory figures. The pair is
# the 1516-2010 one, or with JAVA_PAIR=2000 or 13 that of the older API, whose federates take their RID file from
# RTI_RID_FILE and the HLA 1.3 one its object model from a FED file.
java_pair() {
  local bin=$1 rid=$2 status=0 launcher=bench-java-federate-pair fom=$1/benchFom.xml
  shift 2
  local ridArgs=(--rid "$rid") ridEnv=()
  case "${JAVA_PAIR:-2010}" in
    2000) launcher=bench-java2000-federate-pair ridArgs=() ;;
    13) launcher=bench-java13-federate-pair fom=$bin/benchFom13.fed ridArgs=() ;;
  esac
  [ ${#ridArgs[@]} -gt 0 ] || [ "$rid" = - ] || ridEnv=(RTI_RID_FILE="$rid")
  if [ "${FEDERATE_PAIR_DORAZAD:-1}" = 1 ]; then
    trap stop_dorazad EXIT
    start_dorazad "$bin" "$rid" || return 1
  fi
  local out=$BENCH_WORK/java-receiver.out
  env "${ridEnv[@]}" timeout --kill-after=5 600 "$bin/$launcher" --role receiver "${ridArgs[@]}" --fom "$fom" \
    "$@" >"$out" 2>&1 &
  local receiver=$!
  wait_joined "$out" "$receiver" || echo "$bench_name: the Java receiver did not join within 30 s" >&2
  env "${ridEnv[@]}" timeout --kill-after=5 600 "$bin/$launcher" --role sender "${ridArgs[@]}" --fom "$fom" \
    "$@" >"$BENCH_WORK/java-sender.out" 2>&1 || status=$?
  wait "$receiver" || status=1
  stop_dorazad
  grep -v '^MEMORY' "$out" >&2 || true
  cat "$BENCH_WORK/java-sender.out"
  grep '^MEMORY_FIGURES ' "$out" || true
  return $status
}

# One run: all pairs and the memory count, one FIGURES line of them all.
one_run() {
  local bin=$1 rid=$2 cpp java java2000 java13 memory
  cpp=$(bash "$here/../federate_pair/run-federate-pair.sh" --pair "$bin" "$rid") || return 1
  grep -v '^FIGURES ' <<<"$cpp" | sed 's/^/C++ /'
  java=$(java_pair "$bin" "$rid") || { echo "$java"; return 1; }
  grep -v '^FIGURES ' <<<"$java"
  java2000=$(JAVA_PAIR=2000 java_pair "$bin" "$rid") || { echo "$java2000"; return 1; }
  grep -v '^FIGURES ' <<<"$java2000"
  java13=$(JAVA_PAIR=13 java_pair "$bin" "$rid") || { echo "$java13"; return 1; }
  grep -v '^FIGURES ' <<<"$java13"
  memory=$(java_pair "$bin" "$rid" --pings 10 --memory "${MEMORY_UPDATES:-1000000}") || { echo "$memory"; return 1; }
  grep '^MEMORY_FIGURES ' <<<"$memory" || { echo "$bench_name: no memory figures"; return 1; }
  figures() { sed -n 's/^FIGURES //p' <<<"$1"; }
  awk -v cpp="$(figures "$cpp")" -v java="$(figures "$java")" -v java2000="$(figures "$java2000")" \
    -v java13="$(figures "$java13")" -v memory="$(sed -n 's/^MEMORY_FIGURES //p' <<<"$memory")" '
    function parse(text, into, n, i, pair, parts) {
      n = split(text, pair, " ")
      for (i = 1; i <= n; ++i) { split(pair[i], parts, "="); into[parts[1]] = parts[2] }
    }
    # How many times slower the second figure is than the first: the ratio of the rates, or of the round trips.
    function slowdown(name, fast, slow) {
      if (name ~ /rtt/) return fast > 0 ? slow / fast : 0
      return slow > 0 ? fast / slow : 0
    }
    BEGIN {
      parse(cpp, c); parse(java, j); parse(java2000, j2000); parse(java13, j13); parse(memory, m)
      line = "FIGURES"
      split("best_effort_delivered reliable_delivered rtt_p50_us", names, " ")
      for (i = 1; i <= 3; ++i) {
        name = names[i]
        line = line " cpp_" name "=" c[name] " java_" name "=" j[name]
        line = line sprintf(" java_slowdown_%s=%.2f", name, slowdown(name, c[name], j[name]))
      }
      for (i = 1; i <= 3; ++i) {
        name = names[i]
        line = line " java2000_" name "=" j2000[name] " java13_" name "=" j13[name]
        line = line sprintf(" java2000_slowdown_%s=%.2f", name, slowdown(name, j[name], j2000[name]))
        line = line sprintf(" java13_slowdown_%s=%.2f", name, slowdown(name, j[name], j13[name]))
      }
      line = line " java_reliable_lost=" j["reliable_lost"] " java_best_effort_lost=" j["best_effort_lost"]
      line = line " java2000_reliable_lost=" j2000["reliable_lost"] " java13_reliable_lost=" j13["reliable_lost"]
      line = line " memory_updates=" m["updates"] " heap_growth_bytes=" m["heap_growth"] " rss_growth_bytes=" m["rss_growth"]
      print line
    }'
}

if [ "${1:-}" = "--run" ]; then
  shift
  one_run "$@"
  exit $?
fi

build=${1:-build/release}
runs=${2:-3}
self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
enter_work_dir "$build"
dorazad_mode=${FEDERATE_PAIR_DORAZAD:-1}
export FEDERATE_PAIR_DORAZAD=$dorazad_mode FEDERATE_PAIR_SHM=0
rid=$(bench_rid default "$dorazad_mode" -)
if [ "$dorazad_mode" = 1 ]; then
  echo "java federate pair: beside the C++ pair, with the 1516-2000 and HLA 1.3 Java pairs, through the dorazad and" \
    "its hubrelay; RID: default"
else
  echo "java federate pair: beside the C++ pair, with the 1516-2000 and HLA 1.3 Java pairs, without the dorazad;" \
    "RID: default"
fi
if ! "$bin/run-in-private-netns" true 2>"$work/netns.err"; then
  echo "java federate pair: SKIPPED: $(cat "$work/netns.err")"
  exit 0
fi
echo "java federate pair: runs: $runs, each in a private network namespace of its own; processors: $(nproc);" \
  "load: $(cut -d' ' -f1-3 /proc/loadavg)"
: >"$work/figures"
for run in $(seq 1 "$runs"); do
  echo "== run $run"
  record_run "run $run" "$bin/run-in-private-netns" bash "$self" --run "$bin" "$rid" || exit 1
done
echo "== median of $runs runs (spread)"
print_medians
save_figures "${BENCH_TAG:-java_pair}"
