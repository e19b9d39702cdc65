# Sourced by the benchmark runners that repeat a run and report the median of each figure: a run prints its figures
# on one line "FIGURES name=value ..."; enter_work_dir makes $work, record_run keeps the figures in $work/figures,
# print_medians reports them and save_figures hands them to the summary of `make bench`. Messages name the benchmark in
# $bench_name.

# Sets up a runner: $bin, the bin folder of the build BUILD; $work, a scratch folder made the current one and removed
# on exit, holding the hubrelay's pid file.
enter_work_dir() {
  # shellcheck disable=SC2034 # read by the runner
  bin=$(cd "$1/bin" && pwd)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export RTI_PID_PATH=$work/hubrelay.pid RTI_ASSISTANT_DISABLE=1 BENCH_WORK=$work
  # No RID file but the one a run names: none found by the RTI's own search.
  unset RTI_RID_FILE RTI_CONFIG
  cd "$work" || return 1
}

# Runs one run (the command given), shows its output but for the figures line and adds that line to
# $work/figures (with processors= and load=, the 1-minute load average at its end, unless it has them); fails, saying "$bench_name: LABEL FAILED", when the run does.
record_run() {
  local label=$1 status=0
  shift
  "$@" >"$work/run.out" || status=$?
  grep -v '^FIGURES ' "$work/run.out" || true
  if [ "$status" -ne 0 ]; then
    echo "$bench_name: $label FAILED"
    return 1
  fi
  # Every figure goes with the processors and the load it was measured on; a run that tells them itself keeps its own.
  local machine=" processors=$(nproc) load=$(cut -d' ' -f1 /proc/loadavg)"
  grep '^FIGURES ' "$work/run.out" | sed 's/^FIGURES //' |
    awk -v machine="$machine" '{ print / load=/ ? $0 : $0 machine }' >>"$work/figures"
}

# Each figure of $work/figures on its own: the middle value of the runs, sorted, and their spread (lowest-highest).
print_medians() {
  local name
  for name in $(head -1 "$work/figures" | tr ' ' '\n' | cut -d= -f1); do
    tr ' ' '\n' <"$work/figures" | grep "^$name=" | cut -d= -f2 | sort -g |
      awk -v name="$name" '{ v[NR] = $1 } END { printf "  %-26s %-12s (%s-%s)\n", name, v[int((NR + 1) / 2)], v[1], v[NR] }'
  done
}

# With $BENCH_FIGURES_OUT set (by the summary of `make bench`), adds each run's figures there as a line
# "TAG name=value ...".
save_figures() {
  [ -n "${BENCH_FIGURES_OUT:-}" ] || return 0
  sed "s/^/$1 /" "$work/figures" >>"$BENCH_FIGURES_OUT"
}

# The RID file of a run: "default" for the RTI's defaults as a user gets them (through the dorazad a file holding only
# (setqb RTI_useDorAzad 1), without it none: "-"), "tuned" for TUNED_FILE, the benchmark's own settings. Prints the
# file to pass with --rid; the dorazad's file is made in $work.
bench_rid() {
  local kind=$1 dorazad=$2 tuned=$3
  if [ "$kind" = tuned ]; then
    echo "$tuned"
  elif [ "$dorazad" = 1 ]; then
    printf '(setqb RTI_useDorAzad 1)\n' >"$work/defaultDorazadRid.wix"
    echo "$work/defaultDorazadRid.wix"
  else
    echo "-"
  fi
}

# Waits a bounded time (30 s) for a federate started in the background to print its JOINED line into FILE.
wait_joined() {
  local file=$1 pid=$2
  for _ in $(seq 1 300); do
    grep -q ': JOINED ' "$file" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The JOINED line of FILE as figures named with PREFIX ("first_connect_ms=... first_join_ms=...").
joined_figures() {
  sed -n "s/^.*: JOINED connect_ms=\([0-9.]*\) create_ms=[0-9.]* join_ms=\([0-9.]*\).*$/${2}connect_ms=\1 ${2}join_ms=\2/p" \
    "$1" | head -1
}
