"""The converter from the draw history to the app's data files."""

import importlib.machinery
import importlib.util
import json
import os
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(os.environ.get("LUMORA_SOURCE_DIR", Path(__file__).resolve().parents[2]))
# The catalogue as the build writes it out.
GAMES = os.environ.get("LUMORA_GAMES_TABLE", str(SOURCE / "build" / "dev" / "generated" / "games.json"))
loader = importlib.machinery.SourceFileLoader("make_data", str(SOURCE / "tools" / "make_data"))
module_def = importlib.util.spec_from_loader("make_data", loader)
make_data = importlib.util.module_from_spec(module_def)
loader.exec_module(make_data)

HEAD = "period,date,sales_ntd,tickets,total_prize_ntd,"

FIXTURE = {
    "威力彩.csv": HEAD + "n1,n2,n3,n4,n5,n6,zone2\n"
    "114000001,2025-01-02,1,1,1,1,2,3,4,5,6,3\n"
    "114000002,2025-01-06,1,1,1,1,2,3,7,8,9,1\n",
    "大樂透.csv": HEAD + "n1,n2,n3,n4,n5,n6,special\n"
    "114000001,2025-01-03,1,1,1,5,10,15,20,25,30,7\n",
    "大樂透_2004-2006.csv": "period,date,n1,n2,n3,n4,n5,n6,special\n"
    "93000001,2004-01-05,6,9,12,13,33,39,21\n",
    "今彩539.csv": HEAD + "n1,n2,n3,n4,n5\n"
    "114000001,2025-01-01,1,1,1,1,2,3,4,5\n"
    "114000002,2025-01-02,1,1,1,1,2,3,4,6\n"
    "114000003,2025-01-03,1,1,1,1,2,3,4,7\n",
    "4星彩.csv": HEAD + "n1,n2,n3,n4\n114000001,2025-01-01,1,1,1,0,9,0,1\n",
    "3星彩.csv": HEAD + "n1,n2,n3\n114000001,2025-01-01,1,1,1,5,0,5\n",
    "大福彩.csv": HEAD + "n1,n2,n3,n4,n5,n6,n7,special\n"
    "104000001,2015-04-22,1,1,1,8,17,23,24,25,31,36,\n",
    "雙贏彩.csv": HEAD + ",".join(f"n{i}" for i in range(1, 13)) + "\n"
    "107000001,2018-04-23,1,1,1," + ",".join(str(i) for i in range(1, 13)) + "\n",
}


class MakeDataTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.history = Path(self.tmp.name) / "history"
        self.history.mkdir()
        for name, text in FIXTURE.items():
            (self.history / name).write_text(text, encoding="utf-8")
        self.out = Path(self.tmp.name) / "out"

    def tearDown(self):
        self.tmp.cleanup()

    def run_tool(self, *extra):
        self.assertEqual(make_data.main(["--games", GAMES, "--history", str(self.history), "--out", str(self.out), *extra]), 0)

    def load(self, name):
        return json.loads((self.out / name).read_text(encoding="utf-8"))

    def test_a_game_of_the_catalogue_without_history_is_named(self):
        table = json.loads(Path(GAMES).read_text(encoding="utf-8"))
        table["games"].append(dict(table["games"][0], code=8, data_file="new_list.json"))
        games = Path(self.tmp.name) / "games.json"
        games.write_text(json.dumps(table), encoding="utf-8")
        with self.assertRaises(SystemExit) as caught:
            make_data.main(["--games", str(games), "--history", str(self.history),
                            "--out", str(self.out), "--seed"])
        self.assertIn("game 8 (new_list.json) has no history", str(caught.exception))

    def test_draw_records_are_newest_first_with_both_dates(self):
        self.run_tool("--seed")
        power = self.load("power_ball_list.json")
        self.assertEqual([r["draw_no"] for r in power], ["114000002", "114000001"])
        self.assertEqual(power[0], {
            "draw_no": "114000002", "draw_type": "1", "draw_date_cn": "114/01/06",
            "draw_date_en": "2025-01-06", "no1": "01", "no2": "02", "no3": "03",
            "no4": "07", "no5": "08", "no6": "09", "no7": "01"})
        big = self.load("big_lotto_list.json")
        self.assertEqual([r["draw_date_cn"] for r in big], ["114/01/03", "93/01/05"])
        self.assertEqual(big[1]["no7"], "21")

    def test_star_games_share_one_record_per_period(self):
        self.run_tool("--seed")
        (star,) = self.load("star_lotto_list.json")
        self.assertEqual(star["draw_type"], "4")
        self.assertEqual([star[f"no{i}"] for i in range(1, 8)], ["0", "9", "0", "1", "5", "0", "5"])

    def test_cut_off_and_maximum(self):
        self.run_tool("--seed", "--until", "2025-01-02", "--max", "1")
        today = self.load("today_lotto_list.json")
        self.assertEqual([r["draw_no"] for r in today], ["114000002"])
        self.assertEqual(len(self.load("power_ball_list.json")), 1)
        # 大福彩 is no longer drawn: it ships whole whatever the cut-off.
        self.assertEqual(len(self.load("daifullchoi_result.json")), 1)
        self.assertEqual(self.load("user_fav.json"), [])

    def test_hot_cold_runs_are_most_drawn_first_per_game(self):
        self.run_tool("--seed")
        records = self.load("hotcoldnumber.json")
        games = [r["draw_type"] for r in records]
        self.assertEqual(games, sorted(games))  # one run per game
        today = [r for r in records if r["draw_type"] == "3"]
        self.assertEqual(len(today), 39)
        self.assertEqual([(r["numbers"], r["total"]) for r in today[:5]],
                         [("1", "3"), ("2", "3"), ("3", "3"), ("4", "3"), ("5", "1")])
        self.assertEqual(today[-1], {"draw_type": "3", "numbers": "39", "total": "0"})

    def test_server_data_has_prize_tiers_that_invent_nothing(self):
        self.run_tool("--server")
        tiers = self.load("prize_tiers_1.json")
        self.assertEqual(tiers[0], {"prize": "頭獎", "prize_amount": "—", "prize_unit": "—"})
        self.assertEqual(tiers[2]["prize_amount"], "150,000")
        self.assertTrue(all(t["prize_unit"] == "—" for t in tiers))
        self.assertFalse((self.out / "user_fav.json").exists())


