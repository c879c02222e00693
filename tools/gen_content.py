#!/usr/bin/env python3
"""Writes Quillhaven's authored content from the tables in tools/content/:

  res/GameRes/xml/Units.xml, Passive.xml, Stage.xml, Event.xml
  res/GameRes/txt/<table>_<ko|jp|en>.txt for the ten text tables
  docs/content.md (families, passive values, stage chain, story cast)

Run from anywhere: python3 tools/gen_content.py. The outputs are committed;
the game build does not run this script. It checks the rules the game relies
on (counts, passive slots by evolution stage, line counts, placeholders)
before it writes anything, and stops with a message naming the fault.
"""

import os
import re
import sys
from xml.sax.saxutils import escape

sys.dont_write_bytecode = True   # keep tools/content free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "content"))

import passives as passive_data  # noqa: E402
import stages as stage_data  # noqa: E402
import story as story_data  # noqa: E402
import tables as table_data  # noqa: E402
import units as unit_data  # noqa: E402

ROOT = os.path.dirname(HERE)
XML_DIR = os.path.join(ROOT, "res", "GameRes", "xml")
TXT_DIR = os.path.join(ROOT, "res", "GameRes", "txt")

LANGS = ("en", "ko", "jp")           # column order in the data tables
FILE_SUFFIX = {"en": "_en", "ko": "_ko", "jp": "_jp"}
XML_TAG = {"en": "En", "ko": "Kr", "jp": "Jp"}

# Lowest line count each table must reach (the highest line the game reads + 1).
MIN_LINES = {
    "unit": 99, "passivename": 34, "passivecontent": 34, "missionname": 12,
    "missioncontent": 12, "maintip": 16, "d_quest": 9, "message": 22,
    "ui": 45, "uitip": 33,
}

PAGE_SLOTS = 30


def fail(message):
    sys.exit("gen_content: " + message)


def number(value):
    """Element text for a value: ints plain, floats without float noise."""
    if isinstance(value, float):
        text = ("%.4f" % value).rstrip("0")
        return text + "0" if text.endswith(".") else text
    return str(value)


# ------------------------------------------------------------------ checks

def check_units():
    families = unit_data.FAMILIES
    if len(families) != 33:
        fail("need 33 unit families, have %d" % len(families))
    seen_attack = set()
    seen_bullet = set()
    for family, row in enumerate(families):
        attack, bullet, passive1, passive2 = row[1], row[2], row[8], row[9]
        seen_attack.add(attack)
        if attack in (unit_data.RANGE, unit_data.MISSILE):
            seen_bullet.add(bullet)
        if not (0 <= passive1 <= 33 and 0 <= passive2 <= 33) or passive1 == passive2:
            fail("family %d needs two different passives in 0..33" % family)
        for lang_column in (10, 11, 12):
            if len(row[lang_column]) != 3:
                fail("family %d needs three names per language" % family)
    if seen_attack != {0, 1, 2, 3}:
        fail("every attack type must be used")
    if seen_bullet != {0, 1, 2, 3, 4, 5}:
        fail("every bullet type must be fired by some range or missile family")
    records = list(unit_data.unit_records())
    for kind, record in records:
        stage = kind % 3
        if stage == 0 and (record["Passive1"], record["Passive2"]) != (-1, -1):
            fail("base form %d must have no passives" % kind)
        if stage == 1 and (record["Passive1"] < 0 or record["Passive2"] != -1):
            fail("first evolution %d must have slot 1 only" % kind)
        if stage == 2 and (record["Passive1"] < 0 or record["Passive2"] < 0):
            fail("final form %d must have both slots" % kind)
        if stage > 0:
            previous = records[kind - 1][1]
            for field in ("MaxHp", "DefaultAttack"):
                if record[field] <= previous[field]:
                    fail("kind %d: %s must grow with the stage" % (kind, field))
            # An evolution is faster: a family held at the turn-time floor
            # would gain no speed from evolving.
            if record["MaxTurnTime"] >= previous["MaxTurnTime"]:
                fail("kind %d: MaxTurnTime %.1f must be below its previous stage's %.1f (the floor is %.1f)"
                     % (kind, record["MaxTurnTime"], previous["MaxTurnTime"], unit_data.MIN_TURN))
    return records


