#!/usr/bin/env python3
"""The latency budget of one cycle (a grant cycle or an interaction round trip) from a perf trace of the federation's
processes: their system calls (raw_syscalls), the wake-ups they make (sched_waking) and when each of their threads
went off and on a CPU (switch events). Cycles are cut at the marker system call (getppid) the measuring federate's main thread
makes before each request. For each cycle the critical path is walked back from its end: the thread that ran, who
woke it and when, back to the start of the cycle. Each piece is charged to a process, thread and kind (user code,
a system call, a wake-up, a hand-off between threads, a wait for a CPU) and the shares are printed.

    budget.py TRACE ROLES MARKER_PID
TRACE is the output of `perf script --show-switch-events -F comm,pid,tid,cpu,time,event,trace --ns`; ROLES holds
lines "PID ROLE". A thread that polls without sleeping, or one woken from outside the federation (a kernel thread),
is tied to its cause through the data it read: the last send of another traced thread before its read returned. A
helper thread that sends without having read or been woken (it took its share from another thread of its process
through memory, spinning meanwhile) is tied to the last read of another thread of its process.
"""
import collections
import re
import statistics
import sys

MARKER_NR = 110  # getppid on x86-64
RECEIVES = {0, 19, 45, 47, 299}  # read, readv, recvfrom, recvmsg, recvmmsg
SENDS = {1, 20, 44, 46, 307}  # write, writev, sendto, sendmsg, sendmmsg
NAMES = {0: "read", 1: "write", 3: "close", 7: "poll", 13: "rt_sigaction", 14: "rt_sigprocmask", 16: "ioctl",
         19: "readv", 43: "accept", 288: "accept4", 20: "writev", 23: "select", 24: "sched_yield", 35: "nanosleep", 39: "getpid", 44: "sendto",
         45: "recvfrom", 46: "sendmsg", 47: "recvmsg", 54: "setsockopt", 55: "getsockopt", 72: "fcntl",
         96: "gettimeofday", 110: "getppid (marker)", 186: "gettid", 202: "futex", 228: "clock_gettime",
         230: "clock_nanosleep", 232: "epoll_wait", 233: "epoll_ctl", 270: "pselect6", 271: "ppoll",
         281: "epoll_pwait", 299: "recvmmsg", 307: "sendmmsg", 441: "epoll_pwait2"}

HEAD = re.compile(r"^\s*(.+?)\s+(\d+)/(\d+)\s+\[(\d+)\]\s+(\d+\.\d+):\s+(\S+):\s*(.*)$")
SWITCH = re.compile(r"^\s*(.+?)\s+(\d+)/(\d+)\s+\[(\d+)\]\s+(\d+\.\d+):\s+PERF_RECORD_SWITCH(?:_CPU_WIDE)?\s+(IN|OUT)\s*(.*)$")


def parse(path):
    with open(path, errors="replace") as f:
        for line in f:
            m = HEAD.match(line)
            if m:
                yield m.group(1), int(m.group(2)), int(m.group(3)), float(m.group(5)), m.group(6), m.group(7)
                continue
            m = SWITCH.match(line)
            if m:
                yield m.group(1), int(m.group(2)), int(m.group(3)), float(m.group(5)), "switch-" + m.group(6), m.group(7)


def field(text, name):
    m = re.search(r"\b" + name + r"=(\S+)", text)
    return m.group(1) if m else None


