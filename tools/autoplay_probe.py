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

    python3 tools/autoplay_probe.py [--game build/rel/platform/quillhaven] [--seeds 40]
                                    [--player instant|human|both] [--jobs 6] [--json out.json]
    python3 tools/autoplay_probe.py --check docs/balance/probe.json --stages 3,8 --seeds 3
    python3 tools/autoplay_probe.py --after-line 6

Both players: the instant bot touches each unit the moment it is ready, the
human player model (tools/autoplay.py, Hand) later by a drawn delay, with late
guards and fumbles; its draws are seeded per stage and seed, so a figure
repeats exactly. --check replays the stages given at the seeds given and
compares every battle with the committed figures (the CTest
"autoplay_probe_reproduces"). --after-line starts from a save whose main line
is complete and checks that the battles played on spend gold and cash on the
team (the CTest "autoplay_after_line_buys").

The save is written through the protocol ("settings.set"; each write outside
a batch is committed at once), then the game is stopped without its own save
and started again on that folder, so the intro loads the prepared save.
"""

import argparse
import json
import math
import multiprocessing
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
import units  # noqa: E402

# Stages whose battles measure the attack types (early, middle, late line).
TYPE_STAGES = (6, 10, 14)


def unit_record(index, kind, level):
    # id, kind, level, passive 1, passive 2, their levels, exp, tier, five rates
    return f"{index},{kind},{level},-1,-1,0,0,0,{kind % 3},1.000000,1.000000,1.000000,1.000000,1.000000"


def team_for(stage, seed, attack_type=None):
    """The expected team; with attack_type, four families of that type only."""
    stages_of_team, level = simulate.EXPECTED[stage]
    rng = random.Random(1000 * stage + seed)
    if attack_type is None:
        return [(3 * rng.randint(0, 32) + s, level) for s in stages_of_team]
    families = [f for f, row in enumerate(units.FAMILIES) if row[1] == attack_type]
    return [(3 * rng.choice(families) + s, level) for s in stages_of_team]


def prepare_save(game_path, data_dir, stage, team, log, extra=(), records=None):
    game = launch(game_path, 1, data_dir, log)
    game.step(200)   # the intro has loaded (and written) the fresh save
    writes = [("nowstage", stage, "int"), ("mainmissiontype", 0, "int"), ("isready0", True, "bool"),
              ("isfirstready0", True, "bool"), ("unittotalnum", len(team), "int"),
              ("myunittotalindex", len(team), "int"), ("accountlevel", 9, "int"),
              ("usergold", 0, "int"), ("questTime", START_CLOCK + 10800.0, "double")]
    writes += list(extra)
    for i, (kind, level) in enumerate(team):
        record = records[i] if records else unit_record(i, kind, level)
        writes.append((f"unittotalvalue{i}", record, "string"))
    for key, value, kind in writes:
        game.set_setting(key, value, kind)
    # stop without the game's own save on the way out
    game.process.send_signal(signal.SIGKILL)
    game.process.wait(timeout=30)


def play_stage(game_path, stage, seed, log, human=False, attack_type=None):
    data_dir = tempfile.mkdtemp(prefix="quillhaven-probe-")
    try:
        team = team_for(stage, seed, attack_type)
        prepare_save(game_path, data_dir, stage, team, log)
        game = launch(game_path, seed, data_dir, log)
        bot = Autoplay(game, quiet=True, human=human, seed=1000 * stage + seed)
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


def after_line_check(game_path, battles, log):
    """A save with the main line complete, a team of four final forms at
    Lv.27 with their passives at Lv.1, 40,000 gold and 30 cash: the bot plays
    `battles` battles on and must climb the tower and spend both monies on
    its team. Returns the bot's after-line summary."""
    data_dir = tempfile.mkdtemp(prefix="quillhaven-after-line-")
    try:
        kinds = (2, 41, 62, 89)
        records = [f"{i},{kind},26,{units.FAMILIES[kind // 3][8]},{units.FAMILIES[kind // 3][9]},0,0,0,2,"
                   "1.000000,1.000000,1.000000,1.000000,1.000000" for i, kind in enumerate(kinds)]
        extra = [("mainmissiontype", 4, "int"), ("isready0", False, "bool"), ("accountlevel", 26, "int"),
                 ("usergold", 40000, "int"), ("usercash", 30, "int"),
                 ("isready1", True, "bool"), ("isfirstready1", True, "bool")]
        prepare_save(game_path, data_dir, 15, [(k, 26) for k in kinds], log, extra=extra, records=records)
        game = launch(game_path, 1, data_dir, log)
        bot = Autoplay(game, quiet=True, human=True, seed=1)
        bot.after_line = battles
        try:
            game.clock(set=START_CLOCK)
            bot.run(max_battles=battles + 5)
            return bot.summary(0.0, True).get("afterLine")
        finally:
            game.close()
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


