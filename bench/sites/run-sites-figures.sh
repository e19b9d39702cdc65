#!/usr/bin/env bash
# The figures of the federation of sites: 4 sites of 4 hosts, 32 federates (2 per host), sites 1-3 each linked to
# site 0 (the dorazad's) by a link delayed DELAY ms each way (default 20), RUNS runs (default 3) of lock-step
# updates, then one run with a site's link cut for 10 s and restored. Each run is a private namespace of its own
# (run-sites.sh).
#   run-sites-figures.sh BUILD_DIR [RUNS] [DELAY_MS]
# Prints per run: updates delivered per second (reliable and best-effort) and whether any reliable one was lost or
# out of order; best-effort latency p50/p99 between federates one link apart (site 0 and another) beside the link
# delay, and over all sites (two links between two sites other than 0); grants per second per federate beside the
# floor the delay sets (one round trip of the link per grant). Then the medians and spreads. The forwarders bundle
# what they send each other (the routes file's bundling, of the size the federates' own links use), as a
# deployment over wide-area links would.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-build/release}" && pwd)
runs=${2:-3}
delay=${3:-20}
bin=$build/bin
work=$(mktemp -d "${TMPDIR:-/tmp}/sites-figures.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "sites: runs: $runs; processors: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg); link delay $delay ms each way"

common=(--sites 4 --hosts 4 --federates 32 --delay-ms "$delay" --updates 4 --fast 4 --life 240 --peer-bundle 50000)
: >"$work/lines"
for run in $(seq 1 "$runs"); do
  out=$("$here/run-sites.sh" "$bin" "$work/run$run" "${common[@]}" --steps 100 --measure-rtt 1 2>&1 | tail -n 1) || true
  case $out in
  "run-sites: SKIPPED"*) echo "sites: $out"; exit 0 ;;
  SITES*) ;;
  *) echo "sites: run $run FAILED: $out"; exit 1 ;;
  esac
  echo "$out" >>"$work/lines"
  echo "$out" | awk -v run="$run" '{
    for (i = 2; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
    lost = v["reliable_expected"] - v["reliable"]
    printf "  run %d: ok %d; delivered %.0f updates/s (reliable %d of %d, lost %d, out of order %d; best-effort %d of %d)\n",
      run, v["ok"], (v["reliable"] + v["fast"]) / v["seconds"], v["reliable"], v["reliable_expected"], lost,
      v["out_of_order"], v["fast"], v["fast_expected"]
    printf "         latency one link apart p50 %.2f ms, p99 %.2f ms; all sites p50 %.2f ms, p99 %.2f ms\n",
      v["link_p50_ms"], v["link_p99_ms"], v["cross_p50_ms"], v["cross_p99_ms"]
    printf "         link round trip %.2f ms; grants/s per federate %.1f (floor %.1f)\n", v["rtt_ms"],
      v["grants_per_s_median"], 1000 / v["rtt_ms"]
  }'
  rm -rf "$work/run$run"
done
awk '
  { for (i = 2; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
    n++; d[n] = (v["reliable"] + v["fast"]) / v["seconds"]; p50[n] = v["link_p50_ms"]; p99[n] = v["link_p99_ms"]
    g[n] = v["grants_per_s_median"]; r[n] = v["rtt_ms"]; lost += v["reliable_expected"] - v["reliable"]; ooo += v["out_of_order"] }
  function med(a, m,   i, j, t) {
    for (i = 1; i <= m; ++i) for (j = i + 1; j <= m; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return a[int((m + 1) / 2)]
  }
  function spread(a, m,   i, lo, hi) { lo = hi = a[1]; for (i = 2; i <= m; ++i) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] } return lo "-" hi }
  END {
    printf "sites: delivered updates/s median %.0f (%s); reliable lost %d, out of order %d\n", med(d, n), spread(d, n), lost, ooo
    rtt = med(r, n)
    printf "sites: latency one link apart p50 median %.2f ms (%s), p99 median %.2f ms; link delay %s ms; goal p50 <= %s ms\n",
      med(p50, n), spread(p50, n), med(p99, n), delay, delay + 2
    printf "sites: grants/s per federate median %.1f (%s); floor of the link round trip %.2f ms: %.1f/s (%.2fx)\n",
      med(g, n), spread(g, n), rtt, 1000 / rtt, med(g, n) * rtt / 1000
  }' delay="$delay" "$work/lines"

