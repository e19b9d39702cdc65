#!/usr/bin/env bash
# A federation of sites on one machine. Each site is a bridge of network namespaces (hosts); host 0 of a site is its
# gateway: its hubrelay serves the site's LAN and joins the hubrelay of site 0 over the wide-area bridge (a star,
# routes file: the other sites reach each other through site 0). With a delay each other gateway's wide-area link
# passes a vde_switch and wirefilter holding it each way, so that each link to site 0 is delayed by it each way.
# One dorazad (site 0, host 1, else host 0), the federates spread over the sites' hosts in turn.
#   run-sites.sh BIN_DIR WORK_DIR [--sites N] [--hosts H] [--federates F] [--delay-ms D] [--steps S] [--updates U]
#                [--fast B] [--pause-ms P] [--cut SITE:AFTER_S:FOR_S] [--stop SITE:AFTER_S] [--burst N:STEP]
#                [--burst-bytes B] [--flooders K] [--flood-burst N] [--flood-bytes B] [--flood-unwanted 1]
#                [--rejoin 1] [--grant-timeout S]
#                [--measure-rtt 1] [--watch-rss SITE] [--rid FILE] [--life S] [--peer-bundle BYTES]
# --stop freezes the site's hubrelay (a forwarder that stops reading); --burst has every federate send N reliable
# updates at once in step STEP, each with a tag of B bytes; --watch-rss samples the resident memory of the site's
# hubrelay every 0.25 s into WORK_DIR/hubSITE.rss ("wall-clock-seconds kB" a line). --flooders makes the last K
# federates flooders at the last site (bursts of N reliable and N best-effort updates of B bytes, no time
# management) while the others step over the other sites; with --flood-unwanted to classes none of them subscribes.
# --rejoin has a federate the RTI removed join again. --peer-bundle has the forwarders bundle what they send each
# other, up to BYTES a bundle (the routes file's RTI-enableBundling for every site).
# Everything runs inside a network namespace of its own (made here unless SITES_INSIDE is set): on the way out every
# process is ended and the namespaces, bridges and taps go with it. Each federate's output is WORK_DIR/fed-I.out;
# the last line printed is "SITES ok=0|1 ..." with the sums the figures need.
set -euo pipefail

bin=$(cd "$1" && pwd)
work=$(mkdir -p "$2" && cd "$2" && pwd)
shift 2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
sites=2 hosts=2 federates=4 delay=0 steps=50 updates=4 fast=4 pause=0 cut= stop= burst=0:1 burst_bytes=0 flooders=0 flood_burst=200 flood_bytes=200 flood_unwanted=0 rejoin=0 wait=30 measure_rtt=0 watch_rss= rid_extra= life=240 peer_bundle=0
args=("$@")
while [ $# -gt 0 ]; do
  case $1 in
  --sites) sites=$2 ;;
  --hosts) hosts=$2 ;;
  --federates) federates=$2 ;;
  --delay-ms) delay=$2 ;;
  --steps) steps=$2 ;;
  --updates) updates=$2 ;;
  --fast) fast=$2 ;;
  --pause-ms) pause=$2 ;;
  --cut) cut=$2 ;;
  --stop) stop=$2 ;;
  --burst) burst=$2 ;;
  --burst-bytes) burst_bytes=$2 ;;
  --flooders) flooders=$2 ;;
  --flood-burst) flood_burst=$2 ;;
  --flood-bytes) flood_bytes=$2 ;;
  --flood-unwanted) flood_unwanted=$2 ;;
  --rejoin) rejoin=$2 ;;
  --watch-rss) watch_rss=$2 ;;
  --grant-timeout) wait=$2 ;;
  --measure-rtt) measure_rtt=$2 ;;
  --rid) rid_extra=$2 ;;
  --life) life=$2 ;;
  --peer-bundle) peer_bundle=$2 ;;
  *) echo "run-sites: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done

# What the run needs; exit 77 (skipped) with the reason when the machine lacks it.
need() { command -v "$1" >/dev/null 2>&1 || { echo "run-sites: SKIPPED: $1 is not installed ($2)"; exit 77; }; }
if [ -z "${SITES_INSIDE:-}" ]; then
  need unshare util-linux
  need nsenter util-linux
  need ip iproute2
  [ "$delay" -gt 0 ] && { need vde_switch vde2; need wirefilter vde2; }
  [ -n "$cut" ] && need nft nftables
  unshare --net true 2>/dev/null || { echo "run-sites: SKIPPED: no network namespace can be made here"; exit 77; }
  # The whole federation lives in this namespace: nothing of it can reach a real interface.
  exec timeout --kill-after=10 "$((life + 60))" unshare --net env SITES_INSIDE=1 bash "${BASH_SOURCE[0]}" "$bin" \
    "$work" "${args[@]}"
