# Sourced by the benchmark runners that repeat a run and report the median of each figure: a run prints its figures
# on one line "FIGURES name=value ..."; enter_work_dir makes $work, record_run keeps the figures in $work/figures,
# print_medians reports them. Messages name the benchmark in $bench_name.

# Sets up a runner: $bin, the bin folder of the build BUILD; $work, a scratch folder made the current one and removed
# on exit, holding the hubrelay's pid file.
enter_work_dir() {
  # shellcheck disable=SC2034 # read by the runner
  bin=$(cd "$1/bin" && pwd)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export RTI_PID_PATH=$work/hubrelay.pid RTI_ASSISTANT_DISABLE=1
  cd "$work" || return 1
}

# Runs one run (the command given), shows its output but for the figures line and adds that line to
# $work/figures; fails, saying "$bench_name: LABEL FAILED", when the run does.
record_run() {
  local label=$1 status=0
  shift
  "$@" >"$work/run.out" || status=$?
  grep -v '^FIGURES ' "$work/run.out" || true
  if [ "$status" -ne 0 ]; then
    echo "$bench_name: $label FAILED"
    return 1
  fi
  grep '^FIGURES ' "$work/run.out" | sed 's/^FIGURES //' >>"$work/figures"
}

# Each figure of $work/figures on its own: the middle value of the runs, sorted.
print_medians() {
  local name
  for name in $(head -1 "$work/figures" | tr ' ' '\n' | cut -d= -f1); do
    tr ' ' '\n' <"$work/figures" | grep "^$name=" | cut -d= -f2 | sort -g |
      awk -v name="$name" '{ v[NR] = $1 } END { printf "  %-22s %s\n", name, v[int((NR + 1) / 2)] }'
  done
}
