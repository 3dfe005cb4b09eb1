"""make_data --publish: the results server's answers as static files, published again after a draw."""

import gzip
import hashlib
import json
import os
import tempfile
import unittest
from pathlib import Path

from test_make_data import FIXTURE, GAMES, SOURCE, make_data

# The lists with prize tables, and the tier table feed_server answers for each of their draws.
PRIZE_LISTS = {"power_ball_list.json": "prize_tiers_1.json", "big_lotto_list.json": "prize_tiers_2.json",
               "today_lotto_list.json": "prize_tiers_3.json", "doublewin_result.json": "prize_tiers_7.json"}
SERVED = ["power_ball_list.json", "big_lotto_list.json", "today_lotto_list.json",
          "star_lotto_list.json", "doublewin_result.json", "hotcoldnumber.json"]


def tree(root):
    """Every file under root with its inode and bytes, by path relative to root."""
    return {p.relative_to(root).as_posix(): (p.stat().st_ino, p.read_bytes())
            for p in root.rglob("*") if p.is_file()}


class NginxConfTest(unittest.TestCase):
    def test_the_server_block_answers_every_list_path_of_the_catalogue(self):
        conf = (SOURCE / "deploy" / "nginx" / "lumora.conf").read_text(encoding="utf-8")
        table = json.loads(Path(GAMES).read_text(encoding="utf-8"))
        for g in table["games"]:
            if g["list_path"]:
                self.assertIn(f"location = {g['list_path']} ", conf,
                              f"game {g['code']} ({g['data_file']}) has no location in lumora.conf")


class PublishTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        base = Path(self.tmp.name)
        self.history = base / "history"
        self.history.mkdir()
        for name, text in FIXTURE.items():
            (self.history / name).write_text(text, encoding="utf-8")
        self.server = base / "server"
        self.pub = base / "pub"

    def tearDown(self):
        self.tmp.cleanup()

    def make(self, *mode):
        self.assertEqual(make_data.main(["--history", str(self.history), *mode]), 0)

    def add_power_ball_draw(self):
        with open(self.history / "威力彩.csv", "a", encoding="utf-8") as f:
            f.write("114000003,2025-01-09,1,1,1,10,11,12,13,14,15,8\n")

    def test_published_files_are_the_results_servers_answers(self):
        self.make("--out", str(self.server), "--server")
        self.make("--publish", str(self.pub))

        for name in SERVED:
            body = (self.server / name).read_bytes()
            self.assertEqual((self.pub / "lists" / name).read_bytes(), body, name)
            self.assertEqual(gzip.decompress((self.pub / "lists" / (name + ".gz")).read_bytes()), body)
        # One prize file per draw of every list with prize tables, the newest also under latest/.
        expected = {}
        for list_name, tiers in PRIZE_LISTS.items():
            records = json.loads((self.server / list_name).read_text(encoding="utf-8"))
            for i, r in enumerate(records):
                expected[f"prize/{r['draw_type']}/{r['draw_no']}.json"] = (self.server / tiers).read_bytes()
                if i == 0:
                    expected[f"latest/{r['draw_type']}/{r['draw_no']}.json"] = (self.server / tiers).read_bytes()
        files = tree(self.pub)
        published = {p: b for p, (_, b) in files.items() if p.startswith(("prize/", "latest/"))}
        self.assertEqual(published, expected)
        self.assertIn("latest/1/114000002.json", published)
        self.assertNotIn("latest/1/114000001.json", published)

        # The manifest names every file with its size and hash, and nothing else.
        manifest = json.loads((self.pub / "manifest.json").read_text())["files"]
        listed = {e["path"]: (e["size"], e["sha256"]) for e in manifest}
        on_disk = {p: (len(b), hashlib.sha256(b).hexdigest()) for p, (_, b) in files.items()
                   if p not in ("manifest.json", ".publish.lock")}
        self.assertEqual(listed, on_disk)

    def test_publishing_again_rewrites_only_what_a_new_draw_changed(self):
        self.make("--publish", str(self.pub))
        (self.pub / "README").write_text("the operator's own file")
        before = tree(self.pub)
        self.make("--publish", str(self.pub))
        self.assertEqual(tree(self.pub), before, "nothing new: nothing written")

        self.add_power_ball_draw()
        with open(self.pub / "lists" / "power_ball_list.json", "rb") as reader:
            self.make("--publish", str(self.pub))
            # A reader that had the old list open still reads all of it: the new one came
            # in by a rename, not by writing over the old bytes.
            self.assertEqual(reader.read(), before["lists/power_ball_list.json"][1])
        after = tree(self.pub)

        changed = {p for p in after.keys() & before.keys() if after[p] != before[p]}
        self.assertEqual(changed, {"lists/power_ball_list.json", "lists/power_ball_list.json.gz",
                                   "lists/hotcoldnumber.json", "lists/hotcoldnumber.json.gz",
                                   "manifest.json"})
        self.assertEqual(after.keys() - before.keys(),
                         {"prize/1/114000003.json", "latest/1/114000003.json"})
        # The draw before it is a past draw now: only under prize/.
        self.assertEqual(before.keys() - after.keys(), {"latest/1/114000002.json"})
        self.assertIn("prize/1/114000002.json", after)
        self.assertEqual(after["README"], before["README"])
        self.assertFalse(list(self.pub.rglob("*.part")))

    def test_a_foreign_manifest_or_leftover_removes_nothing_outside_the_tree(self):
        self.make("--publish", str(self.pub))
        outside = Path(self.tmp.name) / "outside.json"
        outside.write_text("keep me")
        (self.pub / "prize" / "1" / "keep.json").write_text("not named like a draw")
        leftover = self.pub / "lists" / ".power_ball_list.json.x1y2.part"
        leftover.write_text("half a list")
        (self.pub / "manifest.json").write_text(json.dumps({"files": [
            {"path": "../outside.json"}, {"path": str(outside)}, {"path": "prize/1/keep.json"},
            {"path": "lists/../../outside.json"}]}))
        self.make("--publish", str(self.pub))
        self.assertEqual(outside.read_text(), "keep me")
        self.assertTrue((self.pub / "prize" / "1" / "keep.json").exists())
        self.assertFalse(leftover.exists())

    def test_publish_takes_no_out_directory(self):
        with self.assertRaises(SystemExit):
            make_data.main(["--history", str(self.history), "--publish", str(self.pub),
                            "--out", str(self.server)])
        with self.assertRaises(SystemExit):
            make_data.main(["--history", str(self.history)])


if __name__ == "__main__":
    unittest.main()
