#!/usr/bin/env python3
"""Kill trials: the desktop host killed (SIGKILL) at random moments, each
trial on its own data folder, then started again to see what it kept.

    python3 tests/kill/kill-trials.py [--build build/release] [--play 300]
        [--migration 100] [--perfect 100] [--jobs 4] [--seed N]

Three kinds of trial:
  play       a first run solving the first levels of the first pack, a hint
             taken on the way, killed anywhere in it;
  migration  a first start over an earlier version's files (450 results,
             remembered pages), killed anywhere in the carrying over;
  perfect    a first perfect clear, killed around the clear, where the
             perfect record and its star are written.

The host's `progress` lines are the record of what was confirmed before the
kill. The next start, which reads the folder as the game does, must hold
every result and star confirmed and every hint not spent since; a migration
must end with everything the earlier version kept; every perfect level must
have given its star. Exits non-zero when a trial lost anything.
"""

import argparse
import concurrent.futures
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LEVELS = os.path.join(ROOT, "tools", "levels", "content", "levels.tsv")
MOVES = {"1": (1, 0), "2": (-1, 0), "3": (0, 1), "4": (0, -1)}
PLAY_LEVELS = 6  # levels 1 to 6 of the first pack's first page (4x4, no bridges)
HINT_LEVEL = 2  # a hint is taken on this level, before it is solved


