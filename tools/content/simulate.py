#!/usr/bin/env python3
"""Rough balance check of the main-line stages (authoring aid only).

A simplified battle: gauges fill in real time, a hit pushes the target's
gauge back by the attacker's delay, a unit being attacked does not charge,
jump and missile attacks splash the neighbours. The player touches every
ready unit at once and lands a just attack (x2) with probability JUST; the
enemy waits a little after its gauge fills and loses time to fumbles.
Passives are ignored. Prints the player's win rate per stage for a team of
the evolution stages and levels a player is expected to have there.

Run: python3 tools/content/simulate.py

The reference is the real game: tools/autoplay_probe.py plays each stage
with the autoplay bot and the EXPECTED teams below, and prints this
simulator's win rate beside the game's. The two disagree: this model wins
nearly every stage at 98-100 %, the game does not (it ignores passives,
guards and the real targeting), so balance decisions are taken from the
probe and the autoplay report (docs/balance/README.md); this file stays as a
quick sketch and as the home of the EXPECTED table the probe uses.
"""

import os
import random
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stages  # noqa: E402
import units  # noqa: E402

RECORDS = dict(units.unit_records())
JUST = float(os.environ.get("SIM_JUST", "0.5"))
ENEMY_PACE = float(os.environ.get("SIM_ENEMY_PACE", "0.85"))
ACTION_TIME = {0: 1.2, 1: 0.8, 2: 1.5, 3: 1.0}


class Fighter:
    def __init__(self, kind, level, mine):
        r = RECORDS[kind]
        f = level * 0.05 + 1
        self.kind = kind
        self.hp = int(int(f * r["MaxHp"]))
        self.attack = int(f * r["DefaultAttack"])
        self.turn = r["MaxTurnTime"] * (1 - level * 0.001)
        self.delay = r["DefaultDelTurn"] * (level * 0.001 + 1)
        self.crit = int(r["Critical"] * (level * 0.02 + 1))
        self.type = r["AttackType"]
        self.mine = mine
        self.timer = 0.0
        self.busy = 0.0      # time left in an attack
        self.incoming = 0.0  # time left until an attack on it ends
        self.wait = 0.0

    def alive(self):
        return self.hp > 0


def strike(attacker, targets):
    for t in targets:
        dmg = int(random.uniform(0.8, 1.0) * attacker.attack)
        if attacker.crit >= random.randint(0, 100):
            dmg *= 2
        if attacker.mine and random.random() < JUST:
            dmg *= 2
        t.hp -= dmg
        t.timer = max(0.0, t.timer - attacker.delay)


def battle(my_team, enemy_team, dt=0.05, limit=300.0):
    time = 0.0
    while time < limit:
        mine = [u for u in my_team if u.alive()]
        theirs = [u for u in enemy_team if u.alive()]
        if not mine:
            return False
        if not theirs:
            return True
        for u in my_team + enemy_team:
            if not u.alive():
                continue
            if u.busy > 0:
                u.busy -= dt
                continue
            if u.incoming > 0:
                u.incoming -= dt
                continue
            if u.timer < u.turn:
                u.timer += dt * (1.0 if u.mine else ENEMY_PACE)  # enemy fumbles
                if u.timer >= u.turn and not u.mine:
                    u.wait = random.uniform(0.0, 1.5)
                continue
            if not u.mine and u.wait > 0:
                u.wait -= dt
                continue
            side = enemy_team if u.mine else my_team
            free = [t for t in side if t.alive() and t.busy <= 0 and t.incoming <= 0]
            if not free:
                continue
            target = random.choice(free)
            hit = [target]
            if u.type in (2, 3):
                i = side.index(target)
                for j in (i - 1, i + 1):
                    if 0 <= j < len(side) and side[j].alive():
                        hit.append(side[j])
            strike(u, hit)
            u.timer = 0.0
            u.busy = ACTION_TIME[u.type]
            target.incoming = ACTION_TIME[u.type] * 0.6
        time += dt
    return False


# Expected player team at each stage: (evolution stage of each unit, level).
EXPECTED = [
    ([2, 2, 2, 2], 29),   # loan team
    ([0], 0),             # the Emberpup alone
    ([0, 0, 0], 2),
    ([0, 0, 0, 0], 4),
    ([0, 0, 1, 1], 6),
    ([0, 1, 1, 1], 9),
    ([1, 1, 1, 1], 10),
    ([1, 1, 1, 1], 11),
    ([1, 1, 1, 1], 12),
    ([1, 1, 1, 2], 12),   # stage 9 opens with five monsters at Lv.13
    ([1, 1, 2, 2], 18),
    ([2, 2, 2, 2], 20),
    ([2, 2, 2, 2], 25),
    ([2, 2, 2, 2], 26),   # stage 13 opens with a monster at Lv.27
    ([2, 2, 2, 2], 28),
]


def main(rounds=300):
    random.seed(7)
    for number, (team_stages, level) in enumerate(EXPECTED):
        enemies = stages.STAGES[number][5]
        wins = 0
        for _ in range(rounds):
            if number == 0:
                my_team = [Fighter(k, 29, True) for k in stages.LOAN_KINDS[:4]]
            else:
                my_team = [Fighter(3 * random.randint(0, 32) + s, level, True) for s in team_stages]
            enemy_team = [Fighter(k, lv, False) for k, lv, _a, _b, _boss in enemies]
            wins += battle(my_team, enemy_team)
        print("stage %2d: team %s Lv.%-2d  win %3d%%" % (number, team_stages, level + 1, 100 * wins // rounds))


if __name__ == "__main__":
    main()
