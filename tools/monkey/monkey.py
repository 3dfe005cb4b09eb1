#!/usr/bin/env python3
"""The monkey: random taps, drags, back keys, shakes and idle time against the real app.

    monkey.py --exe LUMORA --feed-server FEED_SERVER --feed-data DIR
              [--actions N] [--seed S] [--chunk N] [--rss-at N,N...] [--keep DIR]

Generates a driver script of N random actions (the same script for the same seed), starts
feed_server serving faults on every path (a hang, a drip, garbage, a cut body, an error
status, a delay, a chunked body) and runs the app headless through the script, one
documents directory throughout. Presses spare the exit confirmation's OK button (unless
--let-quit), so one process normally runs the whole script. The script is cut into chunks that each end in a dump; when
the app ends itself on the way (the exit confirmation's OK was hit), it is started again
from the beginning of the chunk it ended in, so every action runs against a live app. Any other exit, a
sanitizer report included, fails the run.

Prints one line per run and, with --rss-at, the app's peak RSS once the given numbers of
actions have run (each figure a separate run of that many actions, so each is the peak of
one process). Exit status 0 when every run ended well.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

# The logical screen every device maps onto is about this size; taps fall a little beyond it
# too, into the letterbox margins.
WIDTH, HEIGHT = 320, 570

FAULTS = {
    "/taiwan/power_ball_list.php": {"hang": True},
    "/taiwan/big_lotto_list.php": {"drip_bytes_per_s": 50},
    "/taiwan/today_lotto_list.php": {"garbage": True},
    "/taiwan/star_lotto_list.php": {"cut_after": 40},
    "/taiwan/doublewin_result.php": {"status": 502, "body": "<html>Bad Gateway</html>"},
    "/taiwan/hotcoldnumber.php": {"delay_ms": 800},
    "/taiwan/get_prize_info.php": {"chunked": True},
}


# Where the exit confirmation's OK button stands (x, y, w, h, with a margin): no press lands
# there, so one process lives through the whole run and its memory is what is measured. The
# prompt itself and its Cancel are still hit.
SPARED = (20, 302, 145, 54)


def generate(actions, seed, spared=SPARED):
    """`actions` script lines drawn from a fixed mix."""
    rng = random.Random(seed)
    lines = []

    def point():
        while True:
            x, y = rng.randint(-10, WIDTH + 10), rng.randint(-10, HEIGHT + 10)
            if not spared or not (spared[0] <= x <= spared[0] + spared[2] and
                                  spared[1] <= y <= spared[1] + spared[3]):
                return x, y

    for _ in range(actions):
        roll = rng.random()
        if roll < 0.58:
            x, y = point()
            lines.append(f"tap {x} {y}")
        elif roll < 0.78:
            x1, y1 = point()
            x2, y2 = point()
            lines.append(f"drag {x1} {y1} {x2} {y2} {rng.choice([50, 120, 300, 600])}")
        elif roll < 0.82:
            lines.append("key back")
        elif roll < 0.87:
            lines.append("shake")
        elif roll < 0.95:
            lines.append(f"wait {rng.choice([16, 100, 250, 400, 1000, 3100])}")
        else:
            lines.append(f"idle {rng.choice([5, 20, 50])}")
    return lines


class FeedServer:
    def __init__(self, exe, data):
        self.log = tempfile.NamedTemporaryFile(prefix="monkey-feed-", suffix=".log", delete=False)
        self.proc = subprocess.Popen([exe, "--data", data, "--port", "0"], stdout=self.log,
                                     stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        self.port = None
        while time.time() < deadline and self.port is None:
            with open(self.log.name) as f:
                first = f.readline()
            if first.startswith("listening on 127.0.0.1:") and first.endswith("\n"):
                self.port = int(first.rsplit(":", 1)[1])
            else:
                time.sleep(0.02)
        if self.port is None:
            self.stop()
            raise SystemExit("monkey: feed_server did not start")
        req = urllib.request.Request(self.url() + "/__faults", data=json.dumps(FAULTS).encode(),
                                     method="POST", headers={"Content-Type": "application/json"})
        urllib.request.urlopen(req, timeout=10).read()

    def url(self):
        return f"http://127.0.0.1:{self.port}"

    def stop(self):
        self.proc.terminate()
        self.proc.wait()
        os.unlink(self.log.name)


def run_app(exe, resources, docs, server, script_lines, work):
    """One app process over `script_lines`; returns (exit status, peak RSS in KiB, stderr)."""
    script = os.path.join(work, "script.txt")
    with open(script, "w") as f:
        f.write("\n".join(script_lines) + "\n")
    cmd = [exe, "--headless", "--documents", docs, "--results-server", server, "--seed", "1",
           "--script", script]
    if resources:
        cmd[1:1] = ["--resources", resources]
    err_path = os.path.join(work, "stderr.txt")
    with open(err_path, "w") as err:
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=err)
        _, status, usage = os.wait4(proc.pid, 0)
    with open(err_path, errors="replace") as f:
        stderr = f.read()
    code = os.waitstatus_to_exitcode(status)
    return code, usage.ru_maxrss, stderr


def monkey(args, actions, work):
    """Runs `actions` random actions; returns (ok, peak RSS KiB, app starts)."""
    lines = generate(actions, args.seed, None if args.let_quit else SPARED)
    chunks = [lines[i:i + args.chunk] for i in range(0, len(lines), args.chunk)]
    docs = os.path.join(work, "documents")
    os.makedirs(docs, exist_ok=True)
    server = FeedServer(args.feed_server, args.feed_data)
    peak, starts, done, last_quit = 0, 0, 0, -1
    try:
        while done < len(chunks):
            script = []
            for i, chunk in enumerate(chunks[done:], start=done):
                script += chunk + [f"dump {os.path.join(work, f'chunk_{i}.json')}"]
            starts += 1
            code, rss, stderr = run_app(args.exe, args.resources, docs, server.url(), script, work)
            peak = max(peak, rss)
            if code != 0:
                print(f"monkey: the app failed (exit {code}) after start {starts}:", file=sys.stderr)
                print(stderr[-6000:], file=sys.stderr)
                return False, peak, starts
            finished = [i for i in range(done, len(chunks))
                        if os.path.exists(os.path.join(work, f"chunk_{i}.json"))]
            # Ended by the script's end, or by the app itself inside the chunk after the last
            # one dumped: the next start runs that chunk again from its beginning, so no
            # action is left out (a chunk that ends the app twice in a row counts as run).
            quit_in = finished[-1] + 1 if finished else done
            if quit_in >= len(chunks):
                done = len(chunks)
            elif quit_in == last_quit:
                done = quit_in + 1
            else:
                done, last_quit = quit_in, quit_in
    finally:
        server.stop()
    return True, peak, starts


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--exe", required=True)
    p.add_argument("--resources", default="")
    p.add_argument("--feed-server", required=True)
    p.add_argument("--feed-data", required=True)
    p.add_argument("--actions", type=int, default=2000)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--chunk", type=int, default=10, help="actions between dumps")
    p.add_argument("--rss-at", default="", help="comma-separated action counts to report")
    p.add_argument("--keep", default="", help="keep the run's files in this directory")
    p.add_argument("--let-quit", action="store_true",
                   help="let presses land on the exit confirmation's OK too")
    args = p.parse_args()

    counts = [int(c) for c in args.rss_at.split(",") if c] or [args.actions]
    ok = True
    for n in counts:
        work = tempfile.mkdtemp(prefix="monkey-")
        started = time.time()
        good, peak, starts = monkey(args, n, work)
        ok = ok and good
        print(f"monkey: {n} actions, seed {args.seed}: {'ok' if good else 'FAILED'}, "
              f"{starts} app start(s), peak RSS {peak / 1024:.1f} MiB, {time.time() - started:.1f} s")
        if args.keep:
            dest = os.path.join(args.keep, f"run_{n}")
            shutil.rmtree(dest, ignore_errors=True)
            shutil.copytree(work, dest)
        if good:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"monkey: the run's files are in {work}", file=sys.stderr)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
