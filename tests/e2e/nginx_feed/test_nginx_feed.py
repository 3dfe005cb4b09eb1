"""The published feed behind Debian's nginx (deploy/nginx/lumora.conf through scripts/nginx-serve).

Its answers are feed_server's, byte for byte; hostile queries get an empty 404 and nothing
outside the published tree; the app, headless, takes its lists and a prize table from it; and
stopping nginx leaves no process behind, for root and for a normal user alike.
"""

import ctypes
import gzip
import http.client
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

SOURCE = Path(os.environ["LUMORA_SOURCE_DIR"])
LUMORA = os.environ["LUMORA_EXE"]
FEED_SERVER = os.environ["LUMORA_FEED_SERVER"]
FEED_DATA = Path(os.environ["LUMORA_FEED_DATA"])
RESOURCES = Path(os.environ["LUMORA_RESOURCES"])
SERVE = SOURCE / "scripts" / "nginx-serve"

LISTS = {"/taiwan/power_ball_list.php?": "power_ball_list.json",
         "/taiwan/big_lotto_list.php?": "big_lotto_list.json",
         "/taiwan/today_lotto_list.php?": "today_lotto_list.json",
         "/taiwan/star_lotto_list.php?": "star_lotto_list.json",
         "/taiwan/doublewin_result.php?": "doublewin_result.json",
         "/taiwan/hotcoldnumber.php?": "hotcoldnumber.json"}
PRIZE_LISTS = ("power_ball_list.json", "big_lotto_list.json", "today_lotto_list.json",
               "doublewin_result.json")
LIST_CACHE = "public, max-age=60"
FINAL_CACHE = "public, max-age=31536000, immutable"


def prize_target(draw_type, draw_no):
    return f"/taiwan/get_prize_info.php?&draw_type={draw_type}&draw_no={draw_no}"


def get(port, target, accept_gzip=False):
    """One GET as the native client sends it: the target as given, no headers of its own."""
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    try:
        conn.putrequest("GET", target, skip_accept_encoding=True)
        if accept_gzip:
            conn.putheader("Accept-Encoding", "gzip")
        conn.endheaders()
        r = conn.getresponse()
        return r.status, {k.lower(): v for k, v in r.getheaders()}, r.read()
    finally:
        conn.close()


def state(pid):
    """A process's state letter, or None once it is gone."""
    try:
        return Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
    except (OSError, IndexError):
        return None


def workers_of(pid):
    out = []
    for stat in Path("/proc").glob("[0-9]*/stat"):
        try:
            if stat.read_text().rsplit(")", 1)[1].split()[1] == str(pid):
                out.append(int(stat.parent.name))
        except (OSError, IndexError):
            pass
    return out


def become_subreaper():
    # nginx's master leaves its starter behind; as our child it can be waited for, so
    # nothing lingers even as a zombie when init does not reap orphans.
    ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER


class Nginx:
    """nginx through scripts/nginx-serve, with its own prefix."""

    def __init__(self, feed, web, prefix, as_user=(), python=sys.executable, script=SERVE):
        self.feed, self.web, self.prefix = feed, web, prefix
        self.run_script = [*as_user, python, str(script)]

    def command(self, verb):
        args = ["--prefix", str(self.prefix)]
        if verb == "start":
            args += ["--feed", str(self.feed), "--web", str(self.web)]
        return subprocess.run([*self.run_script, verb, *args], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, timeout=60)

    def start(self):
        run = self.command("start")
        if run.returncode != 0 or not run.stdout.startswith("listening on 127.0.0.1:"):
            raise AssertionError(f"nginx-serve start failed:\n{run.stdout}")
        self.port = int(run.stdout.splitlines()[0].rsplit(":", 1)[1])
        self.master = int((self.prefix / "nginx.pid").read_text())
        self.procs = [self.master] + workers_of(self.master)
        return run

    def stop(self):
        run = self.command("stop")
        for pid in self.procs:
            try:
                os.waitpid(pid, os.WNOHANG)
            except ChildProcessError:
                pass
        return run

    def running(self):
        return [p for p in self.procs if state(p) not in (None, "Z")]