# The cut: site 3 drops everything on its link 3 s into the run, for 10 s. Federate heartbeats as a user sets them to
# notice a site that cannot be heard (one a second, removed after 4 s unheard): the other sites go on once the
# dorazad has removed site 3's federates, and those are told when their link is back.
echo "sites: site 3's link cut for 10 s, 3 s into a run of 300 steps of at least 50 ms, heartbeats 1 s, time-out 4 s:"
printf '(setqb RTI_enableFederateHeartbeat 1)\n(setqb RTI_federateHeartbeatInterval 1.0)\n(setqb RTI_federateTimeoutInterval 4.0)\n' \
  >"$work/heartbeat.rid"
"$here/run-sites.sh" "$bin" "$work/cut" "${common[@]}" --steps 300 --pause-ms 50 --cut 3:3:10 --rid "$work/heartbeat.rid" \
  >"$work/cut.out" 2>&1 || true
cut_at=$(sed -n 's/^CUT site [0-9]* at //p' "$work/cut/events")
restored_at=$(sed -n 's/^RESTORED site [0-9]* at //p' "$work/cut/events")
# Per federate: removed or not, the grants during the cut, and the reliable updates from the federates not removed.
for f in "$work"/cut/fed-*.out; do
  awk -v cut="$cut_at" -v restored="$restored_at" '
    /^FIGURES / { for (i = 2; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] } }
    /^GRANTS_AT/ { for (i = 2; i <= NF; ++i) if ($i > cut && $i < restored) during++ }
    /^TOLD / { told = substr($0, 6) }
    END { printf "%s %s %d %d %s %d %d %s\n", v["index"], v["told"], v["grants"], during, v["from"], v["per_sender"],
            v["out_of_order"] + v["before_grant"] + v["unordered"], told == "" ? "-" : told }' "$f"
