#!/usr/bin/env python3
"""Checks budget.py's walk on small made-up traces: a federate's request crosses a relay and its answer comes back,
the relay either sending the answer from the thread that read the request or handing it to a helper thread that
waits spinning (the hubrelay's flush thread). In both the critical path must run through the relay's read and
processing, never through the helper's spin. Exits non-zero with the reason when a case fails."""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FED, HUB, HELPER = 100, 200, 201


def line(comm, pid, tid, t_us, text):
    return " %s %d/%d [000] %.9f: %s\n" % (comm, pid, tid, 1000.0 + t_us * 1e-6, text)


def call(out, comm, pid, tid, t0, t1, nr, ret=0):
    out.append((t0, line(comm, pid, tid, t0, "raw_syscalls:sys_enter: NR %d (0)" % nr)))
    out.append((t1, line(comm, pid, tid, t1, "raw_syscalls:sys_exit: NR %d = %d" % (nr, ret))))


def trace(helper_sends, cycles=8, length=30.0):
    """Each cycle: the federate marks (getppid) and sends; the relay's main thread reads it at 4-6 us and works to
    15 us; the answer goes at 16-22 us from the helper (spinning on sched_yield until then) or from the main thread;
    the federate reads it at 23-25 us."""
    out = []
    for c in range(cycles):
        base = c * length
        call(out, "fed", FED, FED, base, base + 0.5, 110)
        call(out, "fed", FED, FED, base + 1, base + 3, 44, 96)
        call(out, "hub", HUB, HUB, base + 4, base + 6, 45, 96)
        sender = HELPER if helper_sends else HUB
        call(out, "hub", HUB, sender, base + 16, base + 22, 44, 96)
        if helper_sends:
            for k in range(8):
                call(out, "hub", HUB, HELPER, base + 2 * k, base + 2 * k + 1, 24)
        else:
            call(out, "hub", HUB, HELPER, base + 1, base + 1.5, 202)  # a helper that sleeps, off the path
        call(out, "fed", FED, FED, base + 23, base + 25, 45, 96)
    out.sort(key=lambda x: x[0])
    return "".join(text for _, text in out)


def rows(output):
    """(role, thread, kind) -> us of the budget's per-cycle table."""
    table = {}
    for text in output.splitlines():
        m = re.match(r"^  (\S.*?)\s{2,}(main thread|thread \d+)\s{2,}(.*?)\s+([\d.]+) us\s+[\d.]+%$", text)
        if m:
            table[(m.group(1), m.group(2), m.group(3))] = float(m.group(4))
    return table


def run(case, helper_sends):
    with tempfile.TemporaryDirectory() as work:
        path, roles = os.path.join(work, "trace.txt"), os.path.join(work, "roles")
        with open(path, "w") as f:
            f.write(trace(helper_sends))
        with open(roles, "w") as f:
            f.write("%d federate 0\n%d hubrelay\n" % (FED, HUB))
        done = subprocess.run([sys.executable, os.path.join(HERE, "budget.py"), path, roles, str(FED)],
                              capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        return "%s: budget.py failed: %s" % (case, done.stderr.strip())
    table = rows(done.stdout)
    read = table.get(("hubrelay", "main thread", "system call recvfrom"), 0.0)
    if abs(read - 2.0) > 0.05:
        return "%s: the relay's read is %.2f us of the path, not 2 us:\n%s" % (case, read, done.stdout)
    spin = sum(v for (role, thread, kind), v in table.items()
               if role == "hubrelay" and thread != "main thread" and kind != "system call sendto")
    if spin > 0.05:
        return "%s: %.2f us of the helper's wait counted on the path:\n%s" % (case, spin, done.stdout)
    work_us = table.get(("hubrelay", "main thread", "user code"), 0.0)
    if abs(work_us - 10.0) > 0.05:
        return "%s: the relay's processing is %.2f us of the path, not 10 us:\n%s" % (case, work_us, done.stdout)
    if "federate 0 " not in done.stdout or not re.search(r"1\. federate 0.*\n\s+2\. hubrelay.*\n\s+3\. federate 0",
                                                        done.stdout):
        return "%s: the hops are not federate 0, hubrelay, federate 0:\n%s" % (case, done.stdout)
    return None


def main():
    failures = [f for f in (run("answer sent by the reading thread", False),
                            run("answer handed to a spinning helper", True)) if f]
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