def one_battle(job):
    game_path, stage, seed, human, attack_type = (job + (None,))[:5]
    with open(os.devnull, "w") as log:
        battle = play_stage(game_path, stage, seed, log, human, attack_type)
    played = {"stage": stage, "seed": seed, "human": human, "won": bool(battle["won"]),
              "hpLeft": battle["hpLeft"], "seconds": battle["seconds"]}
    if attack_type is not None:
        played["attackType"] = attack_type
    return played


def run_jobs(jobs, workers):
    if workers <= 1:
        return [one_battle(job) for job in jobs]
    with multiprocessing.Pool(workers) as pool:
        return pool.map(one_battle, jobs, chunksize=1)


def stage_row(stage, battles):
    n = len(battles)
    hp = [b["hpLeft"] for b in battles]
    mean = sum(hp) / n
    spread = math.sqrt(sum((h - mean) ** 2 for h in hp) / (n - 1)) if n > 1 else 0.0
    wins = sum(b["won"] for b in battles)
    stages_of_team, level = simulate.EXPECTED[stage]
    return {"stage": stage, "team": stages_of_team, "level": level + 1, "seeds": n,
            "winRate": round(wins / n, 3), "hpLeft": round(mean, 3),
            # the noise of the two means: one standard error
            "hpLeftSE": round(spread / math.sqrt(n), 3),
            "winRateSE": round(math.sqrt(max(wins / n * (1 - wins / n), 1e-9) / n), 3),
            "seconds": round(sum(b["seconds"] for b in battles) / n, 1)}


def check(args, players):
    with open(args.check) as data:
        committed = json.load(data)
    stages = [int(s) for s in args.stages.split(",")]
    jobs = [(args.game, stage, seed, human) for stage in stages for seed in range(args.seeds)
            for human in players]
    played = run_jobs(jobs, args.jobs)
    recorded = {(b["stage"], b["seed"], b["human"]): b for b in committed["battles"]}
    wrong = 0
    for battle in played:
        key = (battle["stage"], battle["seed"], battle["human"])
        want = recorded.get(key)
        who = "human" if battle["human"] else "instant"
        if want is None:
            print(f"stage {key[0]} seed {key[1]} {who}: not in {args.check}")
            wrong += 1
        elif (want["won"], want["hpLeft"], want["seconds"]) != (battle["won"], battle["hpLeft"], battle["seconds"]):
            print(f"stage {key[0]} seed {key[1]} {who}: played won={battle['won']} HP left {battle['hpLeft']} "
                  f"in {battle['seconds']} s, committed won={want['won']} HP left {want['hpLeft']} "
                  f"in {want['seconds']} s")
            wrong += 1
    print(f"autoplay_probe: {len(played) - wrong} of {len(played)} battles as committed in {args.check}")
    return 0 if wrong == 0 else 1


