# The summary table of `make bench` from the lines "TAG name=value ..." the runners saved (one line per run): each
# figure's median and spread, the raw loopback TCP reference of the same sitting, the ratio, the goal and whether it
# is met.

function sorted(key,    n, i, j, t) {
  n = count[key]
  for (i = 1; i <= n; ++i) s[i] = values[key, i]
  for (i = 2; i <= n; ++i)
    for (j = i; j > 1 && s[j - 1] > s[j]; --j) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t }
  return n
}
function has(key) { return count[key] > 0 }
function median(key,    n) { n = sorted(key); return n ? s[int((n + 1) / 2)] : "" }
function spread(key,    n) { n = sorted(key); return n ? number(s[1]) "-" number(s[n]) : "-" }
function number(v) {
  if (v == "") return "-"
  if (v + 0 >= 10000 || v + 0 == int(v + 0)) return sprintf("%.0f", v)
  return sprintf(v + 0 >= 100 ? "%.0f" : v + 0 >= 10 ? "%.1f" : "%.2f", v)
}
function ratio(a, b) { return (a != "" && b != "" && b + 0 > 0) ? sprintf("%.2fx", a / b) : "-" }
# One row: figure, its key (tag.name), the reference text and value for the ratio, the goal text and the test of it
# ("min N", "max N", "ratio N" for at most N times the reference, "share N" for at least N times the reference,
# "every N" for at most N in every run: nothing
# lost means nothing lost in any run, "" for none).
function row(figure, key, refText, ref, goalText, goal,    m, met, r, kind, bound, n) {
  m = has(key) ? median(key) : ""
  r = (ref != "" && m != "") ? ratio(m, ref) : "-"
  split(goal, g, " ")
  kind = g[1]; bound = g[2]
  met = "-"
  if (m != "" && kind == "min") met = (m + 0 >= bound + 0) ? "yes" : "no"
  if (m != "" && kind == "max") met = (m + 0 <= bound + 0) ? "yes" : "no"
  if (m != "" && kind == "ratio" && ref != "") met = (m / ref <= bound + 0) ? "yes" : "no"
  if (m != "" && kind == "share" && ref != "") met = (ref + 0 > 0 && m / ref >= bound + 0) ? "yes" : "no"
  if (m != "" && kind == "every") { n = sorted(key); met = (s[n] + 0 <= bound + 0) ? "yes" : "no" }
  if (m == "") met = "not measured"
  printf "%-54s %12s %-21s %-18s %8s %-20s %s\n", figure, number(m), has(key) ? spread(key) : "-", refText, r, goalText, met
}
function refOf(key) { return has(key) ? median(key) : "" }
function refText(label, key) { return has(key) ? label " " number(median(key)) : "-" }

{
  for (i = 2; i <= NF; ++i) {
    split($i, kv, "=")
    key = $1 "." kv[1]
    values[key, ++count[key]] = kv[2] + 0
  }
}