fi

ip link set lo up
# Frames crossing the bridges skip the host's iptables (where the bridge netfilter module is loaded): a real site's
# switch does not run them, and here their cost would land on every sending process. This namespace's own setting.
for f in /proc/sys/net/bridge/bridge-nf-call-{iptables,ip6tables,arptables}; do
  if [ -w "$f" ]; then echo 0 >"$f"; fi
done
lan_port=17400 fwd_port=17401
holders=() daemons=() feds=() samplers=()
host_pid() { echo "${holders[$(($1 * hosts + $2))]}"; }
in_host() {
  local pid
  pid=$(host_pid "$1" "$2")
  shift 2
  nsenter -t "$pid" -n "$@"
}
lan_addr() { echo "10.80.$1.$(($2 + 1))"; }
wan_addr() { echo "10.81.0.$(($1 + 1))"; }

finish() {
  local code=$?
  set +e
  for p in "${feds[@]}"; do kill -TERM "$p" 2>/dev/null; done
  for _ in $(seq 1 50); do
    local alive=0
    for p in "${feds[@]}"; do kill -0 "$p" 2>/dev/null && alive=1; done
    [ $alive = 0 ] && break
    sleep 0.1
  done
  for p in "${feds[@]}"; do kill -KILL "$p" 2>/dev/null; done
  for p in "${samplers[@]}"; do kill -KILL "$p" 2>/dev/null; done
  [ -n "${dorazad:-}" ] && { kill -INT "$dorazad" 2>/dev/null; sleep 0.5; kill -KILL "$dorazad" 2>/dev/null; }
  for f in "$work"/hub*.pid; do
    [ -s "$f" ] || continue
    local p
    p=$(cat "$f")
    kill -CONT "$p" 2>/dev/null
    kill -TERM "$p" 2>/dev/null
    for _ in $(seq 1 30); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$p" 2>/dev/null
  done
  for p in "${daemons[@]}"; do kill -KILL "$p" 2>/dev/null; done
  for p in "${holders[@]}"; do kill -KILL "$p" 2>/dev/null; done
  [ -s "$work/reap.pid" ] && pkill -KILL -s "$(cat "$work/reap.pid")" 2>/dev/null
  wait 2>/dev/null
  exit $code
}
trap finish EXIT
trap 'exit 1' INT TERM

# Hosts: a process holding each host's namespace, its link on the site's bridge.
ip link add wan type bridge
ip link set wan up
for s in $(seq 0 $((sites - 1))); do
  ip link add "lan$s" type bridge
  ip link set "lan$s" up
  for h in $(seq 0 $((hosts - 1))); do
    unshare --net sleep "$life" &
    holders+=($!)
    disown $!
  done
done
sleep 0.2
for s in $(seq 0 $((sites - 1))); do
  for h in $(seq 0 $((hosts - 1))); do
    pid=$(host_pid "$s" "$h")
    ip link add "l${s}h$h" type veth peer name eth0 netns "$pid"
    ip link set "l${s}h$h" master "lan$s" up
    in_host "$s" "$h" ip link set lo up
    in_host "$s" "$h" ip addr add "$(lan_addr "$s" "$h")/24" dev eth0
    in_host "$s" "$h" ip link set eth0 up multicast on
    in_host "$s" "$h" ip route add 224.0.0.0/4 dev eth0
  done
  # The gateway's wide-area link, delayed through a switch and a wire filter when asked.
  pid=$(host_pid "$s" 0)
  ip link add "w$s" type veth peer name wan0 netns "$pid"
  in_host "$s" 0 ip addr add "$(wan_addr "$s")/24" dev wan0
  in_host "$s" 0 ip link set wan0 up
  if [ "$delay" -gt 0 ] && [ "$s" -gt 0 ]; then
    ip link add "wd$s" type bridge
    ip link set "wd$s" up
    ip link set "w$s" master "wd$s" up
    ip tuntap add "ta$s" mode tap
    ip tuntap add "tb$s" mode tap
    ip link set "ta$s" master "wd$s" up
    ip link set "tb$s" master wan up
    mkdir -p "$work/vde$s"
    vde_switch --daemon --hub --tap "ta$s" --sock "$work/vde$s/sw" --pidfile "$work/vde$s/pid" \
      </dev/null >"$work/vde$s/switch.log" 2>&1
    # The filter's sleep reader keeps its standard input open; setsid puts it out of our process group.
    setsid -f sh -c "echo \$\$ >'$work/vde$s/filter.pid'; exec sleep $life | wirefilter -v '$work/vde$s/sw:tap://tb$s' -d $delay" \
      </dev/null >"$work/vde$s/filter.log" 2>&1
  else
    ip link set "w$s" master wan up
  fi