# The games of the hot and cold list: history files, how many main numbers a draw has, range.
# Written out here rather than taken from make_data, so that the count below is independent.
COUNTED = {
    "1": (["威力彩.csv"], 6, 38),
    "2": (["大樂透.csv", "大樂透_2004-2006.csv"], 6, 49),
    "3": (["今彩539.csv"], 5, 39),
    "6": (["大福彩.csv"], 7, 40),
}


def count_by_hand(history, files, picks, until):
    """How often each number was drawn, from the raw lines: each period once, main numbers only."""
    seen = set()
    counts = {}
    for name in files:
        lines = (history / name).read_text(encoding="utf-8").splitlines()
        header = lines[0].split(",")
        period, date = header.index("period"), header.index("date")
        columns = [header.index(f"n{i}") for i in range(1, picks + 1)]
        for line in lines[1:]:
            cells = line.split(",")
            if until is not None and cells[date] > until:
                continue
            if cells[period] in seen:
                raise AssertionError(f"period {cells[period]} twice in the history")
            seen.add(cells[period])
            for c in columns:
                counts[int(cells[c])] = counts.get(int(cells[c]), 0) + 1
    return counts, len(seen)


class HotColdCountTest(unittest.TestCase):
    """The results server's and the seed's hot and cold lists, against the real history."""

    def test_counts_equal_an_independent_count_of_the_history(self):
        history = SOURCE / "data" / "history"
        for mode, until in (("--server", None), ("--seed", "2026-01-31")):
            with self.subTest(mode=mode), tempfile.TemporaryDirectory() as tmp:
                args = ["--games", GAMES, "--history", str(history), "--out", tmp, mode]
                if until:
                    args += ["--until", until]
                self.assertEqual(make_data.main(args), 0)
                records = json.loads((Path(tmp) / "hotcoldnumber.json").read_text(encoding="utf-8"))
                self.check(records, history, until)

    def check(self, records, history, until):
        # One run per game, each game once.
        runs = [r["draw_type"] for i, r in enumerate(records)
                if i == 0 or records[i - 1]["draw_type"] != r["draw_type"]]
        self.assertEqual(sorted(runs), sorted(COUNTED))
        for game, (files, picks, top) in COUNTED.items():
            counts, draws = count_by_hand(history, files, picks, until)
            self.assertGreater(draws, 100, game)
            run = [r for r in records if r["draw_type"] == game]
            # Every number of the range once, as plain decimal text the screen can show.
            self.assertEqual(sorted(int(r["numbers"]) for r in run), list(range(1, top + 1)), game)
            self.assertTrue(all(r["numbers"] == str(int(r["numbers"])) for r in run), game)
            self.assertEqual({int(r["numbers"]): int(r["total"]) for r in run},
                             {n: counts.get(n, 0) for n in range(1, top + 1)}, game)
            totals = [int(r["total"]) for r in run]
            self.assertEqual(totals, sorted(totals, reverse=True), game)  # most drawn first
            self.assertEqual(sum(totals), draws * picks, game)

if __name__ == "__main__":
    unittest.main()