def main():
    trace_path, roles_path, marker_pid = sys.argv[1], sys.argv[2], int(sys.argv[3])
    roles = {}
    with open(roles_path) as f:
        for line in f:
            parts = line.split(None, 1)
            if len(parts) == 2:
                roles[int(parts[0])] = parts[1].strip()
    tgid, comm = {}, {}
    switch_in = collections.defaultdict(list)   # tid -> [time]
    switch_out = collections.defaultdict(list)  # tid -> [(time, state)]
    wakings = collections.defaultdict(list)     # tid -> [(time, waker tid)]
    switches_by_pid = collections.Counter()
    wakes_by_pid = collections.Counter()
    t_first, t_last = None, None
    events = list(parse(trace_path))
    for c, pid, tid, t, event, text in events:
        tgid[tid] = pid
        comm.setdefault(tid, c)
        t_first = t if t_first is None else t_first
        t_last = t
        if event == "switch-IN":
            switch_in[tid].append(t)
        elif event == "switch-OUT":
            switch_out[tid].append((t, "R" if "preempt" in text else "S"))
            if pid in roles:
                switches_by_pid[pid] += 1
        elif event in ("sched:sched_waking", "sched:sched_wakeup"):
            target = int(field(text, "pid"))
            wakings[target].append((t, tid))
            if pid in roles:
                wakes_by_pid[pid] += 1
            m = re.search(r"comm=(.+?) pid=", text)
            if m:
                comm.setdefault(target, m.group(1))
    calls = collections.defaultdict(list)  # tid -> [(enter, exit, nr)]
    received = collections.defaultdict(list)  # tid -> [(exit, enter)] of receives that returned data
    sends = []  # [(enter, exit, tid)] of every traced send
    open_call = {}
    markers = []
    calls_by_pid = collections.defaultdict(collections.Counter)
    # Seconds each process spent in the sends and receives that moved data: a single-threaded relay whose sends
    # fill most of the cycle bounds the rate whatever the latency of the others.
    moving_by_pid = collections.defaultdict(lambda: [0.0, 0.0])
    s_first, s_last = None, None
    for c, pid, tid, t, event, text in events:
        s_first = t if s_first is None else s_first
        s_last = t
        if event == "raw_syscalls:sys_enter":
            nr = int(re.match(r"NR (-?\d+)", text).group(1))
            open_call[tid] = (t, nr)
            calls_by_pid[pid][nr] += 1
            if nr == MARKER_NR and pid == marker_pid and tid == marker_pid:
                markers.append(t)
        elif event == "raw_syscalls:sys_exit" and tid in open_call:
            start, nr = open_call.pop(tid)
            calls[tid].append((start, t, nr))
            m = re.search(r"= (-?\d+)", text)
            ret = int(m.group(1)) if m else -1
            if nr in RECEIVES and ret > 0:
                received[tid].append((t, start))
                moving_by_pid[pid][1] += t - start
            elif nr in SENDS and ret > 0:
                sends.append((start, t, tid))
                moving_by_pid[pid][0] += t - start
    if t_first is None or s_first is None or len(markers) < 3:
        sys.exit("budget: too few events or markers in the traces (%d markers)" % len(markers))
    lo, hi = max(t_first, s_first), min(t_last, s_last)
    markers = [m for m in markers if lo <= m <= hi]
    cycles = list(zip(markers, markers[1:]))
    if not cycles:
        sys.exit("budget: no whole cycle inside both traces")
    for lst in (switch_in, wakings):
        for v in lst.values():
            v.sort()
    for v in switch_out.values():
        v.sort()
    for v in calls.values():
        v.sort()
    for v in received.values():
        v.sort()
    sends.sort()
    send_starts = [x[0] for x in sends]

    # Thread labels: "main" or "thread N" (N in order of thread id) within each process of a role.
    threads = collections.defaultdict(set)
    for tid, pid in tgid.items():
        if pid in roles:
            threads[pid].add(tid)
    label = {}
    for pid, tids in threads.items():
        others = sorted(t for t in tids if t != pid)
        label[pid] = "main thread"
        for i, tid in enumerate(others, 1):
            label[tid] = "thread %d" % i

    def who(tid):
        pid = tgid.get(tid)
        if pid in roles:
            return roles[pid], label.get(tid, "thread ?")
        name = comm.get(tid, "?")
        if tid == 0 or name.startswith("swapper"):
            return "kernel", "idle/interrupt"
        return "kernel", re.sub(r"/\d+$", "", name)

    import bisect

    def last_before(lst, t):
        i = bisect.bisect_right(lst, t) - 1
        return i

    # The data a running thread read at `t` at the latest, and the send that gave it: a thread that polls without
    # sleeping is woken by nobody, so its cause is the last send of another thread before its read returned (in a
    # lock-step federation one message is on its way at a time).
    def data_cause(tid, lo, t):
        rl = received.get(tid, [])
        i = bisect.bisect_right(rl, (t, 1 << 62)) - 1
        if i < 0 or rl[i][0] <= lo:
            return None
        r_exit, r_enter = rl[i]
        k = bisect.bisect_left(send_starts, r_exit) - 1
        while k >= 0 and sends[k][2] == tid:
            k -= 1
        if k < 0:
            return None
        s_enter, s_exit, s_tid = sends[k]
        return r_enter, r_exit, s_tid, min(s_exit, r_exit)

    # For a thread that sent at `t` without having read or been woken since `lo`: the other thread of its process
    # that read data last before `t` (after `lo`), when it read, and when this thread's send began.
    def sibling_cause(tid, lo, t):
        pid = tgid.get(tid)
        if pid not in roles:
            return None
        best = None
        for m in threads.get(pid, ()):
            if m == tid:
                continue
            rl = received.get(m, [])
            i = bisect.bisect_right(rl, (t, 1 << 62)) - 1
            if i >= 0 and rl[i][0] > lo and (best is None or rl[i][0] > best[1]):
                best = (m, rl[i][0])
        if best is None:
            return None
        cl = calls.get(tid, [])
        i = bisect.bisect_right(cl, (t, 1 << 62, 0)) - 1
        s_enter = cl[i][0] if i >= 0 and cl[i][2] in SENDS and cl[i][0] >= best[1] else t
        return best[0], best[1], s_enter

    # The time `tid` was on a CPU within [a, b].
    def on_cpu(tid, a, b):
        ins, outs = switch_in.get(tid, []), switch_out.get(tid, [])
        i = last_before(ins, a)
        j = bisect.bisect_right(outs, (a, "~")) - 1
        running = i >= 0 and (j < 0 or ins[i] > outs[j][0])
        if i < 0 and j < 0:
            running = True  # no switch seen: on a CPU the whole time
        events = [(x, 1) for x in ins if a < x < b] + [(x[0], 0) for x in outs if a < x[0] < b]
        events.sort()
        total, cur = 0.0, a
        for x, is_in in events:
            if running:
                total += x - cur
            running, cur = bool(is_in), x
        if running:
            total += b - cur
        return total

    # One cycle's critical path: [(t0, t1, tid, kind, detail)], walked back from `end`.
    def walk(start, end):
        path, tid, t, steps = [], marker_pid, end, 0
        while t > start and steps < 500:
            steps += 1
            ins = switch_in.get(tid, [])
            i = last_before(ins, t)
            t_in = ins[i] if i >= 0 else None
            outs = switch_out.get(tid, [])
            t_out, state, woken = None, "?", None
            if t_in is not None and t_in > start:
                j = bisect.bisect_left(outs, (t_in, "")) - 1
                t_out, state = outs[j] if j >= 0 else (None, "?")
                if t_out is not None and not state.startswith("R"):
                    wl = wakings.get(tid, [])
                    k = bisect.bisect_right(wl, (t_in, 1 << 62)) - 1
                    # A waking may come while the thread is still on its way out (or on a CPU whose clock is a
                    # little apart): any after the thread last came in counts.
                    p = last_before(ins, t_out)
                    prev_in = ins[p] if p >= 0 else float("-inf")
                    if k >= 0 and wl[k][0] > prev_in and tgid.get(wl[k][1]) in roles:
                        woken = wl[k]
            if woken is None:
                cause = data_cause(tid, t_in if (t_in is not None and t_in > start) else start, t)
                if cause is not None:
                    r_enter, r_exit, s_tid, s_t = cause
                    path.append((max(r_enter, start), t, tid, "run", ""))
                    if s_t < r_enter:
                        path.append((max(s_t, start), r_enter, tid, "polling", str(s_tid)))
                    tid, t = s_tid, min(s_t, r_enter)
                    continue
                # A helper that waits for its share spinning (the hubrelay's flush thread) reads nothing and is
                # woken by nobody: what it sends is what another thread of its process read last and handed it
                # through memory. The path goes on in that thread from its read; the helper's spin is no part of it.
                handed = sibling_cause(tid, start, t)
                if handed is not None:
                    m, r_exit, s_enter = handed
                    path.append((s_enter, t, tid, "run", ""))
                    if s_enter > r_exit:
                        path.append((r_exit, s_enter, m, "handed", str(tid)))
                    tid, t = m, r_exit
                    continue
            if t_in is None or t_in <= start:
                path.append((start, t, tid, "run", ""))
                break
            path.append((t_in, t, tid, "run", ""))
            if t_out is None:
                break
            if state.startswith("R"):
                path.append((max(t_out, start), t_in, tid, "preempted", ""))
                t = t_out
                continue
            wl = wakings.get(tid, [])
            k = bisect.bisect_right(wl, (t_in, 1 << 62)) - 1
            if k < 0 or wl[k][0] < t_out:
                path.append((max(t_out, start), t_in, tid, "timer", ""))
                t = t_out
                continue
            t_wk, waker = wl[k]
            path.append((max(t_wk, start), t_in, tid, "wake", str(waker)))
            tid, t = waker, t_wk
        return path

    def split_run(t0, t1, tid):
        """A run piece cut into system calls and user code."""
        pieces, cl = [], calls.get(tid)
        if cl is None:
            return [(t0, t1, "kernel" if tgid.get(tid) not in roles else "user code")]
        i = max(0, bisect.bisect_left(cl, (t0, 0, 0)) - 1)
        cur = t0
        while i < len(cl) and cl[i][0] < t1:
            a, b, nr = cl[i]
            i += 1
            if b <= t0:
                continue
            a, b = max(a, t0), min(b, t1)
            if a > cur:
                pieces.append((cur, a, "user code"))
            pieces.append((a, b, "system call " + NAMES.get(nr, "NR %d" % nr)))
            cur = b
        if t1 > cur:
            pieces.append((cur, t1, "user code"))
        return pieces

    totals = collections.defaultdict(float)
    order = {}
    hop_patterns = collections.Counter()
    hop_times = collections.defaultdict(list)
    lengths = []
    for start, end in cycles:
        path = list(reversed(walk(start, end)))
        lengths.append((end - start) * 1e6)
        rows = []
        for t0, t1, tid, kind, detail in path:
            role, thread = who(tid)
            # "handed": the reading thread's own work from its read until its helper's send began.
            if kind in ("run", "handed"):
                if role == "kernel":
                    rows.append((role, thread, "running", t1 - t0))
                else:
                    for a, b, what in split_run(t0, t1, tid):
                        rows.append((role, thread, what, b - a))
            elif kind == "wake":
                w_role, w_thread = who(int(detail))
                same = w_role == role and role != "kernel"
                rows.append((role, thread, ("hand-off from " + w_thread) if same else
                             ("wake-up by " + w_role), t1 - t0))
            elif kind == "polling":
                busy = on_cpu(tid, t0, t1)
                rows.append((role, thread, "polling until the data came (running, no sleep)", busy))
                rows.append((role, thread, "asleep until the data came (woken by a kernel thread or time-out)",
                             (t1 - t0) - busy))
            elif kind == "preempted":
                rows.append((role, thread, "waiting for a CPU (preempted)", t1 - t0))
            else:
                rows.append((role, thread, "asleep until a time-out", t1 - t0))
        hops, last = [], None
        for role, thread, what, d in rows:
            key = (role, thread, what)
            totals[key] += d
            order.setdefault(key, len(order))
            if role != last:
                hops.append([role, 0.0])
                last = role
            hops[-1][1] += d
        pattern = tuple(h[0] for h in hops)
        hop_patterns[pattern] += 1
        hop_times[pattern].append([h[1] for h in hops])

    n = len(cycles)
    mean = statistics.mean(lengths)
    print("cycles traced: %d; cycle under tracing: median %.1f us, mean %.1f us (p10 %.1f, p90 %.1f)" % (
        n, statistics.median(lengths), mean, sorted(lengths)[n // 10], sorted(lengths)[(9 * n) // 10]))
    print()
    print("hops: the paths of at least a tenth of the cycles, median us per hop:")
    for pattern, times in hop_patterns.most_common(4):
        if times * 10 < n:
            break
        per_hop = list(zip(*hop_times[pattern]))
        medians = [statistics.median(h) * 1e6 for h in per_hop]
        total = sum(medians)
        print("  %d of %d cycles, %.1f us:" % (times, n, total))
        for i, role in enumerate(pattern):
            print("    %2d. %-32s %8.1f us  %5.1f%%" % (i + 1, role, medians[i], 100.0 * medians[i] / total if total else 0))
    print()
    print("budget: mean us per cycle on the critical path, by process, thread and kind (share of the mean cycle):")
    covered = 0.0
    by_kind = collections.defaultdict(float)
    for key in sorted(totals, key=lambda k: order[k]):
        us = totals[key] / n * 1e6
        covered += us
        if us < 0.05 * mean / 100 and us < 0.2:
            continue
        kind = key[2]
        group = ("system calls" if kind.startswith("system call") else "thread hand-offs" if kind.startswith(
            "hand-off") else "wake-ups across processes" if kind.startswith("wake-up") else kind)
        print("  %-18s %-12s %-42s %8.2f us  %5.1f%%" % (key[0], key[1], kind, us, 100.0 * us / mean))
    for key, v in totals.items():
        kind = key[2]
        group = ("system calls" if kind.startswith("system call") else "thread hand-offs" if kind.startswith(
            "hand-off") else "wake-ups across processes" if kind.startswith("wake-up") else
            "kernel threads" if key[0] == "kernel" else kind)
        by_kind[group] += v / n * 1e6
    print("  (critical path covers %.1f us of the mean cycle %.1f us)" % (covered, mean))
    print()
    print("by kind:")
    for group, us in sorted(by_kind.items(), key=lambda kv: -kv[1]):
        print("  %-42s %8.2f us  %5.1f%%" % (group, us, 100.0 * us / mean))
    print()
    span = (min(hi, cycles[-1][1]) - cycles[0][0])
    print("per cycle over the whole window, by process (all threads, on the path or not):")
    for pid, role in sorted(roles.items(), key=lambda kv: kv[1]):
        top = ", ".join("%s %.1f" % (NAMES.get(nr, "NR %d" % nr), c / n) for nr, c in
                        calls_by_pid[pid].most_common(6))
        print("  %-18s context switches %.1f, wake-ups made %.1f, system calls %.1f (%s)" % (
            role, switches_by_pid[pid] / n, wakes_by_pid[pid] / n, sum(calls_by_pid[pid].values()) / n, top))
    print("  (window %.3f s)" % span)
    print("time per cycle in the system calls that moved data, by process (share of the cycle):")
    for pid, role in sorted(roles.items(), key=lambda kv: kv[1]):
        send_us, receive_us = (v / n * 1e6 for v in moving_by_pid[pid])
        print("  %-18s sends %7.2f us  %5.1f%%   receives %7.2f us  %5.1f%%" % (
            role, send_us, 100.0 * send_us / mean, receive_us, 100.0 * receive_us / mean))


if __name__ == "__main__":
    main()