done
if [ "$delay" -gt 0 ]; then
  for _ in $(seq 1 50); do
    n=0
    for s in $(seq 1 $((sites - 1))); do [ -s "$work/vde$s/pid" ] && [ -s "$work/vde$s/filter.pid" ] && n=$((n + 1)); done
    [ $n = $((sites - 1)) ] && break
    sleep 0.1
  done
  for s in $(seq 1 $((sites - 1))); do
    [ -s "$work/vde$s/pid" ] && daemons+=("$(cat "$work/vde$s/pid")")
    # The shell became the sleep; the wire filter is its partner in the pipe, in the same session.
    if [ -s "$work/vde$s/filter.pid" ]; then
      f=$(cat "$work/vde$s/filter.pid")
      daemons+=("$f")
      for w in $(pgrep -s "$f" 2>/dev/null || true); do daemons+=("$w"); done
    fi
  done
fi
# Static neighbours on the wide-area link: no resolution waits behind the delay.
for s in $(seq 0 $((sites - 1))); do
  mac=$(in_host "$s" 0 ip -o link show wan0 | sed -n 's/.*link\/ether \([0-9a-f:]*\).*/\1/p')
  for o in $(seq 0 $((sites - 1))); do
    [ "$o" = "$s" ] || in_host "$o" 0 ip neigh replace "$(wan_addr "$s")" lladdr "$mac" dev wan0 nud permanent
  done
done

# Settings: one routes file naming every site's forwarder, every pair linked; one RID file per site.
{
  for s in $(seq 0 $((sites - 1))); do echo "(RTI_addForwarder \"site$s\" \"$(wan_addr "$s")\" $fwd_port)"; done
  for s in $(seq 1 $((sites - 1))); do echo "(RTI_addForwarderConnection \"site0\" \"site$s\")"; done
  # Only routes relay between manually linked forwarders: site 0 passes each other site's traffic on to the rest.
  for s in $(seq 1 $((sites - 1))); do
    for t in $(seq 1 $((sites - 1))); do
      [ "$s" = "$t" ] || echo "(RTI_addForwarderRoute \"site0\" \"site$s\" \"site$t\")"
    done
  done
  if [ "$peer_bundle" -gt 0 ]; then
    for s in $(seq 0 $((sites - 1))); do echo "(RTI-enableBundling \"site$s\" $peer_bundle)"; done
  fi
} >"$work/routes-all.wix"
for s in $(seq 0 $((sites - 1))); do
  { echo "(setqb RTI_forwarderInterfaceAddr \"$(wan_addr "$s")\")"; cat "$work/routes-all.wix"; } >"$work/routes$s.wix"
  {
    echo "(setqb RTI_useDorAzad 1)"
    echo "(setqb RTI_configureConnectionWithRid 1)"
    echo "(setqb RTI_tcpForwarderAddr \"$(lan_addr "$s" 0)\")"
    echo "(setqb RTI_tcpPort $lan_port)"
    echo "(setqb RTI_distributedForwarderPort $fwd_port)"
    echo "(setqb RTI_mcastDiscoveryEnabled 0)"
    echo "(setqb RTI_destAddrString \"239.64.18.20\")"
    echo "(setqb RTI_distributedUdpForwarderMode 2)"
    echo "(setqb RTI_udpPort 17402)"
    echo "(setqb RTI_notifyLevel 2)"
    [ -n "$rid_extra" ] && cat "$rid_extra"
  } >"$work/site$s.rid"
done