def solution(num):
    """The cell path of a 4x4 level of the first page, from the level source."""
    with open(LEVELS, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            gtype, n, data, _ = line.rstrip("\n").split("\t")
            if gtype == "4" and int(n) == num:
                x, y = int(data[2:4]), int(data[4:6])
                path = [(x, y)]
                for m in data[6:]:
                    dx, dy = MOVES[m]
                    x, y = x + dx, y + dy
                    path.append((x, y))
                return path
    raise SystemExit(f"kill trials: no level 4/{num} in {LEVELS}")


def solve_lines(path):
    lines = [f"cell-down {path[0][0]} {path[0][1]}"]
    for x, y in path[1:]:
        lines += [f"cell-move {x} {y}", "wait 1"]
    lines.append(f"cell-up {path[-1][0]} {path[-1][1]}")
    return lines


def play_script():
    """Returns the script and, per progress line, the hints spent after it
    before the next one."""
    lines = ["wait 30", "progress"]
    spends = [0]
    for k in range(PLAY_LEVELS):
        if k == HINT_LEVEL:
            lines += ["key h", "wait 20"]
            spends[-1] += 1
            lines += ["progress"]
            spends.append(0)
        lines += solve_lines(solution(k + 1))
        lines += ["wait 40", "progress"]
        spends.append(0)
        lines += ["key enter", "wait 40"]
    return "\n".join(lines) + "\n", spends


def perfect_script():
    lines = ["wait 30", "progress"] + solve_lines(solution(1))
    for _ in range(30):
        lines += ["wait 1", "progress"]
    return "\n".join(lines) + "\n"


def migration_script():
    lines = []
    for _ in range(60):
        lines += ["wait 10", "progress"]
    return "\n".join(lines) + "\n"


CHECK_SCRIPT = "wait 5\nprogress\n"


def write_legacy(folder):
    """An earlier version's files: a settings file with a device address and
    the how-to-play flag, no counts (so the hints become 0 and the stars the
    perfect levels), and 30 results in each of the 15 packs."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "UserDefault.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<userDefaultRoot>\n'
                "<save.useraddress>00:11:22:33:44:55</save.useraddress>\n"
                "<show_how_to>1</show_how_to>\n</userDefaultRoot>\n")
    db = sqlite3.connect(os.path.join(folder, "userdata.bin"))
    db.execute("CREATE TABLE U_GAME_SELECT_PAGE ( game_no    int, page       int  )")
    db.execute("CREATE TABLE U_GAME_SOLVE ( game_no    int, page       int, level_no   int, "
               "bestmove   int, perfect    int, dur        double)")
    for pack in range(15):
        db.execute("insert into U_GAME_SELECT_PAGE values(?, ?)", (pack, 1 + pack % 3))
        for level in range(30):
            db.execute("insert into U_GAME_SOLVE values(?, ?, ?, ?, ?, ?)",
                       (pack, level // 10, level % 10, 10 + level, 1 if level % 3 == 0 else 0, 1.5 + level))
    db.commit()
    db.close()


class Host:
    def __init__(self, build, scratch):
        self.bin = os.path.join(build, "host", "bridgeline")
        if not os.access(self.bin, os.X_OK):
            raise SystemExit(f"kill trials: {self.bin} is missing (build the desktop first)")
        self.scratch = scratch

    def script(self, name, text):
        path = os.path.join(self.scratch, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def run(self, data, script, args, kill_after=None, kill_when=None, timeout=120):
        """Runs the host, killed after `kill_after` seconds or, with
        `kill_when`, as soon as it holds on the data folder (then after
        `kill_after` seconds more); returns (progress records, killed)."""
        out_path = os.path.join(data + ".out")
        with open(out_path, "wb") as out:
            p = subprocess.Popen([self.bin, "--headless", "--data-dir", data, *args, "--script", script],
                                 stdout=out, stderr=subprocess.DEVNULL)
            killed = False
            if kill_when is not None:
                while p.poll() is None and not kill_when(data):
                    time.sleep(0.0002)
            if kill_after is not None:
                try:
                    p.wait(timeout=kill_after)
                except subprocess.TimeoutExpired:
                    os.kill(p.pid, signal.SIGKILL)
                    killed = True
            p.wait(timeout=timeout)
        with open(out_path, encoding="utf-8", errors="replace") as f:
            records = []
            for line in f:
                # A line cut by the kill is no record.
                if line.endswith("\n") and line.startswith('{"progress":'):
                    records.append(json.loads(line)["progress"])
        return records, killed

    def timed(self, data, script, args):
        """The wall time of a whole run and when each progress line came."""
        start = time.monotonic()
        stamps = []
        p = subprocess.Popen([self.bin, "--headless", "--data-dir", data, *args, "--script", script],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        records = []
        for line in p.stdout:
            if line.startswith('{"progress":'):
                stamps.append(time.monotonic() - start)
                records.append(json.loads(line)["progress"])
        p.wait()
        return time.monotonic() - start, stamps, records


def totals(progress, key):
    return sum(sum(row) if isinstance(row, list) else row for row in progress.get(key, []))


def compare(kept, confirmed, spent_since):
    """What the next start holds against the last confirmed record: the
    faults found (losses), and the stars given beyond the perfect levels."""
    faults = []
    if not kept:
        return ["the next start printed no progress"], 0
    if confirmed:
        for key in ("solved", "perfect"):
            for pack, (a, b) in enumerate(zip(kept.get(key, []), confirmed.get(key, []))):
                if a < b:
                    faults.append(f"{key} of pack {pack}: {a}, confirmed {b}")
        if kept.get("stars", 0) < confirmed.get("stars", 0):
            faults.append(f"stars {kept.get('stars')}, confirmed {confirmed.get('stars')}")
        hints, was = kept.get("hints", 0), confirmed.get("hints", 0)
        if hints < was - spent_since or hints > was:
            faults.append(f"hints {hints}, confirmed {was} with {spent_since} spent since")
    perfect = totals(kept, "perfect")
    if kept.get("stars", 0) < perfect:
        faults.append(f"stars {kept.get('stars')} for {perfect} perfect levels")
    return faults, max(0, kept.get("stars", 0) - perfect)


def perfect_on_disk(data):
    """The first level's record holds its perfect mark: the first of the two
    writes of a first perfect is done, the star's is to come."""
    try:
        with open(os.path.join(data, "document", "data_00.dat"), "rb") as f:
            head = f.read(24)
    except OSError:
        return False
    return len(head) == 24 and head[3] == 1


def owed_stars(data):
    """Records left owing their star (the kill fell between the two writes)."""
    path = os.path.join(data, "document", "data_00.dat")
    if not os.path.exists(path):
        return 0
    with open(path, "rb") as f:
        raw = f.read()
    return sum(1 for at in range(0, len(raw) - 23, 24) if raw[at + 3] == 1 and raw[at + 16] == 2)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    ap.add_argument("--play", type=int, default=300)
    ap.add_argument("--migration", type=int, default=100)
    ap.add_argument("--perfect", type=int, default=100)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--keep", action="store_true", help="keep the data folders of trials that lost something")
    opts = ap.parse_args()
    seed = opts.seed if opts.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    print(f"kill trials: seed {seed}")

    scratch = tempfile.mkdtemp(prefix="qz-kill-trials-")
    host = Host(os.path.abspath(opts.build), scratch)
    play_text, spends = play_script()
    play = host.script("play.script", play_text)
    perfect = host.script("perfect.script", perfect_script())
    migration = host.script("migration.script", migration_script())
    check = host.script("check.script", CHECK_SCRIPT)
    legacy = os.path.join(scratch, "legacy")
    write_legacy(legacy)
    level = ["--level", "0:0:0"]

    # Unkilled runs: how long each kind takes, and what a whole run keeps.
    play_time, _, play_records = host.timed(os.path.join(scratch, "ref-play"), play, level)
    if not play_records or totals(play_records[-1], "solved") != PLAY_LEVELS:
        raise SystemExit(f"kill trials: the play script did not solve its {PLAY_LEVELS} levels: {play_records[-1:]}")
    _, stamps, records = host.timed(os.path.join(scratch, "ref-perfect"), perfect, level)
    clear_at = next(t for t, r in zip(stamps, records) if totals(r, "perfect") > 0)
    mig_time, _, mig_records = host.timed(os.path.join(scratch, "ref-migration"), migration,
                                          ["--legacy-dir", legacy])
    mig_full = next((r for r in reversed(mig_records) if r), None)
    if not mig_full or totals(mig_full, "solved") != 450:
        raise SystemExit(f"kill trials: the migration did not carry 450 results over: {mig_full}")
    print(f"kill trials: play {play_time:.2f} s, first perfect at {clear_at:.2f} s, "
          f"migration run {mig_time:.2f} s")

    trials = []
    for i in range(opts.play):
        trials.append(("play", i, rng.uniform(0.05, play_time)))
    for i in range(opts.migration):
        trials.append(("migration", i, rng.uniform(0.05, mig_time)))
    # Half of them at random around the clear, half at once or a few frames
    # after the perfect record reached the disk, between it and the star.
    for i in range(opts.perfect):
        if i % 2 == 0:
            trials.append(("perfect", i, rng.uniform(max(0.05, clear_at - 0.25), clear_at + 0.15)))
        else:
            trials.append(("perfect-watch", i, rng.uniform(0.0, 0.03)))

    def trial(t):
        kind, i, at = t
        data = os.path.join(scratch, f"{kind}-{i}")
        if kind == "migration":
            args, script = ["--legacy-dir", legacy], migration
        else:
            args, script = level, play if kind == "play" else perfect
        watch = kind == "perfect-watch"
        kind = "perfect" if watch else kind
        records, killed = host.run(data, script, args, kill_after=at, kill_when=perfect_on_disk if watch else None)
        owed = owed_stars(data)
        confirmed = next((r for r in reversed(records) if r), {})
        spent = spends[len(records) - 1] if kind == "play" and records else 0
        if kind == "migration":
            # The next start finishes what the kill cut short.
            kept_records, _ = host.run(data, migration, args)
            kept = next((r for r in reversed(kept_records) if r), {})
            faults, _ = compare(kept, confirmed, 0)
            extra = 0  # the stars are the earlier version's, not one per perfect
            if kept != mig_full:
                faults.append(f"the migration ended with {kept}, not {mig_full}")
        else:
            kept_records, _ = host.run(data, check, level)
            kept = kept_records[-1] if kept_records else {}
            faults, extra = compare(kept, confirmed, spent)
        return kind, i, at, killed, owed, faults, extra

    results = {"play": [], "migration": [], "perfect": []}
    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.jobs) as pool:
        for kind, i, at, killed, owed, faults, extra in pool.map(trial, trials):
            results[kind].append((killed, owed, faults, extra))
            if faults:
                print(f"LOSS {kind} #{i} killed at {at:.3f} s: " + "; ".join(faults))

    failed = 0
    for kind, rows in results.items():
        if not rows:
            continue
        kills = sum(1 for r in rows if r[0])
        lost = sum(1 for r in rows if r[2])
        owed = sum(1 for r in rows if r[1])
        extra = sum(r[3] for r in rows)
        failed += lost
        print(f"{kind:9}: {len(rows)} trials, {kills} killed before the end, {lost} lost something, "
              f"{owed} left a star owed (paid at the next start), {extra} stars given twice")
    if failed == 0 or not opts.keep:
        subprocess.run(["rm", "-rf", scratch])
    else:
        print(f"kill trials: the folders are in {scratch}")
    print("kill trials: nothing lost" if failed == 0 else f"kill trials: {failed} trials lost something")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