class FeedServer:
    def __init__(self, data, log):
        self.log = open(log, "w+")
        self.proc = subprocess.Popen([FEED_SERVER, "--data", str(data), "--port", "0"],
                                     stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 30
        while True:
            self.log.seek(0)
            first = self.log.readline()
            if first.startswith("listening on 127.0.0.1:") and first.endswith("\n"):
                self.port = int(first.strip().rsplit(":", 1)[1])
                return
            if self.proc.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise AssertionError("feed_server did not start")
            time.sleep(0.02)

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=30)
        self.log.close()


class PublishedFeedTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        become_subreaper()
        cls.tmp = tempfile.TemporaryDirectory()
        cls.base = Path(cls.tmp.name)
        cls.feed = cls.base / "feed"
        subprocess.run([sys.executable, str(SOURCE / "tools" / "make_data"), "--history",
                        str(SOURCE / "data" / "history"), "--publish", str(cls.feed)],
                       check=True, stdout=subprocess.DEVNULL)
        cls.web = cls.base / "web"
        cls.web.mkdir()
        (cls.web / "index.html").write_text("<!doctype html><title>Lumora</title>")
        (cls.web / "lumora.0123abcd.wasm").write_bytes(b"\0asm")
        cls.nginx = Nginx(cls.feed, cls.web, cls.base / "nginx")
        cls.nginx.start()
        cls.server = FeedServer(FEED_DATA, cls.base / "feed_server.log")

    @classmethod
    def tearDownClass(cls):
        cls.server.close()
        cls.nginx.stop()
        cls.tmp.cleanup()

    def list_of(self, name):
        return json.loads((self.feed / "lists" / name).read_text(encoding="utf-8"))

    def test_every_answer_is_feed_servers_and_the_published_files(self):
        targets = {t: (self.feed / "lists" / f, LIST_CACHE) for t, f in LISTS.items()}
        for name in PRIZE_LISTS:
            draws = self.list_of(name)
            for i in sorted({0, 1, 2, len(draws) // 3, len(draws) // 2, len(draws) - 1}):
                t, n = draws[i]["draw_type"], draws[i]["draw_no"]
                targets[prize_target(t, n)] = (self.feed / "prize" / t / f"{n}.json",
                                               LIST_CACHE if i == 0 else FINAL_CACHE)
        for target, (file, cache) in targets.items():
            with self.subTest(target=target):
                status, headers, body = get(self.nginx.port, target)
                self.assertEqual(status, 200)
                self.assertEqual(body, file.read_bytes())
                self.assertEqual(body, get(self.server.port, target)[2])
                self.assertEqual(headers["content-type"], "application/json; charset=utf-8")
                self.assertEqual(headers["cache-control"], cache)
                self.assertNotIn("content-encoding", headers)
                # Asked for gzip, the same bytes come compressed (every list; a tiny table
                # may come as it is).
                status, headers, packed = get(self.nginx.port, target, accept_gzip=True)
                self.assertEqual(status, 200)
                if target in LISTS or headers.get("content-encoding"):
                    self.assertEqual(headers.get("content-encoding"), "gzip")
                    self.assertEqual(gzip.decompress(packed), body)
                    self.assertIn("Accept-Encoding", headers.get("vary", ""))
                else:
                    self.assertEqual(packed, body)

    def test_hostile_queries_get_an_empty_404_and_nothing_outside_the_tree(self):
        draw = self.list_of("big_lotto_list.json")[1]
        t, n = draw["draw_type"], draw["draw_no"]
        self.assertEqual(get(self.nginx.port, prize_target(t, n))[0], 200)
        prize = "/taiwan/get_prize_info.php"
        feed_404 = [
            f"{prize}?&draw_type=../../etc&draw_no={n}",
            f"{prize}?&draw_type={t}&draw_no=../../../../etc/passwd",
            f"{prize}?&draw_type=..%2F..%2Fetc&draw_no=passwd",
            f"{prize}?&draw_type={t}&draw_no=%2E%2E%2Fmanifest",
            f"{prize}?&draw_type={t}&draw_no={n}.json",
            f"{prize}?&draw_type={t}&draw_no=" + n + "0" * (13 - len(n)),  # a digit too long
            f"{prize}?&draw_type={t}&draw_no=" + "9" * 5000,
            f"{prize}?&draw_type=1111&draw_no={n}",
            f"{prize}?&draw_type={t}",  # keys missing
            f"{prize}?&draw_no={n}",
            f"{prize}?",
            prize,
            f"{prize}?&draw_type={t}&draw_type=1&draw_no={n}",  # keys repeated
            f"{prize}?&draw_type={t}&draw_no={n}&draw_no={n}",
            f"{prize}?&draw_no={n}&draw_type={t}",  # out of order, or not as the app sends it
            f"{prize}?draw_type={t}&draw_no={n}",
            f"{prize}?&draw_type=%3{t}&draw_no={n}",  # an escaped digit
            f"{prize}?&draw_type={t}%00&draw_no={n}",
            f"{prize}?&draw_type=+{t}&draw_no={n}",
            f"{prize}?&DRAW_TYPE={t}&draw_no={n}",
            f"{prize}?&draw_type=&draw_no=",
            f"{prize}?&draw_type={t}&draw_no=99999999",  # well formed, but no such draw
            "/taiwan/manifest.json", "/taiwan/lists/big_lotto_list.json",
            f"/taiwan/prize/{t}/{n}.json", "/taiwan/", "/taiwan/big_lotto_list.json",
        ]
        # Outside the feed's locations: the web build's 404, or nginx refusing the path.
        elsewhere = ["/manifest.json", "/lists/big_lotto_list.json", "/feed/manifest.json",
                     "/taiwan/../manifest.json", "/taiwan/%2e%2e/manifest.json",
                     "/%2e%2e/feed/manifest.json", "/../feed/manifest.json",
                     "/taiwan/../../feed/manifest.json", "/taiwan/..%2f..%2f..%2fetc%2fpasswd",
                     "/../../../../etc/passwd"]
        for target in feed_404 + elsewhere:
            with self.subTest(target=target):
                status, headers, body = get(self.nginx.port, target)
                self.assertIn(status, (404,) if target in feed_404 else (400, 404))
                self.assertNotIn(b"root:", body)
                self.assertNotIn(b'"files"', body)
                self.assertNotIn(b"prize_amount", body)
                if target in feed_404:
                    self.assertEqual(body, b"[]")
                    self.assertEqual(headers["content-type"], "application/json; charset=utf-8")

    def test_the_web_build_comes_from_the_same_origin(self):
        status, headers, body = get(self.nginx.port, "/")
        self.assertEqual((status, body), (200, (self.web / "index.html").read_bytes()))
        self.assertEqual(headers["cache-control"], "no-cache")
        self.assertTrue(headers["content-type"].startswith("text/html"))
        status, headers, _ = get(self.nginx.port, "/lumora.0123abcd.wasm")
        self.assertEqual((status, headers["content-type"]), (200, "application/wasm"))
        self.assertEqual(headers["cache-control"], FINAL_CACHE)

    def test_the_app_shows_the_published_newest_draws_and_prize_table(self):
        out = Path(os.environ.get("LUMORA_TEST_OUT", self.base / "app"))
        shutil.rmtree(out, ignore_errors=True)
        out.mkdir(parents=True)
        docs = out / "documents"
        # The newest 大樂透 draw's table filled in after the draw, as an operator republishes it.
        newest = self.list_of("big_lotto_list.json")[0]
        table = (json.dumps([{"prize": "頭獎", "prize_amount": "123,456,789", "prize_unit": "2"},
                             {"prize": "普獎", "prize_amount": "400", "prize_unit": "88,001"}],
                            ensure_ascii=False, separators=(",", ":"))).encode()
        latest = self.feed / "latest" / newest["draw_type"] / f"{newest['draw_no']}.json"
        original = latest.read_bytes()
        self.addCleanup(latest.write_bytes, original)
        latest.write_bytes(table)

        script = out / "script.txt"
        # Each idle ends as soon as nothing is in flight; its bound only keeps a slow machine
        # (the sanitizer build on two cores) from building home before the answers are in.
        script.write_text("\n".join([
            "idle 30000", "wait 3000", "idle 30000", f"dump {out / 'home.json'}",
            f"screenshot {out / 'home.png'}",
            # The first tap asks for the table and shows the stored one; the second shows it.
            "tap-name prize_2", "wait 250", "idle 30000", "tap-name prize_close",
            "tap-name prize_2", "wait 250", f"dump {out / 'prize.json'}",
            f"screenshot {out / 'prize.png'}", "idle 30000", ""]))
        log = self.nginx.prefix / "logs" / "access.log"
        seen = len(log.read_text().splitlines())
        run = subprocess.run([LUMORA, "--headless", "--seed", "5", "--resources", str(RESOURCES),
                              "--documents", str(docs), "--results-server",
                              f"http://127.0.0.1:{self.nginx.port}", "--script", str(script)],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        self.assertEqual(run.returncode, 0, run.stdout)

        home = json.loads((out / "home.json").read_text())
        texts = {o.get("text") for o in home["objects"] if o["layer"] == "scr_home_scroll"}
        for _, name in list(LISTS.items())[:5]:
            draw_no = self.list_of(name)[0]["draw_no"]
            self.assertIn("期 別:" + draw_no, texts, name)
            # The app stored exactly what nginx answered.
            self.assertEqual((docs / name).read_bytes(), (self.feed / "lists" / name).read_bytes())
        prize = json.loads((out / "prize.json").read_text())
        self.assertEqual(prize["overlay"], "scr_prizeinfo")
        shown = [o.get("text") for o in prize["objects"] if o["layer"] == "scr_prizeinfo"]
        for text in ("123,456,789", "88,001", "期 別:" + newest["draw_no"]):
            self.assertIn(text, shown)
        self.assertEqual((docs / "biglotto_prizeinfo.json").read_bytes(), table)

        # Every request the app made was one of the contract's, and each was answered.
        asked = [re.search(r'"GET (\S+) HTTP/1\.1" (\d+) ', line).groups()
                 for line in log.read_text().splitlines()[seen:]]
        expected = set(LISTS) | {prize_target(newest["draw_type"], newest["draw_no"])}
        self.assertEqual({target for target, _ in asked}, expected)
        self.assertEqual({status for _, status in asked}, {"200"}, asked)
        self.assertEqual(len(asked), 13, asked)  # 6 at launch, 5 on home, 2 prize taps


class StartStopTest(unittest.TestCase):
    """Start on a free port, refuse a second start, stop with no process left: as the user
    running the suite and, when that is root, as an ordinary user too."""

    def setUp(self):
        become_subreaper()
        self.tmp = tempfile.TemporaryDirectory()
        self.base = Path(self.tmp.name)
        self.addCleanup(self.tmp.cleanup)
        self.feed = self.base / "feed"
        (self.feed / "lists").mkdir(parents=True)
        (self.feed / "lists" / "hotcoldnumber.json").write_text("[]")

    def check_start_and_stop(self, nginx):
        nginx.start()
        self.addCleanup(nginx.stop)
        status, _, body = get(nginx.port, "/taiwan/hotcoldnumber.php?")
        self.assertEqual((status, body), (200, b"[]"))
        self.assertTrue(nginx.running())
        again = nginx.command("start")
        self.assertNotEqual(again.returncode, 0)
        self.assertIn("runs already", again.stdout)

        self.assertEqual(nginx.stop().returncode, 0)
        self.assertEqual(nginx.running(), [])
        with self.assertRaises(OSError):
            get(nginx.port, "/taiwan/hotcoldnumber.php?")
        self.assertFalse((nginx.prefix / "nginx.pid").exists())

    def test_as_the_user_running_the_suite(self):
        self.check_start_and_stop(Nginx(self.feed, self.base / "no-web", self.base / "nginx"))

    @unittest.skipUnless(os.geteuid() == 0, "only root can run it as another user")
    def test_as_an_ordinary_user(self):
        # The script and its configuration where that user can read them, and a tree it owns.
        copy = self.base / "repo"
        (copy / "deploy" / "nginx").mkdir(parents=True)
        (copy / "scripts").mkdir()
        shutil.copy(SOURCE / "deploy" / "nginx" / "lumora.conf", copy / "deploy" / "nginx")
        shutil.copy(SERVE, copy / "scripts")
        for p in [self.base, *self.base.rglob("*")]:
            os.chown(p, 65534, 65534)
        nginx = Nginx(self.feed, self.base / "no-web", self.base / "nginx",
                      as_user=["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"],
                      python="/usr/bin/python3", script=copy / "scripts" / "nginx-serve")
        self.check_start_and_stop(nginx)


if __name__ == "__main__":
    unittest.main()
