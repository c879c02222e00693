#!/usr/bin/env python3
"""Golden autoplay chain: the autoplay bot plays the whole main line from a
fresh save (a fixed seed, wall clock and language) and every battle it fights
is compared with the recorded run: its mission, stage, result, battle frames
and touches, and the hit points and states of every fighter at each moment
the bot looked at the battle (a hash per battle plus the last hit points);
then the whole settings store the game leaves when it quits.

    autoplay_chain.py --game build/release/platform/quillhaven [--record]

--record writes tests/golden/autoplay_chain.trace and .save instead of
comparing. A difference names the first line that differs and writes the new
files to $QH_GOLDEN_OUT (default: a temp folder). Exit code 0 when identical.

Re-record only for an intended change of rules, content or the bot's policy,
and say so in the commit (docs/testing.md).
"""

import argparse
import hashlib
import os
import shutil
import sqlite3
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
from autoplay import START_CLOCK, Autoplay, launch  # noqa: E402

SEED = 1
STAGES = 15


class BattleDigest:
    """Folds every "battle" reply the bot reads into one hash per battle."""

    def __init__(self):
        self.hash = hashlib.sha256()
        self.last_hp = ""
        self.looks = 0

    def add(self, state):
        if not state.get("active"):
            return
        units = state.get("units", [])
        line = f"{state.get('frame')} {state.get('state')} " + " ".join(
            f"{u['index']}:{u['kind']}:{u['hp']}:{u['state']}" for u in units)
        self.hash.update(line.encode() + b"\n")
        self.last_hp = ",".join(str(u["hp"]) for u in units)
        self.looks += 1


def play(game_path, data_dir):
    lines = []
    with open(os.path.join(data_dir, "game.log"), "w") as log_file:
        game = launch(game_path, SEED, data_dir, log_file)
        bot = Autoplay(game, quiet=True)
        digest = BattleDigest()
        battle_wait = game.battle_wait

        def watched_wait(*args, **kwargs):
            state = battle_wait(*args, **kwargs)
            digest.add(state)
            return state

        game.battle_wait = watched_wait

        def after_battle(record):
            nonlocal digest
            lines.append(f"battle {record['n']} {record['kind']} stage {record['stage']} "
                         f"{'won' if record['won'] else 'lost'} {record['seconds']} s "
                         f"{record['touches']} touches, {digest.looks} looks "
                         f"{digest.hash.hexdigest()[:16]} hp {digest.last_hp}")
            digest = BattleDigest()

        bot.after_battle = after_battle
        try:
            game.clock(set=START_CLOCK)
            completed = bot.run(stop_stage=STAGES)
            final = bot.summary(0.0, completed)["final"]
        finally:
            game.close()
    lines.append(f"{'completed' if completed else 'not completed'}: " +
                 " ".join(f"{key} {final[key]}" for key in sorted(final)))
    return "\n".join(lines) + "\n"


def store_dump(path):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        rows = db.execute("SELECT key, typeof(value), value FROM settings ORDER BY key").fetchall()
    finally:
        db.close()
    return "".join(f"{key} {kind} {'' if value is None else repr(value) if kind == 'real' else value}\n"
                   for key, kind, value in rows)


def first_difference(golden, now):
    a, b = golden.splitlines(), now.splitlines()
    for line in range(max(len(a), len(b))):
        left = a[line] if line < len(a) else "(end)"
        right = b[line] if line < len(b) else "(end)"
        if left != right:
            return f"line {line + 1}\n  golden: {left}\n  now:    {right}"
    return ""


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", required=True, help="the game executable")
    parser.add_argument("--record", action="store_true", help="write the golden files instead of comparing")
    args = parser.parse_args(argv)

    data_dir = tempfile.mkdtemp(prefix="quillhaven-golden-chain-")
    try:
        files = {"autoplay_chain.trace": play(args.game, data_dir),
                 "autoplay_chain.save": store_dump(os.path.join(data_dir, "settings.db"))}
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)

    failed = False
    out_dir = os.environ.get("QH_GOLDEN_OUT") or os.path.join(tempfile.gettempdir(), "quillhaven-golden")
    for name, text in files.items():
        path = os.path.join(HERE, name)
        if args.record:
            with open(path, "w") as out:
                out.write(text)
            continue
        golden = open(path).read() if os.path.exists(path) else ""
        if golden == text:
            continue
        failed = True
        os.makedirs(out_dir, exist_ok=True)
        with open(os.path.join(out_dir, name), "w") as out:
            out.write(text)
        print(f"{name} differs from its golden copy at {first_difference(golden, text)}\n"
              f"now written to {os.path.join(out_dir, name)}", file=sys.stderr)
    if not failed:
        print("autoplay chain: " + ("recorded" if args.record else "identical to its golden copy"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