# The link's round trip, before anything listens: a connection refused takes one round trip (median of 11).
rtt_ms=-1
if [ "$measure_rtt" = 1 ] && [ "$sites" -gt 1 ]; then
  rtt_ms=$(in_host 1 0 bash -c "for i in \$(seq 1 11); do s=\$EPOCHREALTIME; : 3<>/dev/tcp/$(wan_addr 0)/$((fwd_port + 9)); \
    echo \$s \$EPOCHREALTIME; done" 2>/dev/null | awk '{ print ($2 - $1) * 1000 }' | sort -n | sed -n 6p)
fi

# The sites' hubrelays, then the dorazad.
for s in $(seq 0 $((sites - 1))); do
  in_host "$s" 0 env RTI_PID_PATH="$work/hub$s.pid" RTI_CONFIG="$work" RTI_ASSISTANT_DISABLE=1 \
    RTI_RID_FILE="$work/site$s.rid" timeout 30 "$bin/hubrelay" -M -T $lan_port -t "$(lan_addr "$s" 0)" \
    -D $fwd_port -r "$work/routes$s.wix" -R "$work/site$s.rid" -l "$work/hub$s.log" >"$work/hub$s.out" 2>&1 || {
    echo "run-sites: the hubrelay of site $s did not start:" >&2
    cat "$work/hub$s.out" >&2
    exit 1
  }
done
# Ready once every site's forwarder has its links.
for s in $(seq 0 $((sites - 1))); do
  for _ in $(seq 1 300); do
    grep -q 'Ready to accept connections from federates and dorazads' "$work/hub$s.log" 2>/dev/null && break
    sleep 0.1
  done
  grep -q 'Ready to accept connections from federates and dorazads' "$work/hub$s.log" || {
    echo "run-sites: the hubrelay of site $s did not get its links within 30 s:" >&2
    tail -n 20 "$work/hub$s.log" >&2
    exit 1
  }
done
# The daemons leave our process group: one reaper, outside it too, ends them at the end of the run's life even when
# this script is killed without its clean-up.
reap="$work/reap.sh"
{
  echo "echo \$\$ >'$work/reap.pid'"
  echo "sleep $life"
  for f in "$work"/hub*.pid "$work"/vde*/pid; do echo "kill -KILL \$(cat '$f') 2>/dev/null"; done
  for f in "$work"/vde*/filter.pid; do echo "pkill -KILL -s \$(cat '$f') 2>/dev/null"; done
} >"$reap"
setsid -f sh "$reap" </dev/null >/dev/null 2>&1
if [ -n "$watch_rss" ]; then
  watched=$(cat "$work/hub$watch_rss.pid")
  (
    for _ in $(seq 1 $((life * 4))); do
      rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$watched/status" 2>/dev/null) || break
      [ -n "$rss" ] || break
      echo "$(date +%s.%N) $rss"
      sleep 0.25
    done
  ) >"$work/hub$watch_rss.rss" &
  samplers+=($!)
  disown $!
fi
dh=$((hosts > 1 ? 1 : 0))
RTI_PID_PATH="$work/dorazad.pid" RTI_ASSISTANT_DISABLE=1 RTI_RID_FILE="$work/site0.rid" \
  nsenter -t "$(host_pid 0 $dh)" -n "$bin/dorazad" -R "$work/site0.rid" >"$work/dorazad.log" 2>&1 &
dorazad=$!
for _ in $(seq 1 100); do
  grep -q 'Hubrelay: accepted\|dorazad is ready\|Ready' "$work/dorazad.log" 2>/dev/null && break
  sleep 0.1
done
sleep 1

# The federates, over the sites and then over each site's hosts.
fedlife=$((life - 20))
stepping_sites=$((flooders > 0 ? sites - 1 : sites))
for i in $(seq 0 $((federates - 1))); do
  s=$((i % stepping_sites))
  h=$(((i / stepping_sites) % hosts))
  [ "$i" -ge $((federates - flooders)) ] && { s=$((sites - 1)); h=$(((federates - 1 - i) % hosts)); }
  RTI_ASSISTANT_DISABLE=1 RTI_RID_FILE="$work/site$s.rid" nsenter -t "$(host_pid "$s" "$h")" -n \
    timeout --kill-after=5 "$fedlife" "$bin/site-federate" --federates "$federates" --index "$i" --site "$s" \
    --steps "$steps" --updates "$updates" --fast "$fast" --pause-ms "$pause" --burst "${burst%%:*}" \
    --burst-at "${burst##*:}" --burst-bytes "$burst_bytes" --flooders "$flooders" \
    --flood-burst "$flood_burst" --flood-bytes "$flood_bytes" --flood-unwanted "$flood_unwanted" --rejoin "$rejoin" --timeout "$wait" \
    --rid "$work/site$s.rid" --fom "$bin/siteFomModule.xml" >"$work/fed-$i.out" 2>&1 &
  feds+=($!)