def check_passives():
    if len(passive_data.PASSIVES) != 34:
        fail("need 34 passives, have %d" % len(passive_data.PASSIVES))
    for number_, row in enumerate(passive_data.PASSIVES):
        first, step = row[0], row[1]
        if number_ in passive_data.CHANCE_PASSIVES:
            if not (1.0 <= first <= 100.0 and first + 9 * step <= 100.0):
                fail("passive %d rolls a percent: values must lie in 1..100" % number_)
        elif abs(first) > 2.0 or abs(first + 9 * step) > 2.0:
            fail("passive %d scales: its value must be a fraction" % number_)
    # Swiftness and Tailwind change the turn time by whole seconds only
    # (int(turnTime x v)); turnTime shrinks by 0.1 % per level, down to Lv.99
    # (level 98) of a final form. Even there the first level must take a
    # second off.
    records = [record for _, record in unit_data.unit_records()]
    fastest = min(record["MaxTurnTime"] for record in records) * (1 - 98 * 0.001)
    for number_ in (0, 25):
        first = passive_data.PASSIVES[number_][0]
        if int(fastest * first) == 0:
            fail("passive %d changes nothing on the turn time %.3f of the fastest monster at Lv.99"
                 % (number_, fastest))
    # Keen Eye (3) multiplies the critical chance; at its last level on a
    # final form at Lv.99 (chance x 2.96) it must leave room below 100 %.
    first, step = passive_data.PASSIVES[3][0], passive_data.PASSIVES[3][1]
    for kind, record in unit_data.unit_records():
        if kind % 3 != 2:
            continue
        chance = int(record["Critical"] * (98 * 0.02 + 1))
        if chance + int(chance * (first + 9 * step)) >= 100:
            fail("passive 3 at Lv.10 gives kind %d a certain critical hit" % kind)
    # Steady (28) lowers the gauge a hit takes (attacker's delTurn + own
    # delTurn x v); at its last level it must not turn a hit into a gain.
    first, step = passive_data.PASSIVES[28][0], passive_data.PASSIVES[28][1]
    largest_own = max(record["DefaultDelTurn"] for record in records) * (1 + 98 * 0.001)
    smallest_push = min(record["DefaultDelTurn"] for record in records)
    if smallest_push + largest_own * (first + 9 * step) < 0:
        fail("passive 28 at Lv.10 makes a hit refill the gauge")


def check_stages():
    if len(stage_data.STAGES) != 15:
        fail("need 15 stages")
    for number_, (map_number, x, y, _exp, _cube, enemies) in enumerate(stage_data.STAGES):
        if not 1 <= map_number <= 5:
            fail("stage %d: map must be 1..5" % number_)
        if not (0 <= x <= 640 and 0 <= y <= 1136):
            fail("stage %d: portal outside the 640 x 1136 map" % number_)
        if not 1 <= len(enemies) <= 4:
            fail("stage %d: 1 to 4 enemies" % number_)
        for kind, level, skill1, skill2, _boss in enemies:
            stage = kind % 3
            if not 0 <= kind <= 98:
                fail("stage %d: enemy kind %d outside 0..98" % (number_, kind))
            ok = ((stage == 0 and skill1 == -1 and skill2 == -1)
                  or (stage == 1 and 0 <= skill1 <= 33 and skill2 == -1)
                  or (stage == 2 and 0 <= skill1 <= 33 and 0 <= skill2 <= 33 and skill1 != skill2))
            if not ok:
                fail("stage %d: enemy kind %d has passives unfit for its stage" % (number_, kind))
            if not 0 <= level <= 98:
                fail("stage %d: level %d" % (number_, level))


