#!/usr/bin/env python3
"""Soak test: the autoplay bot plays many battles from a fresh save (the main
line, then side missions for as long as asked) and checks after every battle:
- gold and cash are not negative;
- the roster holds at most its limit and every unit id once;
- the save holds what the game shows: gold, cash, account level, main-line
  stage, the unit count and every unit's record, read back from the
  settings store;
and every --reload-every battles it quits the game and starts it again on
the same save folder, and the profile and roster must come back the same.

    python3 tools/autoplay_soak.py --battles 10000 [--game build/rel/platform/quillhaven]
    python3 tools/autoplay_soak.py --battles 200 --game build/asan/platform/quillhaven   # under LeakSanitizer

Exit code 0 when every check held; the first broken invariant stops the run.
"""

import argparse
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from autoplay import START_CLOCK, Autoplay, Stuck, launch  # noqa: E402
from quill_client import AutomationError  # noqa: E402


class Broken(Exception):
    pass


# Profile fields that describe the saved state (the rest is per session).
SAVED_PROFILE = ("name", "accountLevel", "accountExp", "gold", "cash", "portrait", "nowStage",
                 "mainMissionType", "towerStage", "towerMaxStage", "totalWarStage", "continueWin",
                 "unitSellCount", "unitSummonCount", "kindsOwned", "quests")


def check_invariants(game, record):
    profile = game.profile()
    roster = game.roster()
    units = roster["units"]
    where = f"after battle {record['n']}"
    if profile["gold"] < 0 or profile["cash"] < 0:
        raise Broken(f"{where}: gold {profile['gold']}, cash {profile['cash']}")
    if len(units) > roster["limit"]:
        raise Broken(f"{where}: {len(units)} units, the limit is {roster['limit']}")
    ids = [u["id"] for u in units]
    if len(set(ids)) != len(ids):
        raise Broken(f"{where}: unit ids repeat: {sorted(ids)}")
    saved = {
        "gold": game.get_setting("usergold", "int"),
        "cash": game.get_setting("usercash", "int"),
        "accountLevel": game.get_setting("accountlevel", "int"),
        "nowStage": game.get_setting("nowstage", "int"),
    }
    for key, value in saved.items():
        if profile[key] != value:
            raise Broken(f"{where}: {key} is {profile[key]} in the game but {value} in the save")
    count = game.get_setting("unittotalnum", "int")
    if count != len(units):
        raise Broken(f"{where}: {len(units)} units in the game, {count} in the save")
    records = sorted(game.get_setting(f"unittotalvalue{i}") for i in range(count))
    if records != sorted(u["record"] for u in units):
        raise Broken(f"{where}: the saved unit records differ from the roster")


def snapshot(game):
    profile = game.profile()
    return ({k: profile[k] for k in SAVED_PROFILE},
            sorted(u["record"] for u in game.roster()["units"]))


def main():
    parser = argparse.ArgumentParser(description="Autoplay soak test with invariants after every battle.")
    parser.add_argument("--game", default="build/rel/platform/quillhaven")
    parser.add_argument("--battles", type=int, default=10000)
    parser.add_argument("--seed", type=int, default=3)
    parser.add_argument("--reload-every", type=int, default=500)
    parser.add_argument("--player", choices=("instant", "human"), default="instant",
                        help="the instant bot or the human player model (tools/autoplay.py)")
    args = parser.parse_args()

    data_dir = tempfile.mkdtemp(prefix="quillhaven-soak-")
    log = open(os.path.join(data_dir, "game.log"), "w")
    started = time.monotonic()
    game = launch(args.game, args.seed, data_dir, log)
    bot = Autoplay(game, quiet=True, human=args.player == "human", seed=args.seed)
    bot.after_battle = lambda record: check_invariants(game, record)
    reloads = 0
    status = 0
    try:
        game.clock(set=START_CLOCK)
        while len(bot.battles) < args.battles:
            target = min(args.battles, len(bot.battles) + args.reload_every)
            bot.run(stop_stage=99, max_battles=target)
            if len(bot.battles) >= args.battles:
                break
            # quit on the world map, start again on the same folder: the same state
            before = snapshot(game)
            game.close()
            game = launch(args.game, args.seed + reloads + 1, data_dir, log)
            bot.game = game
            bot.after_battle = lambda record, g=game: check_invariants(g, record)
            game.clock(set=bot.clock)
            after = snapshot(game)
            if after != before:
                raise Broken(f"after battle {len(bot.battles)}: the reloaded save differs: "
                             f"{before[0]} / {after[0]}")
            reloads += 1
    except (Broken, Stuck, AutomationError, ConnectionError) as error:
        print(f"autoplay_soak: FAILED: {error}", file=sys.stderr)
        status = 1
    wins = sum(b["won"] for b in bot.battles)
    try:
        game.close()
    except (OSError, ConnectionError):
        pass
    exit_code = game.process.wait(timeout=60) if game.process else None
    profile_line = ""
    if bot.timeline:
        last = bot.timeline[-1]
        profile_line = (f"; at the end: stage {last['stage']}, Lv.{last['level']}, gold {last['gold']}, "
                        f"cash {last['cash']}, {last['units']} units")
    print(f"autoplay_soak: {len(bot.battles)} battles ({wins} won), {reloads} reloads, "
          f"{bot.game_seconds / 3600:.1f} h played, {time.monotonic() - started:.0f} s wall, "
          f"game exit code {exit_code}{profile_line}")
    if exit_code not in (0, None):
        status = 1
    shutil.rmtree(data_dir, ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
