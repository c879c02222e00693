#!/usr/bin/env python3
"""Difficulty probe of the main line with the real game: for each main-line
stage, a save is prepared with the team a player is expected to have there
(the evolution stages and level of tools/content/simulate.py's EXPECTED
table, families drawn per seed, no passives), the stage offered, and the
autoplay bot plays that stage's battle from the title through the story and
the briefing, as in a normal run. Several seeds per stage give the win rate
and the mean share of the team's HP left at the end: at a fixed policy and
team strength, the main line should get harder smoothly.

It prints the simulator's win rate beside the game's, so the two can be
compared (the game is the reference; the simulator is an authoring aid).

    python3 tools/autoplay_probe.py [--game build/rel/platform/quillhaven] [--seeds 8] [--json out.json]

The save is written through the protocol ("settings.set"; each write outside
a batch is committed at once), then the game is stopped without its own save
and started again on that folder, so the intro loads the prepared save.
"""

import argparse
import json
import os
import random
import shutil
import signal
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "content"))
sys.dont_write_bytecode = True
from autoplay import START_CLOCK, Autoplay, Stuck, launch  # noqa: E402
from quill_client import AutomationError  # noqa: E402
import simulate  # noqa: E402


def unit_record(index, kind, level):
    # id, kind, level, passive 1, passive 2, their levels, exp, tier, five rates
    return f"{index},{kind},{level},-1,-1,0,0,0,{kind % 3},1.000000,1.000000,1.000000,1.000000,1.000000"


def team_for(stage, seed):
    stages_of_team, level = simulate.EXPECTED[stage]
    rng = random.Random(1000 * stage + seed)
    return [(3 * rng.randint(0, 32) + s, level) for s in stages_of_team]


def prepare_save(game_path, data_dir, stage, team, log):
    game = launch(game_path, 1, data_dir, log)
    game.step(200)   # the intro has loaded (and written) the fresh save
    writes = [("nowstage", stage, "int"), ("mainmissiontype", 0, "int"), ("isready0", True, "bool"),
              ("isfirstready0", True, "bool"), ("unittotalnum", len(team), "int"),
              ("myunittotalindex", len(team), "int"), ("accountlevel", 9, "int"),
              ("usergold", 0, "int"), ("questTime", START_CLOCK + 10800.0, "double")]
    for i, (kind, level) in enumerate(team):
        writes.append((f"unittotalvalue{i}", unit_record(i, kind, level), "string"))
    for key, value, kind in writes:
        game.set_setting(key, value, kind)
    # stop without the game's own save on the way out
    game.process.send_signal(signal.SIGKILL)
    game.process.wait(timeout=30)


def play_stage(game_path, stage, seed, log):
    data_dir = tempfile.mkdtemp(prefix="quillhaven-probe-")
    try:
        team = team_for(stage, seed)
        prepare_save(game_path, data_dir, stage, team, log)
        game = launch(game_path, seed, data_dir, log)
        bot = Autoplay(game, quiet=True)
        bot.summon = lambda: None            # the probe's team is fixed: no town work
        bot.town_work_pending = lambda: False
        bot.evolve_and_upgrade = lambda: None
        bot.claim_quests = lambda: None
        try:
            game.clock(set=START_CLOCK)
            bot.run(stop_stage=stage + 1, max_battles=1)
        finally:
            game.close()
        battle = bot.battles[0] if bot.battles else None
        if battle is None or battle["mission"] != 0:
            raise Stuck(f"stage {stage}: the main battle was not the one played ({battle})")
        return battle
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)


def simulated(stage, seeds):
    random.seed(7 + stage)
    enemies = [simulate.Fighter(k, lv, False) for k, lv, _a, _b, _boss in simulate.stages.STAGES[stage][5]]
    wins = 0
    for seed in range(seeds):
        mine = [simulate.Fighter(k, lv, True) for k, lv in team_for(stage, seed)]
        fresh = [simulate.Fighter(e.kind, lv, False) for e, (_k, lv, *_rest) in
                 zip(enemies, simulate.stages.STAGES[stage][5])]
        wins += simulate.battle(mine, fresh)
    return wins / seeds


def main():
    parser = argparse.ArgumentParser(description="Main-line difficulty probe through the real game.")
    parser.add_argument("--game", default="build/rel/platform/quillhaven")
    parser.add_argument("--seeds", type=int, default=8)
    parser.add_argument("--first", type=int, default=2)   # stage 1 is the guided first summon
    parser.add_argument("--last", type=int, default=14)
    parser.add_argument("--json", help="write the figures here")
    args = parser.parse_args()

    rows = []
    with open(os.devnull, "w") as log:
        for stage in range(args.first, args.last + 1):
            battles = [play_stage(args.game, stage, seed, log) for seed in range(args.seeds)]
            wins = sum(b["won"] for b in battles)
            hp = sum(b["hpLeft"] for b in battles) / len(battles)
            length = sum(b["seconds"] for b in battles) / len(battles)
            stages_of_team, level = simulate.EXPECTED[stage]
            row = {"stage": stage, "team": stages_of_team, "level": level + 1, "winRate": wins / len(battles),
                   "hpLeft": round(hp, 3), "seconds": round(length, 1),
                   "simulatorWinRate": simulated(stage, 200)}
            rows.append(row)
            print(f"stage {stage:2d}: team {stages_of_team} Lv.{level + 1:<2d}  game win {100 * row['winRate']:3.0f} %"
                  f"  HP left {100 * hp:3.0f} %  {length:5.1f} s   simulator win {100 * row['simulatorWinRate']:3.0f} %",
                  flush=True)
    if args.json:
        with open(args.json, "w") as out:
            json.dump(rows, out, indent=1)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Stuck, AutomationError) as error:
        print(f"autoplay_probe: {error}", file=sys.stderr)
        sys.exit(1)
