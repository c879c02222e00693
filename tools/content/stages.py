"""The fifteen main-line stages 0..14.

Each stage: battle map (1..5), its place on the world map (640 x 1136 design
surface), StageExp, StageCube (cash paid for the win) and up to four enemies
(kind, level, passive 1, passive 2, boss marker). Levels are 0-based like a
unit's `level`; enemies get passive levels level / 5 and level / 8.

Stage 0 is the scripted first battle, fought with the loan team (kinds 2, 11,
20, 29, 44 at level 29): three weak base forms, sturdy enough to outlast the
lesson the hand gives (a just attack, a guard and a fumble) even when the
player also touches every ready unit. Stage 1 follows at once, when
the player owns the Emberpup it was just given and perhaps one nest summon
(the starting 1,500 gold pays for one): a single base form, which the
Emberpup alone beats. From stage 1 on, the enemy
levels follow the account level a player reaches by meeting each stage's goal
(stage 5 needs account Lv.10, stage 9 five monsters at Lv.13, stage 13 one
monster at Lv.27), and the evolution mix follows what the goals ask the
player to own (first evolutions from stage 7, final forms from stage 11).

Passives decide which attack types a stage favours. A side-wide heal
(Healing Aura) undoes spread damage, so on a sturdy holder it leaves jump
and melee teams 15 points of HP behind focused range fire (stage 6 gives it
to its frailest first evolution); a Missile Shield on the finale cost range
and missile teams 10 points, so stage 14 has none.

Boss marker: 1 marks the stage's leader; -1 an ordinary enemy.

The levels were then tuned with tools/autoplay_probe.py (the real game,
played by the autoplay bot with the expected team of each stage) so that
the share of the team's HP left after the stage's battle falls smoothly
from stage 2 to stage 14; docs/balance/README.md has the figures.
"""

NONE = (-1, -1, -1, -1, -1)


def enemy(kind, level, skill1=-1, skill2=-1, boss=-1):
    return (kind, level, skill1, skill2, boss)


# (map, x, y, exp, cube, [enemies])
STAGES = [
    # 0 town gate: the scripted first battle; three base forms that last through its lesson
    (1, 320, 300, 20, 3, [enemy(27, 2), enemy(36, 2), enemy(9, 2)]),
    # 1 the old well: one enemy, since the player may own only the Emberpup
    (1, 200, 390, 30, 3, [enemy(39, 0)]),
    # 2 Saltspray Coast
    (2, 420, 450, 40, 3, [enemy(12, 0), enemy(15, 0), enemy(27, 0)]),
    # 3 Saltspray Coast: the otter's pack
    (2, 530, 560, 50, 5, [enemy(9, 2), enemy(15, 2), enemy(12, 2), enemy(9, 6, -1, -1, 1)]),
    # 4 Stone Hills
    (3, 380, 640, 60, 5, [enemy(18, 6), enemy(24, 6), enemy(22, 6, 12), enemy(19, 6, 2, -1, 1)]),
    # 5 Skyward Cliffs
    (3, 190, 700, 70, 8, [enemy(28, 5, 0), enemy(30, 5), enemy(31, 5, 0), enemy(34, 6, 9, -1, 1)]),
    # 6 Mossgrove: the Needlequill's Healing Aura mends the whole side
    (4, 250, 820, 80, 8, [enemy(37, 6, 8), enemy(40, 6, 7), enemy(42, 8), enemy(43, 8, 2, -1, 1)]),
    # 7 Frozen Fen (Vesper)
    (4, 440, 880, 90, 10, [enemy(46, 8, 5), enemy(49, 8, 11), enemy(52, 7, 28), enemy(47, 7, 5, 14, 1)]),
    # 8 Clockwork Ruins
    (5, 560, 970, 100, 10, [enemy(55, 2, 21), enemy(58, 2, 21), enemy(61, 2, 31), enemy(58, 4, 27, -1, 1)]),
    # 9 Dune Sea
    (5, 400, 1030, 110, 12, [enemy(64, 7, 19), enemy(67, 7, 8), enemy(68, 7, 8, 9), enemy(71, 7, 18, 12, 1)]),
    # 10 Shadow Vale (Vesper)
    (1, 220, 980, 120, 14, [enemy(73, 19, 16), enemy(76, 19, 12), enemy(77, 18, 12, 3), enemy(80, 19, 8, 32, 1)]),
    # 11 Sunspire
    (2, 110, 870, 130, 12, [enemy(82, 19, 7), enemy(83, 19, 7, 6), enemy(86, 18, 22, 15), enemy(89, 18, 3, 33, 1)]),
    # 12 Hollow Gate (Vesper's reborn guard)
    (3, 130, 560, 140, 15, [enemy(2, 17, 10, 1), enemy(14, 17, 11, 30), enemy(35, 18, 9, 25), enemy(62, 18, 31, 29, 1)]),
    # 13 Dragon Peak
    (4, 300, 460, 150, 15, [enemy(92, 18, 23, 1, 1), enemy(95, 17, 25, 9), enemy(98, 17, 2, 19), enemy(74, 17, 16, 27)]),
    # 14 Hollow Throne: the Hollow King fights through his own shades, the Nightcrawler his hand
    (5, 320, 568, 200, 30, [enemy(77, 27, 2, 17), enemy(74, 28, 25, 11), enemy(79, 29, 8), enemy(80, 29, 23, 6, 1)]),
]

# Kinds lent for the scripted first battle (fixed by the game).
LOAN_KINDS = (2, 11, 20, 29, 44)
LOAN_LEVEL = 29
