# Sourced by the benchmark runners that repeat a run and report the median of each figure: a run prints its figures
# on one line "FIGURES name=value ..."; record_run keeps them in $work/figures, print_medians reports them. Messages
# name the benchmark in $bench_name.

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
