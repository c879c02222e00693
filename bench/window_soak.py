#!/usr/bin/env python3
"""Window memory soak: the autoplay bot plays battles in the real window
(OpenGL ES through Mesa on a virtual display) and the game's resident memory
is read after every battle. Prints one line per battle, writes the curve as
CSV and, with python3-matplotlib, as a plot.

    tests/platform/xvfb_run.sh /usr/bin/python3 bench/window_soak.py --battles 100 \\
        [--game build/release/platform/quillhaven] [--plot docs/window_memory.png] [--csv out.csv]
    /usr/bin/python3 bench/window_soak.py --replot out.csv --plot docs/window_memory.png

Debian's python3 (/usr/bin/python3) has matplotlib (python3-matplotlib).

Passes (exit 0) when the peak over the whole run stays within 10 % of the
peak after the first 5 battles and at most --limit-mib (200) MiB.
"""

import argparse
import csv
import os
import shutil
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tools"))
from autoplay import START_CLOCK, Autoplay, Stuck, launch  # noqa: E402
from quill_client import AutomationError, Game  # noqa: E402


def memory_kb(pid):
    """(resident now, resident peak) of the process, in KiB."""
    now = peak = None
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    now = int(line.split()[1])
                elif line.startswith("VmHWM:"):
                    peak = int(line.split()[1])
    except OSError:
        pass
    return now, peak


def launch_window(game_path, seed, data_dir, log_file):
    """As autoplay.launch, in the window rather than headless."""
    env = dict(os.environ, QUILLHAVEN_DATA_DIR=data_dir, QUILLHAVEN_CLOCK=str(START_CLOCK),
               QUILLHAVEN_LANG="en")
    env.pop("QUILLHAVEN_GPS", None)
    return Game.launch([game_path, "--seed", str(seed)], env=env, stderr=log_file)


def plot(rows, path, limit_mib):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    battles = [r["battle"] for r in rows]
    fig, ax = plt.subplots(figsize=(8, 4.2), dpi=110)
    ax.plot(battles, [r["rss_kib"] / 1024 for r in rows], label="resident after the battle")
    ax.plot(battles, [r["peak_kib"] / 1024 for r in rows], label="peak so far")
    ax.axhline(limit_mib, color="grey", linestyle="--", linewidth=1, label=f"{limit_mib:g} MiB")
    ax.set_xlabel("battles played in the window")
    ax.set_ylabel("MiB")
    ax.set_ylim(bottom=0)
    ax.set_title("Quillhaven window memory over a soak")
    ax.grid(alpha=0.3)
    ax.legend(loc="lower right")
    fig.tight_layout()
    fig.savefig(path)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default="build/release/platform/quillhaven")
    parser.add_argument("--battles", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--limit-mib", type=float, default=200.0)
    parser.add_argument("--csv", help="write battle, resident and peak KiB here")
    parser.add_argument("--plot", help="draw the curve into this PNG (needs python3-matplotlib)")
    parser.add_argument("--log", help="keep the game's own output here")
    parser.add_argument("--replot", metavar="CSV", help="only draw --plot from the CSV of an earlier run")
    parser.add_argument("--headless", action="store_true", help="for comparison: the same run without the window")
    args = parser.parse_args(argv)
    if args.replot:
        with open(args.replot) as source:
            rows = [{k: int(v) for k, v in row.items()} for row in csv.DictReader(source)]
        plot(rows, args.plot or "window_memory.png", args.limit_mib)
        return 0
    if not args.headless and not os.environ.get("DISPLAY"):
        print("window_soak: no DISPLAY: run it under tests/platform/xvfb_run.sh", file=sys.stderr)
        return 2

    data_dir = tempfile.mkdtemp(prefix="quillhaven-window-soak-")
    rows = []
    started = time.monotonic()
    with open(args.log or os.path.join(data_dir, "game.log"), "w") as log_file:
        start = launch if args.headless else launch_window
        game = start(args.game, args.seed, data_dir, log_file)
        pid = game.process.pid
        rss, peak = memory_kb(pid)
        print(f"window_soak: at start {rss / 1024:.1f} MiB")
        bot = Autoplay(game, quiet=True)

        def after_battle(record):
            now, high = memory_kb(pid)
            rows.append({"battle": len(bot.battles), "rss_kib": now, "peak_kib": high})
            print(f"battle {len(bot.battles):4d}: resident {now / 1024:7.1f} MiB, peak {high / 1024:7.1f} MiB",
                  flush=True)

        bot.after_battle = after_battle
        stuck = None
        try:
            game.clock(set=START_CLOCK)
            # Past the main line the bot keeps playing side missions.
            bot.run(stop_stage=1000, max_battles=args.battles)
        except (Stuck, AutomationError) as error:
            stuck = error
        game.close()
    shutil.rmtree(data_dir, ignore_errors=True)
    if stuck is not None:
        print(f"window_soak: the bot got stuck after {len(bot.battles)} battles: {stuck}", file=sys.stderr)
    if not rows:
        return 1
    if args.csv:
        with open(args.csv, "w", newline="") as out:
            writer = csv.DictWriter(out, fieldnames=["battle", "rss_kib", "peak_kib"])
            writer.writeheader()
            writer.writerows(rows)
    if args.plot:
        try:
            plot(rows, args.plot, args.limit_mib)
        except ImportError:
            print("window_soak: no matplotlib in this python: no plot (Debian's /usr/bin/python3 has it, "
                  "or redraw with --replot from --csv)", file=sys.stderr)
    early = max(r["peak_kib"] for r in rows[:5])
    overall = max(r["peak_kib"] for r in rows)
    growth = overall / early - 1.0
    ok = stuck is None and growth <= 0.10 and overall / 1024 <= args.limit_mib
    print(f"window_soak: {len(rows)} battles in {time.monotonic() - started:.0f} s; peak after 5 battles "
          f"{early / 1024:.1f} MiB, overall {overall / 1024:.1f} MiB ({growth * 100:+.1f} %); "
          f"{'within' if ok else 'NOT within'} 10 % and {args.limit_mib:.0f} MiB")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
