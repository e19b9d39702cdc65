# The table of run-many-federates.sh from the lines "TAG name=value ..." of its runs: per wait loop and federate
# count the median (and spread) of the slowest federate's grants per second and of the federation's deliveries per
# second, those deliveries beside the ones at 12 federates and federate 0's evokes per grant (those without a callback
# in brackets); then the idle federation's processors.
function median(key,    n, i, j, t, v) {
  n = split(values[key], v, " ")
  for (i = 1; i <= n; ++i)
    for (j = i + 1; j <= n; ++j)
      if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
  low[key] = v[1]; high[key] = v[n]
  return n ? v[int((n + 1) / 2)] : ""
}
{
  for (i = 2; i <= NF; ++i) {
    split($i, kv, "=")
    key = $1 "." kv[1]
    values[key] = values[key] " " kv[2]
  }
  if ($1 ~ /^(many|idle)_/) tags[$1] = 1
}
END {
  printf "  %-8s %-9s %-24s %-26s %-10s %s\n", "wait", "federates", "slowest grants/s", "deliveries/s", "beside 12",
    "evokes/grant"
  for (w = 1; w <= 2; ++w) {
    wait = w == 1 ? "multiple" : "single"
    base = median("many_" wait "_12.deliveries_per_s")
    for (c = 1; c <= 64; ++c) {
      tag = "many_" wait "_" c
      if (!(tag in tags)) continue
      gk = tag ".slowest_grants_per_s"
      g = median(gk) " (" low[gk] "-" high[gk] ")"
      dk = tag ".deliveries_per_s"
      d = median(dk)
      ratio = base > 0 ? sprintf("%.2fx", d / base) : "-"
      dd = d " (" low[dk] "-" high[dk] ")"
      e = median(tag ".evokes_per_grant")
      evokes = e == "" ? "-" : e " (" median(tag ".empty_evokes_per_grant") ")"
      printf "  %-8s %-9d %-24s %-26s %-10s %s\n", wait, c, g, dd, ratio, evokes
    }
  }
  for (w = 1; w <= 2; ++w) {
    wait = w == 1 ? "single" : "multiple"
    for (c = 1; c <= 64; ++c) {
      tag = "idle_" wait "_" c
      if (!(tag in tags)) continue
      pk = tag ".idle_processors"; p = median(pk)
      s = median(tag ".idle_servers_processors")
      printf "  idle, %d federates in %s: %s processors (%s-%s), the dorazad and the hubrelay %s of them (goal < 1)\n",
        c, wait == "single" ? "evokeCallback(0.01)" : "evokeMultipleCallbacks(0.1, 0.1)", p, low[pk], high[pk], s
    }
  }
}
