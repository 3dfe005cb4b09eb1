"""The feed as static files, for a web server to answer from (tools/make_data --publish DIR).

make_data writes the local results server's data first (as --server does); this lays it out
under DIR as the files deploy/nginx/lumora.conf serves:

  lists/<list file>, .gz beside it   the five draw lists and the hot and cold list
  prize/<draw_type>/<draw_no>.json   the prize table of every draw the lists hold
  latest/<draw_type>/<draw_no>.json  the same for each game's newest draw, whose table may
                                     still change (the web server caches it briefly)
  manifest.json                      every file above: path, size and sha256

Every file holds exactly the bytes feed_server answers for the same data. A file whose bytes
are already on disk is left alone, every other one is written to a temporary file in its own
directory and renamed over the old one, so a web server serves either the old answer or the
new one, never half of one. Files an earlier publish listed and this one does not are removed;
nothing else in DIR is touched.
"""

import fcntl
import gzip
import hashlib
import json
import os
import re
import sys
import tempfile
from pathlib import Path



def lists(games):
    """What the results server answers, from the game catalogue (games.json) as feed_server
    reads it: every list the feed asks for, and the hot and cold list."""
    return [g["data_file"] for g in games["games"] if g["list_path"]] + [games["hot_cold_file"]]


def prize_games(games):
    """The lists whose draws have a prize table, in the order feed_server looks a draw up, each
    with the tier table it answers for every draw of that list."""
    return [(g["data_file"], f"prize_tiers_{g['code']}.json") for g in games["games"]
            if g["prize_file"]]


# The values the web server's prize query accepts (deploy/nginx/lumora.conf): a draw outside
# them could never be asked for, and its values could not safely name a file.
DRAW_TYPE = re.compile(r"[0-9]{1,3}")
DRAW_NO = re.compile(r"[0-9]{1,12}")

MANIFEST = "manifest.json"
# The only paths a publish writes, so a manifest can never make it remove anything else.
OWN_PATH = re.compile(r"lists/[a-z0-9_]+\.json(\.gz)?|(prize|latest)/[0-9]{1,3}/[0-9]{1,12}\.json")
PART_SUFFIX = ".part"


def field_text(value):
    """A record field as feed_server matches it: a text as it stands, a number as its digits."""
    if isinstance(value, str):
        return value
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return json.dumps(value)
    return ""


def feed_files(server_data, games):
    """Published path -> bytes, from a directory that make_data --server wrote."""
    files = {}
    for name in lists(games):
        body = (server_data / name).read_bytes()
        files[f"lists/{name}"] = body
        # Compressed once here rather than by the web server on every request (gzip_static).
        files[f"lists/{name}.gz"] = gzip.compress(body, compresslevel=9, mtime=0)
    for list_name, tiers_name in prize_games(games):
        tiers = (server_data / tiers_name).read_bytes()
        records = json.loads((server_data / list_name).read_bytes())
        for position, record in enumerate(records):
            if not isinstance(record, dict):
                continue
            draw_type = field_text(record.get("draw_type"))
            draw_no = field_text(record.get("draw_no"))
            if not (DRAW_TYPE.fullmatch(draw_type) and DRAW_NO.fullmatch(draw_no)):
                print(f"publish: {list_name} record {position + 1} has draw_type {draw_type!r} and "
                      f"draw_no {draw_no!r}, which no prize query can name; no prize file for it",
                      file=sys.stderr)
                continue
            path = f"{draw_type}/{draw_no}.json"
            if f"prize/{path}" in files:
                continue  # feed_server answers with the first list that holds the draw
            files[f"prize/{path}"] = tiers
            if position == 0:
                files[f"latest/{path}"] = tiers
    return files


def manifest_bytes(files):
    entries = [json.dumps({"path": p, "size": len(b), "sha256": hashlib.sha256(b).hexdigest()})
               for p, b in sorted(files.items())]
    return ('{"files": [\n' + ",\n".join(entries) + "\n]}\n").encode()  # one file a line


def read_manifest(dest):
    """The paths the last publish wrote; an unreadable manifest or a foreign path counts as none."""
    try:
        doc = json.loads((dest / MANIFEST).read_bytes())
        return {e["path"] for e in doc["files"] if OWN_PATH.fullmatch(e["path"])}
    except (OSError, ValueError, KeyError, TypeError):
        return set()


def write_if_changed(path, data):
    """Writes `data` through a temporary file renamed over `path`, unless `path` holds it already."""
    try:
        if path.read_bytes() == data:
            return False
    except FileNotFoundError:
        pass
    path.parent.mkdir(parents=True, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=path.parent, prefix="." + path.name + ".", suffix=PART_SUFFIX)
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
            os.fchmod(f.fileno(), 0o644)
        os.replace(tmp, path)
    except BaseException:
        os.unlink(tmp)
        raise
    return True


def remove_leftovers(dest):
    """Temporary files of a publish that was cut short."""
    for top in ("lists", "prize", "latest"):
        for part in (dest / top).glob("**/.*" + PART_SUFFIX):
            part.unlink(missing_ok=True)


def publish(server_data, dest, games):
    """Publishes the data of `server_data` under `dest` for the catalogue `games`; returns
    (files, written, removed)."""
    dest.mkdir(parents=True, exist_ok=True)
    files = feed_files(server_data, games)
    with open(dest / ".publish.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)  # two publishes at once would interleave their renames
        remove_leftovers(dest)
        before = read_manifest(dest)
        # Prize tables before the lists, so a list never names a draw whose table is not there.
        order = sorted(files, key=lambda p: (p.startswith("lists/"), p))
        written = sum(write_if_changed(dest / p, files[p]) for p in order)
        removed = sorted(before - files.keys())
        for p in removed:
            (dest / p).unlink(missing_ok=True)
        write_if_changed(dest / MANIFEST, manifest_bytes(files))
    print(f"publish: {len(files)} files under {dest}: {written} written, {len(removed)} removed")
    return len(files), written, len(removed)