def check_events():
    seen = set()
    for stage, phase, unit1, unit2, pages in story_data.EVENTS:
        key = (stage, phase)
        if key in seen:
            fail("two events for stage %d phase %d" % key)
        seen.add(key)
        speakers = 3 if unit2 is not None else 2
        if not 1 <= len(pages) <= PAGE_SLOTS:
            fail("event %s: 1..30 pages" % (key,))
        for index, (speaker, *texts) in enumerate(pages):
            if not 0 <= speaker < speakers:
                fail("event %s page %d: speaker %d without a portrait" % (key, index, speaker))
            counts = {text.count("%s") for text in texts}
            if len(counts) != 1:
                fail("event %s page %d: the languages disagree on %%s" % (key, index))
            if "%" in "".join(texts).replace("%s", ""):
                fail("event %s page %d: stray %%" % (key, index))
            unnamed = stage == 0 or (stage == 1 and phase == 0 and index <= 5)
            if unnamed and counts != {0}:
                fail("event %s page %d: the player has no name yet" % (key, index))
    for stage in range(15):
        for phase in range(4):
            if (stage, phase) not in seen:
                fail("no event for stage %d phase %d" % (stage, phase))
    opening = [e for e in story_data.EVENTS if e[0] == 1 and e[1] == 0][0]
    if len(opening[4]) < 7:
        fail("stage 1's opening story needs pages around the naming step (page 5)")


def check_lines(name, lines):
    for index, line in enumerate(lines):
        if "\n" in line or "\r" in line:
            fail("%s line %d holds a raw line break" % (name, index))
    if len(lines) < MIN_LINES[name]:
        fail("%s has %d lines, needs %d" % (name, len(lines), MIN_LINES[name]))


# ----------------------------------------------------------------- writing