done

# A cut: the site's gateway drops everything on its wide-area link for a while.
if [ -n "$cut" ]; then
  IFS=: read -r cs after for <<<"$cut"
  for _ in $(seq 1 300); do
    grep -q STEPPING "$work/fed-0.out" 2>/dev/null && break
    sleep 0.1
  done
  sleep "$after"
  in_host "$cs" 0 nft -f - <<EOF
table inet sitecut {
  chain in { type filter hook input priority 0; iifname "wan0" drop; }
  chain out { type filter hook output priority 0; oifname "wan0" drop; }
}
EOF
  echo "CUT site $cs at $(date +%s.%N)" >>"$work/events"
  sleep "$for"
  in_host "$cs" 0 nft delete table inet sitecut
  echo "RESTORED site $cs at $(date +%s.%N)" >>"$work/events"
fi

# A forwarder that stops reading: its process is frozen, its sockets stay open.
if [ -n "$stop" ]; then
  IFS=: read -r ss after <<<"$stop"
  for _ in $(seq 1 300); do
    grep -q STEPPING "$work/fed-0.out" 2>/dev/null && break
    sleep 0.1
  done
  sleep "$after"
  kill -STOP "$(cat "$work/hub$ss.pid")"
  echo "STOPPED site $ss at $(date +%s.%N)" >>"$work/events"
fi

status=0
for p in "${feds[@]}"; do wait "$p" || status=1; done
feds=()
# The figures of all federates in one line.
cat "$work"/fed-*.out | awk -v status=$status -v feds="$federates" -v flooders="$flooders" -v rtt="$rtt_ms" '
  /^FIGURES / {
    delete v
    for (i = 2; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
    n++
    # A flooder only reports what it sent.
    if (v["flooder"]) { fsent += v["flood_reliable_sent"]; next }
    frel += v["flood_reliable"]; freach += v["flood_reached"]; fgaps += v["flood_gaps"]; fmiss += v["flood_missing"]
    rel += v["reliable"]; fast += v["fast"]; sent += v["fast_sent"]; ooo += v["out_of_order"]
    bg += v["before_grant"]; un += v["unordered"]; ro += v["receive_ordered"]; secs = v["seconds"] > secs ? v["seconds"] : secs
    gps[++m] = v["grants_per_s"]; if (v["cross_p50_ms"] >= 0) { c50[++nc] = v["cross_p50_ms"]; c99[nc] = v["cross_p99_ms"] }
    if (v["link_p50_ms"] >= 0) { l50[++nl] = v["link_p50_ms"]; l99[nl] = v["link_p99_ms"] }
    per = v["per_sender"]
  }
  function median(a, m,   i, j, t) {
    for (i = 1; i <= m; ++i) for (j = i + 1; j <= m; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return m ? a[int((m + 1) / 2)] : -1
  }
  function maximum(a, m,   i, x) { x = -1; for (i = 1; i <= m; ++i) if (a[i] > x) x = a[i]; return x }
  END {
    printf "SITES ok=%d reported=%d reliable=%d reliable_expected=%d out_of_order=%d before_grant=%d unordered=%d ",
      status == 0 && n == feds, n, rel, (feds - flooders) * (feds - flooders - 1) * per, ooo, bg, un
    printf "receive_ordered=%d fast=%d fast_expected=%d seconds=%.3f grants_per_s_median=%.1f ",
      ro, fast, sent * (feds - flooders - 1), secs, median(gps, m)
    printf "cross_p50_ms=%.3f cross_p99_ms=%.3f link_p50_ms=%.3f link_p99_ms=%.3f rtt_ms=%s ", median(c50, nc),
      maximum(c99, nc), median(l50, nl), maximum(l99, nl), rtt
    printf "flood_reliable_sent=%d flood_reliable_received=%d flood_reliable_reached=%d flood_gaps=%d flood_missing=%d\n",
      fsent, frel, freach, fgaps, fmiss
  }'