END {
  printf "%-54s %12s %-21s %-18s %8s %-20s %s\n", "figure", "median", "spread (min-max)", "raw TCP reference", "ratio",
    "goal", "met"
  p50 = refOf("raw.tcp_rtt_p50_us"); p90 = refOf("raw.tcp_rtt_p90_us"); p99 = refOf("raw.tcp_rtt_p99_us")
  stream = refOf("raw.tcp_stream_msgs_per_s")
  row("raw TCP round trip p50, us", "raw.tcp_rtt_p50_us", "-", "", "-", "")
  row("raw TCP round trip p90, us", "raw.tcp_rtt_p90_us", "-", "", "-", "")
  row("raw TCP round trip p99, us", "raw.tcp_rtt_p99_us", "-", "", "-", "")
  row("raw TCP stream, 100-byte messages/s (send each)", "raw.tcp_stream_msgs_per_s", "-", "", "-", "")
  row("raw TCP stream, 100-byte messages/s (64 KiB writes)", "raw.tcp_stream_gathered_msgs_per_s", "-", "", "-", "")

  # The grant cycle is 1/rate: its row carries the ratio over the raw round trip.
  row("time advance, 2 federates, dorazad: grants/s/federate", "time_2.grants_per_s", "-", "", ">= 32000", "min 32000")
  row("  slowest federate, grants/s", "time_2.slowest_grants_per_s", "-", "", ">= 32000", "min 32000")
  row("  grant cycle (1/rate), us", "time_2.cycle_us", refText("p50", "raw.tcp_rtt_p50_us"), p50, "<= 31.2",
    "max 31.25")
  row("  grants/s beside the 4-hop chain's rounds/s", "time_2.grants_per_s",
    refText("chain", "hop.hop4_rounds_per_s"), refOf("hop.hop4_rounds_per_s"), ">= 0.7x the chain", "share 0.7")
  row("4-hop chain over loopback TCP, rounds/s", "hop.hop4_rounds_per_s", "-", "", "-", "")
  row("  round p50, us", "hop.hop4_round_p50_us", "-", "", "-", "")
  row("time advance, 8 federates, dorazad: grants/s/federate", "time_8.grants_per_s", "-", "", "-", "")
  row("time advance, 16 federates, dorazad: grants/s/federate", "time_16.grants_per_s", "-", "", "-", "")
  # Many federates, each sending a time-stamped interaction per step to all: deliveries beside those at 12.
  for (w = 1; w <= 2; ++w) {
    loop = w == 1 ? "multiple" : "single"
    twelve = refOf("many_" loop "_12.deliveries_per_s")
    row("lock-step, wait " loop ", 16 federates: slowest grants/s", "many_" loop "_16.slowest_grants_per_s", "-", "",
      loop == "multiple" ? ">= 1300" : ">= 1120", loop == "multiple" ? "min 1300" : "min 1120")
    row("  24 federates: slowest grants/s", "many_" loop "_24.slowest_grants_per_s", "-", "", loop == "single" ? ">= 730" : "-",
      loop == "single" ? "min 730" : "")
    for (c = 16; c <= 32; c += 8)
      row("  " c " federates: deliveries/s", "many_" loop "_" c ".deliveries_per_s",
        refText("12 fed.", "many_" loop "_12.deliveries_per_s"), twelve, ">= 0.8x 12 fed.", "share 0.8")
  }
  row("idle, 32 federates in evokeCallback(0.01), processors", "idle_single_32.idle_processors", "-", "", "< 1", "max 0.999")
  row("idle, 32 in evokeMultipleCallbacks(0.1, 0.1), processors", "idle_multiple_32.idle_processors", "-", "", "< 1",
    "max 0.999")
  row("reliable updates delivered/s, dorazad (200,000)", "pair_dorazad.reliable_delivered",
    refText("stream", "raw.tcp_stream_msgs_per_s"), stream, ">= 500000", "min 500000")
  row("  reliable updates lost", "pair_dorazad.reliable_lost", "-", "", "0 in every run", "every 0")
  row("  reliable updates out of order", "pair_dorazad.reliable_out_of_order", "-", "", "0 in every run", "every 0")
  row("best-effort delivered/s, no dorazad (200,000)", "pair_direct.best_effort_delivered",
    refText("stream", "raw.tcp_stream_msgs_per_s"), stream, ">= 1000000", "min 1000000")
  row("  best-effort lost, no dorazad", "pair_direct.best_effort_lost", "-", "", "0 in every run", "every 0")
  row("best-effort delivered/s, dorazad (200,000)", "pair_dorazad.best_effort_delivered",
    refText("stream", "raw.tcp_stream_msgs_per_s"), stream, ">= 1000000", "min 1000000")
  row("  best-effort lost, dorazad", "pair_dorazad.best_effort_lost", "-", "", "0 in every run", "every 0")
  # A sender evoking every 64 updates, beside the same pair that never evokes.
  row("best-effort delivered/s, no dorazad, evoke every 64", "pair_direct_evoke64.best_effort_delivered",
    refText("never", "pair_direct.best_effort_delivered"), refOf("pair_direct.best_effort_delivered"),
    ">= 0.9x never evoking", "share 0.9")
  row("reliable delivered/s, no dorazad, evoke every 64", "pair_direct_evoke64.reliable_delivered",
    refText("never", "pair_direct.reliable_delivered"), refOf("pair_direct.reliable_delivered"),
    ">= 0.9x never evoking", "share 0.9")
  row("best-effort delivered/s, dorazad, evoke every 64", "pair_dorazad_evoke64.best_effort_delivered",
    refText("never", "pair_dorazad.best_effort_delivered"), refOf("pair_dorazad.best_effort_delivered"),
    ">= 0.9x never evoking", "share 0.9")
  row("reliable delivered/s, dorazad, evoke every 64", "pair_dorazad_evoke64.reliable_delivered",
    refText("never", "pair_dorazad.reliable_delivered"), refOf("pair_dorazad.reliable_delivered"),
    ">= 0.9x never evoking", "share 0.9")
  # The same cost in the sender's CPU per update, which the machine's load leaves alone, and one evoke's time.
  split("direct:no dorazad,dorazad:dorazad,shm:shm", pairs, ",")
  for (p = 1; p in pairs; ++p) {
    split(pairs[p], pp, ":")
    for (k = 1; k <= 2; ++k) {
      kind = k == 1 ? "best_effort" : "reliable"
      never = "pair_" pp[1] "." kind "_sender_cpu_ns"
      row((k == 1 ? "best-effort" : "reliable") " sender CPU/update ns, " pp[2] ", evoke 64",
        "pair_" pp[1] "_evoke64." kind "_sender_cpu_ns", refText("never", never), refOf(never),
        "<= 1.1x never evoking", "ratio 1.1")
    }
  }
  row("  one evoke in a burst, no dorazad, mean us", "pair_direct_evoke64.best_effort_evoke_us", "-", "", "-", "")
  row("  one evoke in a burst, dorazad, mean us", "pair_dorazad_evoke64.best_effort_evoke_us", "-", "", "-", "")
  row("  one evoke in a burst, shared memory, mean us", "pair_shm_evoke64.best_effort_evoke_us", "-", "", "-", "")
  row("shared-memory start (dorazad launch to on queue), ms", "pair_shm.shm_start_ms", "-", "", "<= 2000",
    "max 2000")
  row("hubrelay load: lock-step federates finished (of 64)", "hub_load.lockstep_finished", "-", "", "64",
    "min 64")
  row("hubrelay load: lock-step phase, the last federate's s", "hub_load.lockstep_seconds", "-", "", "-", "")
  row("hubrelay load: reliable updates lost without a word", "hub_load.pairs_lost", "-", "", "0", "every 0")
  row("hubrelay load: hubrelay peak resident memory, MB", "hub_load.hubrelay_peak_mb", "-", "", "-", "")
  row("hubrelay load: largest federate peak resident memory, MB", "hub_load.federate_peak_mb", "-", "",
    "<= 256 (receive queue bound)", "max 256")
  row("interaction round trip p50, dorazad, us", "pair_dorazad.rtt_p50_us", refText("p50", "raw.tcp_rtt_p50_us"), p50,
    "<= 3x raw TCP", "ratio 3")
  row("interaction round trip p90, dorazad, us", "pair_dorazad.rtt_p90_us", refText("p90", "raw.tcp_rtt_p90_us"), p90,
    "<= 3x raw TCP", "ratio 3")
  row("interaction round trip p99, dorazad, us", "pair_dorazad.rtt_p99_us", refText("p99", "raw.tcp_rtt_p99_us"), p99,
    "-", "")
  row("interaction round trip p50, no dorazad, us", "pair_direct.rtt_p50_us", refText("p50", "raw.tcp_rtt_p50_us"),
    p50, "<= 2x raw TCP", "ratio 2")
  row("interaction round trip p90, no dorazad, us", "pair_direct.rtt_p90_us", refText("p90", "raw.tcp_rtt_p90_us"),
    p90, "<= 2x raw TCP", "ratio 2")
  row("interaction round trip p99, no dorazad, us", "pair_direct.rtt_p99_us", refText("p99", "raw.tcp_rtt_p99_us"),
    p99, "-", "")
  # The host's queue between two processes, beside loopback TCP between the same two in the same run.
  row("shared-memory queue, 100-byte messages/s one way", "shmqueue.queue_msgs_per_s",
    refText("TCP", "shmqueue.tcp_msgs_per_s"), refOf("shmqueue.tcp_msgs_per_s"), ">= 5000000", "min 5000000")
  row("shared-memory queue, in batches of 32, messages/s one way", "shmqueue.queue_batched_msgs_per_s",
    refText("TCP", "shmqueue.tcp_msgs_per_s"), refOf("shmqueue.tcp_msgs_per_s"), ">= 5000000", "min 5000000")
  row("shared-memory queue round trip p50, us", "shmqueue.queue_rtt_p50_us",
    refText("TCP", "shmqueue.tcp_rtt_p50_us"), refOf("shmqueue.tcp_rtt_p50_us"), "< 5", "max 4.999")
  row("shared-memory queue round trip p99, us", "shmqueue.queue_rtt_p99_us",
    refText("TCP", "shmqueue.tcp_rtt_p99_us"), refOf("shmqueue.tcp_rtt_p99_us"), "-", "")
  # The same pair with the dorazad and both federates on the host's shared-memory queue (mode 1), beside the
  # figures through the dorazad over the network above.
  row("reliable updates delivered/s, shared memory (200,000)", "pair_shm.reliable_delivered",
    refText("dorazad", "pair_dorazad.reliable_delivered"), refOf("pair_dorazad.reliable_delivered"),
    ">= 2x dorazad", "")
  row("  reliable updates lost, shared memory", "pair_shm.reliable_lost", "-", "", "0 in every run", "every 0")
  row("  reliable updates out of order, shared memory", "pair_shm.reliable_out_of_order", "-", "", "0 in every run",
    "every 0")
  row("best-effort delivered/s, shared memory (200,000)", "pair_shm.best_effort_delivered",
    refText("dorazad", "pair_dorazad.best_effort_delivered"), refOf("pair_dorazad.best_effort_delivered"),
    ">= 2x dorazad", "")
  row("  best-effort lost, shared memory", "pair_shm.best_effort_lost", "-", "", "-", "")
  row("reliable delivered/s, shared memory, evoke every 64", "pair_shm_evoke64.reliable_delivered",
    refText("dorazad", "pair_dorazad_evoke64.reliable_delivered"), refOf("pair_dorazad_evoke64.reliable_delivered"),
    ">= 2x dorazad", "")
  row("best-effort delivered/s, shared memory, evoke every 64", "pair_shm_evoke64.best_effort_delivered",
    refText("dorazad", "pair_dorazad_evoke64.best_effort_delivered"),
    refOf("pair_dorazad_evoke64.best_effort_delivered"), ">= 2x dorazad", "")
  row("interaction round trip p50, shared memory, us", "pair_shm.rtt_p50_us",
    refText("dorazad", "pair_dorazad.rtt_p50_us"), refOf("pair_dorazad.rtt_p50_us"), "<= 5", "max 5")
  row("interaction round trip p90, shared memory, us", "pair_shm.rtt_p90_us",
    refText("dorazad", "pair_dorazad.rtt_p90_us"), refOf("pair_dorazad.rtt_p90_us"), "-", "")
  row("interaction round trip p99, shared memory, us", "pair_shm.rtt_p99_us",
    refText("dorazad", "pair_dorazad.rtt_p99_us"), refOf("pair_dorazad.rtt_p99_us"), "-", "")
  # Shared memory beside TCP through the hubrelay, alternating in one sitting (bench/run-shm-beside-tcp.sh).
  print "shared memory (RTI_sharedMemoryMode 1) beside TCP through the hubrelay, alternating in one sitting:"
  row("  reliable updates delivered/s, shared memory", "alt_pair_shm.reliable_delivered",
    refText("TCP", "alt_pair_tcp.reliable_delivered"), refOf("alt_pair_tcp.reliable_delivered"), ">= 1.5x TCP",
    "share 1.5")
  row("    reliable updates lost, shared memory", "alt_pair_shm.reliable_lost", "-", "", "0 in every run", "every 0")
  row("    reliable updates out of order, shared memory", "alt_pair_shm.reliable_out_of_order", "-", "",
    "0 in every run", "every 0")
  row("  best-effort delivered/s, shared memory", "alt_pair_shm.best_effort_delivered",
    refText("TCP", "alt_pair_tcp.best_effort_delivered"), refOf("alt_pair_tcp.best_effort_delivered"),
    ">= 1.5x TCP", "share 1.5")
  row("  interaction round trip p50, shared memory, us", "alt_pair_shm.rtt_p50_us",
    refText("TCP", "alt_pair_tcp.rtt_p50_us"), refOf("alt_pair_tcp.rtt_p50_us"), "<= TCP", "ratio 1")
  row("  time advance, 2 federates, shared memory: grants/s", "alt_time_shm_2.grants_per_s",
    refText("TCP", "alt_time_tcp_2.grants_per_s"), refOf("alt_time_tcp_2.grants_per_s"), ">= TCP", "share 1")
  row("  time advance, 8 federates, shared memory: grants/s", "alt_time_shm_8.grants_per_s",
    refText("TCP", "alt_time_tcp_8.grants_per_s"), refOf("alt_time_tcp_8.grants_per_s"), ">= TCP", "share 1")
  row("  load (1 min) at the pair runs, shared memory", "alt_pair_shm.load", refText("TCP", "alt_pair_tcp.load"),
    refOf("alt_pair_tcp.load"), "-", "")
  row("  load (1 min) at the 8-federate runs, shared memory", "alt_time_shm_8.load",
    refText("TCP", "alt_time_tcp_8.load"), refOf("alt_time_tcp_8.load"), "-", "")
  row("  processors", "alt_pair_shm.processors", "-", "", "-", "")
  # Every TCP run a fast one: the slowest reliable run of the alternating rounds at least 0.7 times their median.
  if (has("alt_pair_tcp.reliable_delivered")) {
    n = sorted("alt_pair_tcp.reliable_delivered")
    slowest = s[1]
    printf "%-54s %12s %-21s %-18s %8s %-20s %s\n", "  slowest TCP reliable run of the rounds, delivered/s", number(slowest), "-", "-", "-", "-", "-"
    printf "%-54s %12.2f %-21s %-18s %8s %-20s %s\n", "  slowest / median TCP reliable run", slowest / median("alt_pair_tcp.reliable_delivered"), "-", "-", "-", ">= 0.7", (slowest / median("alt_pair_tcp.reliable_delivered") >= 0.7) ? "yes" : "no"
  }
  # Federation management through the dorazad beside the figures another RTI's server gave in the same sitting (a
  # round of create, join, resign and destroy 2.2 ms; 99 create-join-resign cycles 0.2 s; a suite's cycle 9 ms).
  row("management: create, join, resign, destroy, ms", "manage_rounds.round_ms", "-", "", "<= 2.2 (peer)", "max 2.2")
  row("  create, ms", "manage_rounds.create_ms", "-", "", "-", "")
  row("  join, ms", "manage_rounds.join_ms", "-", "", "-", "")
  row("  resign, ms", "manage_rounds.resign_ms", "-", "", "<= 2.2 (peer)", "max 2.2")
  row("  destroy, ms", "manage_rounds.destroy_ms", "-", "", "-", "")
  row("  resign to destroy, ms", "manage_rounds.resign_to_destroy_ms", "-", "", "<= 2.2 (peer)", "max 2.2")
  row("management: 99 create-join-resign cycles, s", "manage_cycles.cycles_s", "-", "", "<= 0.2 (peer)", "max 0.2")
  row("management: 10 sync points among 10 federates, ms", "manage_sync.sync_round_ms", "-", "", "<= 9 (peer cycle)",
    "max 9")
  row("connect, dorazad, second federate, ms", "pair_dorazad.connect_ms", "-", "", "<= 10", "max 10")
  row("join, dorazad, second federate, ms", "pair_dorazad.join_ms", "-", "", "<= 10", "max 10")
  row("connect, dorazad, first federate, ms", "pair_dorazad.first_connect_ms", "-", "", "<= 10", "max 10")
  row("join, dorazad, first federate, ms", "pair_dorazad.first_join_ms", "-", "", "<= 10", "max 10")
  # What an idle federation burns: each process's CPU in the pair's idle window right after the bursts, while both
  # federates wait for callbacks asleep. Any spin left running would show here.
  row("idle CPU after the bursts, dorazad: sender, % of a core", "pair_dorazad.idle_cpu_sender_pct", "-", "",
    "<= 2 (near zero)", "max 2")
  row("  receiver", "pair_dorazad.idle_cpu_receiver_pct", "-", "", "<= 2 (near zero)", "max 2")
  row("  dorazad", "pair_dorazad.idle_cpu_dorazad_pct", "-", "", "<= 2 (near zero)", "max 2")
  row("  hubrelay", "pair_dorazad.idle_cpu_hubrelay_pct", "-", "", "<= 2 (near zero)", "max 2")
  row("idle CPU after the bursts, no dorazad: sender, %", "pair_direct.idle_cpu_sender_pct", "-", "",
    "<= 2 (near zero)", "max 2")
  row("  receiver", "pair_direct.idle_cpu_receiver_pct", "-", "", "<= 2 (near zero)", "max 2")
  row("idle CPU after the bursts, shared memory: dorazad, %", "pair_shm.idle_cpu_dorazad_pct", "-", "",
    "<= 2 (near zero)", "max 2")
  row("  queue manager", "pair_shm.idle_cpu_queue_manager_pct", "-", "", "<= 2 (near zero)", "max 2")
  row("message build + encode, 100-byte update, ns", "build.build_ns", refText("memcpy", "build.memcpy_ns"),
    refOf("build.memcpy_ns"), "<= 3x memcpy", "ratio 3")
  row("  the same on a stack message (empty layout first), ns", "build.build_stack_ns",
    refText("memcpy", "build.memcpy_ns"), refOf("build.memcpy_ns"), "-", "")
  row("memcpy of 100 bytes, ns", "build.memcpy_ns", "-", "", "-", "")
  row("updateAttributeValues, MOM on reporting off / MOM off", "mom.update_ratio", "-", "", "<= 1.05", "max 1.05")
  row("sendInteraction, MOM on reporting off / MOM off", "mom.interaction_ratio", "-", "", "<= 1.05", "max 1.05")

  print "tuned RID (the benchmark's own settings; not the headline):"
  row("  time advance, 2 federates: grants/s/federate", "time_tuned_2.grants_per_s", "-", "", ">= 32000",
    "min 32000")
  row("  time advance, 8 federates: grants/s/federate", "time_tuned_8.grants_per_s", "-", "", "-", "")
  row("  reliable delivered/s, dorazad", "pair_dorazad_tuned.reliable_delivered",
    refText("stream", "raw.tcp_stream_msgs_per_s"), stream, ">= 500000", "min 500000")
  row("  reliable lost, dorazad", "pair_dorazad_tuned.reliable_lost", "-", "", "0 in every run", "every 0")
  row("  best-effort delivered/s, no dorazad", "pair_direct_tuned.best_effort_delivered",
    refText("stream", "raw.tcp_stream_msgs_per_s"), stream, ">= 1000000", "min 1000000")
  row("  best-effort lost, no dorazad", "pair_direct_tuned.best_effort_lost", "-", "", "0 in every run", "every 0")
  row("  best-effort delivered/s, dorazad", "pair_dorazad_tuned.best_effort_delivered",
    refText("stream", "raw.tcp_stream_msgs_per_s"), stream, ">= 1000000", "min 1000000")
  row("  interaction round trip p50, dorazad, us", "pair_dorazad_tuned.rtt_p50_us",
    refText("p50", "raw.tcp_rtt_p50_us"), p50, "<= 3x raw TCP", "ratio 3")
  row("  interaction round trip p50, no dorazad, us", "pair_direct_tuned.rtt_p50_us",
    refText("p50", "raw.tcp_rtt_p50_us"), p50, "<= 2x raw TCP", "ratio 2")
  row("  connect, dorazad, second federate, ms", "pair_dorazad_tuned.connect_ms", "-", "", "<= 10", "max 10")
  row("  join, dorazad, second federate, ms", "pair_dorazad_tuned.join_ms", "-", "", "<= 10", "max 10")
}
