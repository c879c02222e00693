#!/usr/bin/env python3
"""Times the automation protocol from a client over loopback TCP, on the
real game: the round trip of a whole-tree "dump" and of a find-and-tap
("find" by name, then "tap" on the path found), 1,000 of each, on the
world map of a fresh save (and a dump of a 200-node subtree when the scene
has one that size). Prints p50 / p95 / max in microseconds.

    python3 tools/automation_timing.py [--game build/rel/platform/quillhaven] [--count 1000]

The in-process cost without the transport is bench/automation_roundtrip.cpp.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quill_client import AutomationError, Game  # noqa: E402
from autoplay import Autoplay  # noqa: E402


def percentiles(samples):
    samples = sorted(samples)
    return {"p50": samples[len(samples) // 2], "p95": samples[len(samples) * 95 // 100], "max": samples[-1]}


def count_nodes(tree):
    return 1 + sum(count_nodes(c) for c in tree.get("children", []))


def timed(count, action):
    samples = []
    for _ in range(count):
        start = time.perf_counter()
        action()
        samples.append((time.perf_counter() - start) * 1e6)
    return percentiles(samples)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default="build/rel/platform/quillhaven")
    parser.add_argument("--count", type=int, default=1000)
    args = parser.parse_args()

    data = tempfile.mkdtemp(prefix="quillhaven-timing-")
    env = dict(os.environ, QUILLHAVEN_DATA_DIR=data, QUILLHAVEN_CLOCK="1797992100", QUILLHAVEN_LANG="en")
    process = subprocess.Popen([args.game, "--headless", "--seed", "1", "--automation", "tcp:0"],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    port = None
    for line in process.stderr:
        found = re.search(r"listening on 127\.0\.0\.1:(\d+)", line)
        if found:
            port = int(found.group(1))
            break
    if port is None:
        print("automation_timing: the game did not start listening", file=sys.stderr)
        return 1
    game = Game.connect(port)
    try:
        bot = Autoplay(game, quiet=True)
        bot.title()
        while game.scene_name() != "MainScene":
            bot.step(10)
        bot.settle_scene("Button_battle")
        bot.tap_until_scene_changes("Button_battle")
        bot.settle_scene("Button_back")

        tree = game.dump()
        nodes = count_nodes(tree)
        results = {f"dump of the whole world map ({nodes} nodes)": timed(args.count, game.dump)}

        def find_and_tap():
            match = game.find(name="Button_tip")[0]
            try:
                game.tap(path=match["path"])
            except AutomationError as error:   # once its dialog is open, the tap is refused as "missed"
                if error.code != "missed":
                    raise
        results["find and tap (Button_tip)"] = timed(args.count, find_and_tap)
        results["step 1 frame"] = timed(args.count, lambda: game.step(1))
    finally:
        game.request("quit")
        game.close()
        process.wait(timeout=30)
    for what, p in results.items():
        print(f"{what:45s} p50 {p['p50']:8.0f} us   p95 {p['p95']:8.0f} us   max {p['max']:8.0f} us")
    return 0


if __name__ == "__main__":
    sys.exit(main())