def main():
    parser = argparse.ArgumentParser(description="Main-line difficulty probe through the real game.")
    parser.add_argument("--game", default="build/rel/platform/quillhaven")
    parser.add_argument("--seeds", type=int, default=40)
    parser.add_argument("--first", type=int, default=2)   # stage 1 is the guided first summon
    parser.add_argument("--last", type=int, default=14)
    parser.add_argument("--player", choices=("instant", "human", "both"), default="both")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1),
                        help="games played at once (the machine is shared: at most 6)")
    parser.add_argument("--json", help="write the figures (and every battle) here")
    parser.add_argument("--types", action="store_true",
                        help="also teams of four of one attack type at stages " +
                        ", ".join(map(str, TYPE_STAGES)))
    # Each attack type has only eight families, drawn per seed, and a family's
    # modifiers move its HP left by more than the types differ: at 40 seeds
    # one cell's standard error is 3-4 points, so four cells spread by about
    # 8 points by chance alone. Twice the seeds halve the variance.
    parser.add_argument("--type-seeds", type=int, default=80,
                        help="seeds per attack type and stage with --types")
    parser.add_argument("--check", help="compare with the battles in this JSON instead")
    parser.add_argument("--stages", default="3,8", help="with --check: the stages replayed")
    parser.add_argument("--after-line", type=int,
                        help="instead: play this many battles on from a completed main line and check "
                             "that gold and cash buy the team something")
    args = parser.parse_args()
    players = {"instant": [False], "human": [True], "both": [False, True]}[args.player]
    if args.check:
        return check(args, players)
    if args.after_line:
        with open(os.devnull, "w") as log:
            after = after_line_check(args.game, args.after_line, log)
        if not after:
            print("autoplay_probe: the main line was not complete in the prepared save")
            return 1
        gold, cash = (sum(after["spent"].get(m, {}).values()) for m in ("gold", "cash"))
        print(f"autoplay_probe: after the line, {after['battles']} battles: gold spent {gold}, cash spent {cash}, "
              f"tower floor {after['towerFloor'][0]} -> {after['towerFloor'][1]}, team passive levels "
              f"{after['teamPassiveLevels'][0]} -> {after['teamPassiveLevels'][1]}, final forms "
              f"{after['finalForms'][0]} -> {after['finalForms'][1]}")
        grew = after["towerFloor"][1] > after["towerFloor"][0] and \
            after["teamPassiveLevels"][1] > after["teamPassiveLevels"][0]
        return 0 if gold > 0 and cash > 0 and grew else 1

    stages = list(range(args.first, args.last + 1))
    jobs = [(args.game, stage, seed, human) for stage in stages for human in players
            for seed in range(args.seeds)]
    battles = run_jobs(jobs, args.jobs)
    report = {"seeds": args.seeds, "battles": battles}
    if args.types:
        type_jobs = [(args.game, stage, seed, human, t) for stage in TYPE_STAGES for human in players
                     for t in units.ATTACK_NAMES for seed in range(args.type_seeds)]
        typed = run_jobs(type_jobs, args.jobs)
        report["typeSeeds"] = args.type_seeds
        report["types"] = {}
        for human in players:
            who = "human" if human else "instant"
            table = report["types"][who] = {}
            for stage in TYPE_STAGES:
                for t, name in units.ATTACK_NAMES.items():
                    row = stage_row(stage, [b for b in typed if b["stage"] == stage and b["human"] == human
                                            and b["attackType"] == t])
                    table.setdefault(name, {})[str(stage)] = {"hpLeft": row["hpLeft"], "winRate": row["winRate"],
                                                              "hpLeftSE": row["hpLeftSE"]}
                line = "  ".join(f"{name} {100 * table[name][str(stage)]['hpLeft']:3.0f} %"
                                 for name in units.ATTACK_NAMES.values())
                print(f"{who:7s} stage {stage:2d}, four of one attack type, HP left: {line}", flush=True)
    for human in players:
        who = "human" if human else "instant"
        rows = []
        for stage in stages:
            row = stage_row(stage, [b for b in battles if b["stage"] == stage and b["human"] == human])
            row["simulatorWinRate"] = simulated(stage, 200)
            rows.append(row)
            print(f"{who:7s} stage {stage:2d}: team {row['team']} Lv.{row['level']:<2d}  "
                  f"game win {100 * row['winRate']:3.0f} %  HP left {100 * row['hpLeft']:3.0f} % "
                  f"(+-{100 * row['hpLeftSE']:.0f})  {row['seconds']:5.1f} s   "
                  f"simulator win {100 * row['simulatorWinRate']:3.0f} %", flush=True)
        report[who] = rows
    if args.json:
        with open(args.json, "w") as out:
            json.dump(report, out, indent=1)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Stuck, AutomationError) as error:
        print(f"autoplay_probe: {error}", file=sys.stderr)
        sys.exit(1)