done >"$work/cut.lines"
awk -v steps=300 '
  { idx[NR] = $1; told[NR] = $2; grants[NR] = $3; during[NR] = $4; from[NR] = $5; per = $6; bad += $7
    if ($2 == 1) { removed[$1] = 1; nr++; if (text == "") { text = $8; for (i = 9; i <= NF; ++i) text = text " " $i } } }
  function med(a, m,   i, j, t) {
    for (i = 1; i <= m; ++i) for (j = i + 1; j <= m; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return m ? a[int((m + 1) / 2)] : -1
  }
  END {
    for (r = 1; r <= NR; ++r) {
      if (told[r] == 1) continue
      kept++; d[kept] = during[r]; if (grants[r] == steps + 1) whole++
      n = split(from[r], items, ",")
      for (i = 1; i <= n; ++i) { split(items[i], sc, ":"); if (!(sc[1] in removed)) { got += sc[2]; senders++ } }
      expected += per * (NR - nr - 1)
    }
    lo = hi = d[1]; for (i = 2; i <= kept; ++i) { if (d[i] < lo) lo = d[i]; if (d[i] > hi) hi = d[i] }
    printf "  removed %d federates (the cut site has %d), told: %s\n", nr, NR / 4, text == "" ? "-" : text
    printf "  the other %d federates: every step granted %d of %d; grants during the cut median %d (%d-%d) of the %d steps\n",
      kept, whole, kept, med(d, kept), lo, hi, steps + 1
    printf "  reliable between them %d of %d (lost %d); out of order, before the grant or unordered %d\n", got,
      expected, expected - got, bad
  }' "$work/cut.lines"
# What the forwarders reported while the federation ran (their shut-down follows the dorazad's leaving).
for log in "$work"/cut/hub*.log; do
  awk -v hub="$(basename "$log" .log)" '/Hubrelay has lost connection to the dorazad/ { exit }
    /Lost connection|lostConnection|Upstream|takes nothing/ { print "  " hub ": " $0; n++ }
    END { if (!n) print "  " hub ": no link reported lost" }' "$log"
done

# A site that floods: sites 0 and 1 (two federates each) step in lock-step while a federate at site 2 sends bursts
# of 200 reliable and 200 best-effort updates as fast as the RTI takes them: to the classes everyone subscribes to,
# to classes nobody subscribes to, and the latter with smart forwarding on (level 1: the forwarders keep the
# reliable ones off the links; level 2: the sender drops what nobody subscribes to); beside the same federation
# whose third site sends nothing. Per case the stepping federates' grants per second (median of the runs), their reliable
# updates of each other and of the flood, and the best-effort latency between the stepping sites.
echo "sites: a flooding site beside two stepping sites (3 sites of 2 hosts, links $delay ms each way), median of $runs:"
flood=(--sites 3 --hosts 2 --federates 5 --flooders 1 --delay-ms "$delay" --steps 100 --updates 4 --fast 4 --life 200
  --peer-bundle 50000)
echo '(setqb RTI_smartForwardingLevel 1)' >"$work/smart.rid"
echo '(setqb RTI_smartForwardingLevel 2)' >"$work/smart2.rid"
for case in "none:0:0" "subscribed:200:0" "unwanted:200:1" "unwanted-smart:200:1" "unwanted-smart2:200:1"; do
  IFS=: read -r name burst unwanted <<<"$case"
  extra=()
  [ "$name" = unwanted-smart ] && extra=(--rid "$work/smart.rid")
  [ "$name" = unwanted-smart2 ] && extra=(--rid "$work/smart2.rid")
  : >"$work/flood-$name.lines"
  for run in $(seq 1 "$runs"); do
    out=$("$here/run-sites.sh" "$bin" "$work/flood-$name-$run" "${flood[@]}" --flood-burst "$burst" \
      --flood-unwanted "$unwanted" "${extra[@]}" 2>&1 | tail -n 1) || true
    echo "$out" >>"$work/flood-$name.lines"
    # A run that did not end well says why in the sitting's log: the last words of each federate that failed.
    if [[ $out != *"ok=1"* ]]; then
      for log in "$work/flood-$name-$run"/fed-*.out; do
        grep -q FAILED "$log" 2>/dev/null || continue
        grep -v '^FIGURES\|^GRANTS_AT' "$log" | tail -n 4 | sed "s|^|  flood $name run $run $(basename "$log" .out): |"
      done
    fi
    rm -rf "$work/flood-$name-$run"
  done
  awk -v name="$name" '
    { for (i = 2; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
      n++; g[n] = v["grants_per_s_median"]; p[n] = v["cross_p50_ms"]; lost += v["reliable_expected"] - v["reliable"]
      ooo += v["out_of_order"]; ok += v["ok"]; fs += v["flood_reliable_sent"]; fr += v["flood_reliable_received"]
      freach += v["flood_reliable_reached"]; fgaps += v["flood_gaps"]; fmiss += v["flood_missing"]
      fast += v["fast"]; fastx += v["fast_expected"] }
    function med(a, m,   i, j, t) {
      for (i = 1; i <= m; ++i) for (j = i + 1; j <= m; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return a[int((m + 1) / 2)]
    }
    function spread(a, m,   i, lo, hi) { lo = hi = a[1]; for (i = 2; i <= m; ++i) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] } return lo "-" hi }
    END {
      printf "  flood %-14s ok %d of %d; grants/s per stepping federate %.1f (%s); cross-site best-effort p50 %.2f ms\n",
        name ":", ok, n, med(g, n), spread(g, n), med(p, n)
      printf "      reliable between the stepping federates lost %d, out of order %d; best-effort %d of %d\n",
        lost, ooo, fast, fastx
      # The flooder sends until the last stepping federate has left, so its total is no measure of loss: each
      # receiver counts the flood up to the last serial it got, and a gap in those serials is a lost update.
      printf "      flood reliable sent %d in all; the 4 receivers got %d of the %d up to the last each received: %d lost in %d gaps\n",
        fs, fr, freach, fmiss, fgaps
    }' "$work/flood-$name.lines"
done