def write_file(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as handle:
        handle.write(text)


def element(name, value, indent="      "):
    return "%s<%s>%s</%s>\n" % (indent, name, escape(number(value)) if not isinstance(value, str) else escape(value), name)


def write_units(records):
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n', "<Root>\n", "  <Units>\n"]
    fields = ["DefaultUnitNumber", "MaxTurnTime", "Passive1", "Passive2", "AttackType", "MaxHp",
              "DefaultAttack", "DefaultDelTurn", "Rare", "BulletType", "Critical"]
    for kind, record in records:
        family = kind // 3
        out.append("    <!-- kind %d: %s, family %d (%s), stage %d -->\n"
                   % (kind, unit_data.unit_names("en")[kind], family,
                      unit_data.FAMILIES[family][0], kind % 3))
        out.append("    <UnitData>\n")
        for field in fields:
            out.append(element(field, record[field]))
        out.append("    </UnitData>\n")
    out.append("  </Units>\n</Root>\n")
    write_file(os.path.join(XML_DIR, "Units.xml"), "".join(out))


def write_passives():
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n', "<Root>\n", "  <Passives>\n"]
    for index, row in enumerate(passive_data.PASSIVES):
        out.append("    <!-- passive %d: %s -->\n" % (index, row[2]))
        out.append("    <PassiveData>\n")
        out.append(element("DefaultPassiveNumber", index))
        out.append(element("FirstValue", float(row[0])))
        out.append(element("LevelUpAddValue", float(row[1])))
        out.append(element("FirstCost", passive_data.FIRST_COST))
        out.append(element("LevelUpAddCost", passive_data.LEVEL_UP_ADD_COST))
        out.append("    </PassiveData>\n")
    out.append("  </Passives>\n</Root>\n")
    write_file(os.path.join(XML_DIR, "Passive.xml"), "".join(out))


def write_stages():
    names = unit_data.unit_names("en")
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n', "<Root>\n", "  <Stages>\n"]
    for number_, (map_number, x, y, exp, cube, enemies) in enumerate(stage_data.STAGES):
        slots = list(enemies) + [stage_data.NONE] * (4 - len(enemies))
        summary = ", ".join("%s Lv.%d%s" % (names[k], lv + 1, " (boss)" if boss == 1 else "")
                            for k, lv, _a, _b, boss in enemies)
        out.append("    <!-- stage %d: %s -->\n" % (number_, summary))
        out.append("    <StageData>\n")
        for name, value in (("StageNumber", number_), ("MapNumber", map_number),
                            ("MissionXpos", float(x)), ("MissionYpos", float(y)),
                            ("StageExp", exp), ("StageCube", cube)):
            out.append(element(name, value))
        for slot, (kind, level, skill1, skill2, boss) in enumerate(slots, start=1):
            out.append(element("Mon%d" % slot, kind))
            out.append(element("MonLevel%d" % slot, level if kind != -1 else 0))
            out.append(element("MonSkill%d_1" % slot, skill1))
            out.append(element("MonSkill%d_2" % slot, skill2))
            out.append(element("MonBosstype%d" % slot, boss))
        out.append("    </StageData>\n")
    out.append("  </Stages>\n</Root>\n")
    write_file(os.path.join(XML_DIR, "Stage.xml"), "".join(out))


def write_events():
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n', "<Root>\n", "  <Events>\n"]
    phase_names = {0: "before the battle", 1: "won", 2: "lost", 3: "before a retry"}
    for stage, phase, unit1, unit2, pages in story_data.EVENTS:
        speakers = 3 if unit2 is not None else 2
        out.append("    <!-- stage %d, %s -->\n" % (stage, phase_names[phase]))
        out.append("    <EventData>\n")
        out.append(element("Stage", stage))
        out.append(element("EventType", phase))
        out.append(element("UnitNum", speakers))
        out.append(element("Unit1Number", unit1))
        out.append(element("Unit2Number", unit2 if unit2 is not None else 0))
        out.append(element("PageCount", len(pages)))
        for slot in range(PAGE_SLOTS):
            speaker = pages[slot][0] if slot < len(pages) else 0
            out.append(element("PageUnitNumber_%d" % (slot + 1), speaker))
        for lang_index, lang in enumerate(LANGS):
            tag = XML_TAG[lang]
            out.append(element("Unit1Name_%s" % tag, story_data.CAST[unit1][lang_index]))
            out.append(element("Unit2Name_%s" % tag,
                               story_data.CAST[unit2][lang_index] if unit2 is not None else ""))
            for slot in range(PAGE_SLOTS):
                text = pages[slot][1 + lang_index] if slot < len(pages) else ""
                out.append(element("Content_%s_%d" % (tag, slot + 1), text))
        out.append("    </EventData>\n")
    out.append("  </Events>\n</Root>\n")
    write_file(os.path.join(XML_DIR, "Event.xml"), "".join(out))


GOALS_HEADER = os.path.join(ROOT, "Classes", "progress", "MainMissionGoals.h")


def main_goals():
    """(goal, shownLevel) per stage, parsed from the game's goal table."""
    try:
        with open(GOALS_HEADER, encoding="utf-8") as handle:
            text = handle.read()
    except OSError as error:
        fail("cannot read the main-mission goals: %s" % error)
    begin, end = text.find("// goal-table-begin"), text.find("// goal-table-end")
    if begin < 0 or end < begin:
        fail("%s: goal-table markers missing" % GOALS_HEADER)
    rows = re.findall(r"\{\s*(\d+)\s*,\s*MainGoalKind::\w+\s*,\s*(\d+)\s*\}", text[begin:end])
    if len(rows) < len(table_data.MAIN_TIP) - 1:
        fail("%s: %d goal rows, the goal texts need %d" % (GOALS_HEADER, len(rows), len(table_data.MAIN_TIP) - 1))
    return [(int(goal), int(level)) for goal, level in rows]


def main_tips():
    """MAIN_TIP with each stage's goal numbers filled in."""
    goals = main_goals()
    rows = []
    for stage, row in enumerate(table_data.MAIN_TIP):
        goal, level = goals[stage] if stage < len(goals) else (1, 0)
        rows.append(tuple(text.format(goal=goal, level=level) for text in row))
    return rows


def text_tables():
    """Table name -> {lang: [lines]}."""
    result = {}
    result["unit"] = {lang: unit_data.unit_names(lang) for lang in LANGS}
    result["passivename"] = {lang: [row[2 + i] for row in passive_data.PASSIVES]
                             for i, lang in enumerate(LANGS)}
    result["passivecontent"] = {lang: [row[5 + i] for row in passive_data.PASSIVES]
                                for i, lang in enumerate(LANGS)}
    for name, rows in (("missionname", table_data.MISSION_NAME),
                       ("missioncontent", table_data.MISSION_CONTENT),
                       ("maintip", main_tips()),
                       ("d_quest", table_data.DAILY_QUEST),
                       ("message", table_data.MESSAGE),
                       ("ui", table_data.UI),
                       ("uitip", table_data.UI_TIP)):
        result[name] = {lang: [row[i] for row in rows] for i, lang in enumerate(LANGS)}
    return result


def write_tables(tables):
    for name, by_lang in tables.items():
        for lang, lines in by_lang.items():
            check_lines(name, lines)
            if name == "unit" and any("\\n" in line for line in lines):
                fail("unit names are shown on one line")
            # Lines are filled into formats by the code, never used as one.
            if any("%s" in line or "%d" in line for line in lines):
                fail("%s_%s: a line holds a format placeholder" % (name, lang))
            # Named slots ("{floor}") are filled by the code; every language has the same ones.
            for index, line in enumerate(lines):
                slots = sorted(re.findall(r"\{[a-z]+\}", line))
                other = sorted(re.findall(r"\{[a-z]+\}", by_lang[next(iter(by_lang))][index]))
                if slots != other:
                    fail("%s_%s line %d: slots %s differ from the other languages' %s" % (name, lang, index, slots, other))
            path = os.path.join(TXT_DIR, name + FILE_SUFFIX[lang] + ".txt")
            write_file(path, "\n".join(lines) + "\n")


DOC_HEAD = """# Content: units, passives, stages and story

All of it is written by `tools/gen_content.py` from the tables in
`tools/content/` (units.py, passives.py, stages.py, story.py, tables.py); this
page too. To change content, edit those tables and run

    python3 tools/gen_content.py

from anywhere (Python 3, standard library only). The script checks the rules
the game relies on before writing (99 kinds, passive slots by evolution
stage, every stage/phase story, line counts, no `%s`/`%d` in text tables,
no name used before the naming page) and stops naming the fault. Commit its
outputs: `res/GameRes/xml/*.xml`, `res/GameRes/txt/*.txt` and this file. The
build never runs it. Then run the checker: `qh_content_check res/GameRes`.

`python3 tools/content/simulate.py` is a rough battle model (no passives) that
prints the win rate of an expected team for each main stage;
`SIM_JUST=0 SIM_ENEMY_PACE=1.0` models a player who never lands a just attack.

## Unit families

kind = 3 x family + stage; stage 0 base form (cap Lv.30), 1 first evolution
(Lv.60), 2 final form (Lv.99). Three families share one element group and
its sound set (the game picks sounds by kind / 9). Stats grow with the stage:
HP x1.7 / x2.7, attack x1.65 / x2.6, turn time x0.95 / x0.9 (never below
3.4 s), gauge push x1.15 / x1.3, critical +3 / +6. `Passive1`/`Passive2` in
Units.xml are the family's signature passives (none for base forms, slot 1
from the first evolution, both at the final form); owned units draw their
passives at random, enemies of the main line get theirs from Stage.xml.
`Rare` is 1, 2, 3 by stage (+1 for the dragon families) and
`DefaultUnitNumber` is kind + 1; the game rules read neither.

| family | kinds | group | theme | attack | bullet | passive 1 | passive 2 | names (base / 1st / final) |
|---|---|---|---|---|---|---|---|---|
"""

DOC_PASSIVES = """
## Passive values

v = FirstValue + level x LevelUpAddValue, levels 0..9 (shown Lv.1..10).
Chance passives hold percentages (v > random 0..100); the rest hold
fractions. Swiftness (0) and Tailwind (25) are negative: they take
int(turnTime x v) whole seconds off the turn time, so -0.34 takes a second
off even a 3.4 s monster at Lv.99 (turn time 3.07 s). When a Tailwind
holder falls, allies get int(shortened time x v) back, which is nothing for
allies already below 2.95 s. Iron Will (17), Missile Shield (19) and Steady
(28) are negative because they lower damage or gauge loss; Steady stops at
-0.285 so that a hit never refills the gauge.

| no. | name | Lv.1 | Lv.10 | kind of value |
|---|---|---|---|---|
"""

DOC_STAGES = """
## Main line

Enemy levels are shown 1-based (Lv. = level + 1). Stage 0 is fought with the
loan team (kinds 2, 11, 20, 29, 44 at Lv.30) and is a walk-over. From stage 1
on, enemy levels track the account level the stage's goal demands (Lv.10 for
stage 5, five monsters at Lv.15 for stage 9, one at Lv.35 for stage 13) and
the enemy evolution mix follows what the goals make the player own. Bosses
carry MonBosstype 1, the others -1. StageCube is the cash paid for the win.

| stage | map | goal that opens it | enemies | cash |
|---|---|---|---|---|
"""

DOC_STORY = """
## Story

60 events: every stage 0..14 in every phase (0 before the battle, 1 won,
2 lost, 3 before a retry). Speakers are story portraits
"res/GameRes/en/1event/char%d.png": 1 Elder Maren (nest keeper), 2 Pip (nest
spirit), 3 Rook (rival summoner), 4 Vesper (the Hollow King's servant),
5 the Hollow King, 6 Professor Quill. Page speaker 0 is the player's
portrait. The player is named on page 5 (sixth page) of stage 1's opening;
"%s" (the name) appears only after it. Each won story hints at the goal
that opens the next stage.

## Text tables

`res/GameRes/txt/<table>_<ko|jp|en>.txt`, UTF-8, LF, no BOM, one entry per
line; a backslash followed by n is a line break (unit names have none).
tools/content/tables.py notes above each group of rows which screen reads
it (for example ui 0..5 town buttons, message 0..3 confirmations that the
code prefixes with a number, message 16..20 battle tips, maintip 0..14 the
goal texts shown as "%s [ %d/%d ]"). No line holds a placeholder: the code
fills the lines into its own formats. Passive descriptions put details after
a "*": the briefing's skill tip shows only the part before it.
"""


def write_docs(records):
    names = {lang: unit_data.unit_names(lang) for lang in LANGS}
    passive_names = [row[2] for row in passive_data.PASSIVES]
    out = [DOC_HEAD]
    for family, row in enumerate(unit_data.FAMILIES):
        out.append("| %d | %d-%d | %s | %s | %s | %s | %d %s | %d %s | %s |\n" % (
            family, 3 * family, 3 * family + 2, unit_data.GROUPS[family // 3], row[0],
            unit_data.ATTACK_NAMES[row[1]], unit_data.BULLET_NAMES[row[2]],
            row[8], passive_names[row[8]], row[9], passive_names[row[9]],
            " / ".join(names["en"][3 * family:3 * family + 3])))
    out.append(DOC_PASSIVES)
    for index, row in enumerate(passive_data.PASSIVES):
        first, step = row[0], row[1]
        kind = "chance %" if index in passive_data.CHANCE_PASSIVES else "fraction"
        shown = (lambda v: "%g%%" % v) if index in passive_data.CHANCE_PASSIVES else (lambda v: "%g" % round(v, 4))
        out.append("| %d | %s | %s | %s | %s |\n" % (index, row[2], shown(first), shown(first + 9 * step), kind))
    out.append(DOC_STAGES)
    goals = [row[0] for row in main_tips()]
    for number_, (map_number, _x, _y, _exp, cube, enemies) in enumerate(stage_data.STAGES):
        listed = ", ".join("%s Lv.%d%s" % (names["en"][k], lv + 1, " (boss)" if boss == 1 else "")
                           for k, lv, _a, _b, boss in enemies)
        out.append("| %d | %d | %s | %s | %d |\n" % (number_, map_number, goals[number_], listed, cube))
    out.append(DOC_STORY)
    os.makedirs(os.path.join(ROOT, "docs"), exist_ok=True)
    write_file(os.path.join(ROOT, "docs", "content.md"), "".join(out))


def main():
    records = check_units()
    check_passives()
    check_stages()
    check_events()
    tables = text_tables()
    os.makedirs(XML_DIR, exist_ok=True)
    os.makedirs(TXT_DIR, exist_ok=True)
    write_units(records)
    write_passives()
    write_stages()
    write_events()
    write_tables(tables)
    write_docs(records)
    print("gen_content: wrote 4 XML files, %d text tables and docs/content.md" % (len(tables) * len(LANGS)))


if __name__ == "__main__":
    main()
