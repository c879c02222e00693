#!/usr/bin/env python3
"""Autoplay: plays Quillhaven from a fresh save through the main line using
only the automation protocol (docs/automation.md): it touches named nodes as
a player would, reads the screens and the model requests ("profile",
"roster", "missions", "battle") to decide, and steps the game's clock itself,
so a run never sleeps and repeats exactly for the same seed.

The policy is deliberately simple (a fixed policy makes the balance report
comparable between content versions):
- battle: touch every unit of ours as soon as it is ready (an attack, or a
  guard when an enemy is already coming at it; touching at once gives the
  just attack); close the tips;
- missions: the main line whenever it is offered, else the side mission that
  pays best for the team's strength (the tower and the total war now and
  then); the best four units by strength, within the mission's rules;
- town: claim the daily quests, summon when it can (the best summon the gold
  buys, location summons while the main line asks for them), sell the weakest
  unit when the roster is full or the main line asks for a sale, evolve when
  the cash allows, upgrade passive skills with the gold left over a reserve;
- the wall clock moves with the game's clock (played time), and jumps ahead
  three hours only when there is nothing else to do;
- with --after-line N, once the line is complete: N battles more, climbing
  the tower, and gold and cash spent on the team (passive levels first, then
  premium and rare summons, evolutions and the place chooser's location
  monsters); the report books them apart from the main line's.

Usage:
    autoplay.py --game build/rel/platform/quillhaven [--stages N] [--battles N]
                [--seed N] [--after-line N] [--report docs/balance/run] [--quiet]

Each battle is printed as one line; at the end a balance report is written
(tools/autoplay_report.py draws it). Exit code 0 when the goal was reached
(the stages asked for, or the whole main line), 1 otherwise.

Only the Python standard library is used.
"""

import argparse
import copy
import json
import os
import shutil
import random
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quill_client import AutomationError, Game  # noqa: E402

FRAME = 1.0 / 60.0
BATTLE_TIP_CLOSE = "GameScene/GameScene/Panel_tutorial2/Button_close"
START_CLOCK = 1797992100  # a fixed start date: every run sees the same quest times

MISSION_NAMES = {
    0: "main", 1: "tower", 2: "total war", 3: "easy", 4: "hard", 5: "bronze", 6: "silver",
    7: "gold", 8: "3 vs 3", 9: "2 vs 2", 10: "1 vs 1", 11: "normal",
}
# Side missions in the order the bot prefers them when several are offered:
# the ones that pay most first, then the small team fights.
SIDE_PREFERENCE = [4, 7, 6, 5, 11, 3, 8, 9, 10, 1, 2]
TEAM_LIMIT = {8: 3, 9: 2, 10: 1}          # team size of the N-vs-N missions
STAGE_FILTER = {5: 0, 6: 1, 7: 2}          # bronze / silver / gold take one evolution stage

SUMMON_PRICES = [(3, 30000), (2, 5000), (1, 1000)]   # Button_buy<N>, gold
PREMIUM, RARE = SUMMON_PRICES[0], SUMMON_PRICES[1]
LOCATION_CASH = (4, 3)                                 # Button_buy4: 3 cash
LOCATION_GOLD = (5, 3000)                              # Button_buy5: 3000 gold
EVOLVE_CASH = {0: 3, 1: 10}
LEVEL_GOALS = {9: (13, 5), 13: (33, 1)}   # main-line stage: (level to pass, units needed)
SKILL_MAX_LEVEL = 9
SKILL_PRICE = {1: 100, 2: 300}   # gold per level of passive slot 1 / 2
GOLD_RESERVE = 1000           # kept for the next normal summon
# After the main line the bot plays on as a player who wants a stronger team
# and a fuller collection book: it climbs the tower (each floor pays more),
# fights the total war for cash, raises its team's passives to the top level,
# and turns gold and cash into final forms (a rare summon evolved once costs
# 5,000 gold and 10 cash; a premium summon 30,000 gold) and into the location
# monster of each city the place chooser offers. It stops buying normal
# summons, which it would only sell again.
AFTER_LINE_SIDE_PREFERENCE = [2, 1] + [k for k in SIDE_PREFERENCE if k not in (1, 2)]
TOWER_LOSSES_BEFORE_TRAINING = 2   # lost climbs in a row before it trains elsewhere
TRAINING_BATTLES = 3
CHOOSER_CITIES = 8
# Places the bot "walks to" for location summons: never the same twice in a row.
PLACES = ["37.5665,126.978,Seoul", "35.6762,139.6503,Tokyo", "51.5072,-0.1276,London",
          "40.7128,-74.006,New York", "48.8566,2.3522,Paris", "-33.8688,151.2093,Sydney",
          "55.7558,37.6173,Moscow", "-23.5505,-46.6333,Sao Paulo", "1.3521,103.8198,Singapore"]


# The human player model: a touch comes HUMAN_REACTION seconds plus an
# exponential delay of mean HUMAN_MEAN_DELAY after the unit is ready (and a
# guard as late after the enemy sets off); now and then the finger lands on a
# unit of ours that is still charging (a fumble: it costs that unit gauge).
# With this delay about a third of the attacks come inside the just window.
HUMAN_REACTION = 0.15
HUMAN_MEAN_DELAY = 0.6
HUMAN_FUMBLE = 0.05           # chance per touch
HUMAN_LOOK_FRAMES = 6         # the hand looks at the field ten times a second
# A player who cannot travel stays at home: location summons see this place
# unless the desktop place chooser moves them.
HOME = "37.5665,126.978,Seoul"


class Hand:
    """When the player touches: at once (the instant bot), or as a person."""

    def __init__(self, human, seed):
        self.human = human
        self.rng = random.Random(seed)

    def delay_frames(self):
        if not self.human:
            return 0
        return round((HUMAN_REACTION + self.rng.expovariate(1.0 / HUMAN_MEAN_DELAY)) / FRAME)

    def fumbles(self):
        return self.human and self.rng.random() < HUMAN_FUMBLE


class Stuck(Exception):
    """The bot found no way forward on the current screen."""


def strength(unit):
    """How much a unit adds to a team: hit points x damage per second."""
    turn = max(unit.get("turnTime") or 1.0, 0.1)
    return unit["maxHp"] * unit["attack"] * (1.0 + unit["critical"] / 100.0) / turn


class Autoplay:
    def __init__(self, game, log=print, quiet=False, trace=False, human=False, seed=1, travel=None):
        self.game = game
        self.hand = Hand(human, seed)
        # travel: "gps" walks to a new place for each location summon, "none"
        # stays at home; the human player by default cannot travel
        # travel: "gps" walks to a new place for each location summon (the
        # protocol's "gps" request), "chooser" picks the next city in the
        # desktop place chooser, "none" stays at home
        self.travel = travel or ("chooser" if human else "gps")
        self.log = log
        self.quiet = quiet
        self.trace = trace
        self.clock = START_CLOCK
        self.game_seconds = 0.0      # played time, from the frames stepped
        self.frames = 0
        self.battles = []            # one record per battle fought
        self.timeline = []           # profile samples, one per battle
        self.place = 0
        self.spent = {}              # money -> what it bought -> amount
        self.earned_outside = {}     # money -> where it came from outside battles -> amount
        self.idle_jumps = 0
        self.events = []             # what the bot did outside battles, counted
        self.counters = {}
        self.stuck_screens = 0
        self.last_frame = None
        self.last_town_visit = 0     # battles fought when the bot last went to the town
        self.mission = None
        self.team = []
        self.after_battle = None     # called with the battle's record after each battle
        self.after_line = 0          # battles to play on once the main line is complete
        self.line_end = None         # the ledger when the main line was completed
        self.tower_losses = 0        # tower battles lost in a row
        self.training = 0            # other battles still to fight before the next climb
        self.cities_summoned = set()
        if self.travel != "gps":
            self.game.gps(HOME)

    # ---- the clock ------------------------------------------------------------
    def step(self, frames):
        """Steps the game; the wall clock follows the played time."""
        if frames <= 0:
            return
        frame = self.game.step(frames)
        self._advance(frames)
        self.last_frame = frame

    def _advance(self, frames):
        self.frames += frames
        self.game_seconds += frames * FRAME
        target = START_CLOCK + int(self.game_seconds) + self.idle_jumps * 10800
        if target != self.clock:
            self.clock = target
            self.game.clock(set=self.clock)

    def jump_clock(self, why):
        """Nothing to do but wait for a timer: three hours later."""
        self.idle_jumps += 1
        self.count("clock jump: " + why)
        self.clock = START_CLOCK + int(self.game_seconds) + self.idle_jumps * 10800
        self.game.clock(set=self.clock)

    def count(self, what):
        self.counters[what] = self.counters.get(what, 0) + 1

    # ---- touching ---------------------------------------------------------------
    def tap(self, name, under=None, screen=None, settle=20):
        """Touches the top-most shown node of that name; True when a widget took it."""
        try:
            reply = self.game.tap_shown(name, under=under, screen=screen)
        except AutomationError as error:
            if self.trace:
                self.log(f"  tap {name} ({under}): {error.code} {error.message}")
            if error.code in ("not_found", "missed"):
                self.step(settle)   # whatever is in the way moves on meanwhile
                return False
            raise
        if self.trace:
            self.log(f"  tap {reply['owner']} at frame {reply['frame']}")
        self.step(settle)
        return True

    def wait_shown(self, name, under=None, frames=600, every=10):
        """Steps until a node of that name is shown with a box a finger can
        reach; returns the screen, or None when the budget ran out."""
        waited = 0
        while True:
            screen = self.game.view()
            if screen.top(name, under=under) is not None:
                return screen
            if waited >= frames:
                return None
            self.step(every)
            waited += every

    def dismiss(self, screen):
        """Closes whatever dialog stands in the way; True when it closed one."""
        for panel, button in (("Panel_tutorial2", "Button_close"),   # battle tip
                              ("Panel_warning", "Button_yes"),
                              ("Panel_name", "Button_close"),          # confirms the suggested name (twice)
                              ("Panel_summon", "Button_summon_close"),
                              ("Panel_revolution", "Button_revolution_close"),
                              ("Panel_event", "Button_event"),         # a story page
                              ("Panel_event", "Button_close"),         # the town's first event
                              ("Panel_Info", "Button_close"),          # left open: close it
                              ("Panel_shop", "Button_close"),
                              ("Panel_mission", "Button_close"),
                              ("Panel_myslot", "Button_close")):
            if screen.shown(panel) and screen.top(button, under=panel) is not None:
                if self.tap(button, under=panel, screen=screen):
                    self.count("closed " + panel)
                    return True
        return False

    # ---- the model ------------------------------------------------------------
    def profile(self):
        return self.game.profile()

    def roster(self):
        return self.game.roster()

    # ---- the main loop ------------------------------------------------------------
    def run(self, stop_stage=15, max_battles=None, max_seconds=None):
        """Plays until the main line reaches `stop_stage` (15: complete), then
        `after_line` battles more once the whole line is complete."""
        started = time.monotonic()
        while True:
            profile = self.profile()
            if profile["nowStage"] >= stop_stage:
                if stop_stage < 15 or self.after_line <= 0:
                    return True
                if self.line_end is None:
                    self.line_end = self.ledger(profile)
                if len(self.battles) - self.line_end["battles"] >= self.after_line:
                    return True
            if max_battles is not None and len(self.battles) >= max_battles:
                return False
            if max_seconds is not None and time.monotonic() - started > max_seconds:
                return False
            scene = self.game.scene_name()
            if scene == "TitleScene":
                self.title()
            elif scene == "MainScene":
                self.town()
            elif scene == "WorldScene":
                self.world()
            elif scene == "GameScene":
                self.fight()
            else:
                self.step(10)   # intro, loading hub, between scenes
                self.stuck_screens += 1
                if self.stuck_screens > 2000:
                    raise Stuck(f"scene {scene!r} never changes")
                continue
            self.stuck_screens = 0

    def title(self):
        screen = self.wait_shown("Button_1", frames=600)
        if screen is None:
            raise Stuck("the title never offers its button")
        self.step(80)   # the title's curtain takes every touch until it is gone
        self.tap("Button_1", settle=30)

    # ---- town ----------------------------------------------------------------
    def town(self):
        self.settle_scene("Button_battle")
        self.last_town_visit = len(self.battles)
        self.booked("daily quests", self.claim_quests)
        self.manage_roster()
        self.tap_until_scene_changes("Button_battle")

    def settle_scene(self, ready_button, frames=900):
        """Waits for the curtain to open and closes first dialogs until the
        scene's main button can be touched."""
        waited = 0
        while waited < frames:
            screen = self.game.view()
            if self.dismiss(screen):
                continue
            if screen.top(ready_button) is not None and not screen.shown("Panel_4"):
                return screen
            self.step(15)
            waited += 15
        return self.game.view()

    def tap_until_scene_changes(self, button, frames=600):
        here = self.game.scene_name()
        for _ in range(frames // 30):
            screen = self.game.view()
            if self.dismiss(screen):
                continue
            self.tap(button, screen=screen, settle=30)
            if self.game.scene_name() != here:
                return
        raise Stuck(f"touching {button} never left {here}")

    def claim_quests(self):
        profile = self.profile()
        quests = profile["quests"]
        waiting = [q for q in quests if q["state"] == 1]
        bonus = all(q["state"] == 2 for q in quests[:3]) and quests[3]["state"] != 2
        if not waiting and not bonus:
            return
        if not self.tap("Button_quest", settle=70):
            return
        for _ in range(6):
            screen = self.game.view()
            touched = False
            for k in range(4):
                node = screen.top(f"Button_mission{k + 1}", under="Panel_mission")
                if node is not None and node.get("enabled", True) and self._claimable(k):
                    self.game.tap(path=node["path"])
                    self.step(30)
                    self.count("quest claimed")
                    touched = True
                    break
            if not touched:
                break
        self.close_panel("Panel_mission")

    def _claimable(self, k):
        quests = self.profile()["quests"]
        if k == 3:
            return all(q["state"] == 2 for q in quests[:3]) and quests[3]["state"] != 2
        return quests[k]["state"] == 1

    def close_panel(self, panel):
        for _ in range(5):
            screen = self.game.view()
            if not screen.shown(panel):
                return
            if not self.tap("Button_close", under=panel, screen=screen, settle=30):
                self.dismiss(screen) or self.step(20)

    # ---- roster work: summons, sales, evolutions, upgrades --------------------
    def manage_roster(self):
        if self.line_end is not None:
            # the team's passives first; then what the money left buys
            self.booked("evolutions and skills", self.evolve_and_upgrade)
        self.booked("summons", self.summon)
        self.booked("sales", self.sell_if_needed)
        self.booked("evolutions and skills", self.evolve_and_upgrade)

    def booked(self, what, action):
        """Runs a town action and books the gold and cash it took or gave."""
        before = self.profile()
        action()
        after = self.profile()
        for money in ("gold", "cash"):
            change = after[money] - before[money]
            if change < 0:
                spent = self.spent.setdefault(money, {})
                spent[what] = spent.get(what, 0) - change
            elif change > 0:
                earned = self.earned_outside.setdefault(money, {})
                earned[what] = earned.get(what, 0) + change

    def open_shop(self):
        """Opens the shop on its nest tab; False when this screen has no shop."""
        screen = self.game.view()
        if not screen.all("Panel_shop", shown=False):
            return False
        opened = self.tap("Button_shop", screen=screen, settle=70)
        if not opened:
            # the world map opens its shop from the top bar
            opened = self.tap("Button_gold", under="Panel_top", screen=screen, settle=70)
        if not opened or self.wait_shown("Button_nest", under="Panel_shop", frames=120) is None:
            return False
        self.tap("Button_nest", under="Panel_shop", settle=40)
        return self.wait_shown("Button_buy1", under="Panel_shop", frames=120) is not None

    def choose_summon(self, profile, roster):
        """The summon to buy now (its button number), or None."""
        if len(roster["units"]) >= roster["limit"]:
            return None
        gold, cash = profile["gold"], profile["cash"]
        if profile["nowStage"] == 4 and profile["mainMissionType"] == 0:
            if cash >= LOCATION_CASH[1]:
                return LOCATION_CASH[0]
            if gold >= LOCATION_GOLD[1]:
                return LOCATION_GOLD[0]
            return None
        if self.line_end is not None:
            return self.choose_summon_after_line(gold, cash)
        for button, price in SUMMON_PRICES:
            if gold >= price + (0 if button == 1 else GOLD_RESERVE):
                return button
        return None

    def choose_summon_after_line(self, gold, cash):
        """Summons worth having once the line is done: a premium final form,
        a rare one the cash can evolve twice, each city's location monster."""
        if gold >= PREMIUM[1] + GOLD_RESERVE:
            return PREMIUM[0]
        if gold >= RARE[1] + GOLD_RESERVE and cash >= EVOLVE_CASH[1]:
            return RARE[0]
        if self.travel == "chooser" and len(self.cities_summoned) < CHOOSER_CITIES and cash >= LOCATION_CASH[1]:
            return LOCATION_CASH[0]
        return None

    def summon(self):
        """Buys summons while the policy wants one; one shop visit each, so a
        location summon sees the place the bot has just walked to (the nest
        asks the host for the position when it opens)."""
        for _ in range(20):
            profile, roster = self.profile(), self.roster()
            button = self.choose_summon(profile, roster)
            if button is None:
                return
            if button in (LOCATION_CASH[0], LOCATION_GOLD[0]):
                self.place = (self.place + 1) % len(PLACES)
                if self.travel == "gps":
                    self.game.gps(PLACES[self.place])
            if not self.open_shop():
                self.count("no shop on this screen")
                return
            if button in (LOCATION_CASH[0], LOCATION_GOLD[0]) and self.travel == "chooser":
                self.choose_place()
                if self.line_end is not None:
                    self.cities_summoned.add(self.place % CHOOSER_CITIES)
            bought = self.buy_summon(button, len(roster["units"]))
            self.close_panel("Panel_shop")
            if not bought:
                return

    def buy_summon(self, button, before):
        if self.wait_shown(f"Button_buy{button}", under="Panel_shop", frames=300) is None:
            return False
        self.step(30)   # a location offer waits for the host's position
        if not self.tap(f"Button_buy{button}", under="Panel_shop", settle=30):
            self.count(f"summon {button} not offered")
            return False
        if self.wait_shown("Button_yes", under="Panel_yesno", frames=120) is None:
            self.dismiss(self.game.view())
            self.count(f"summon {button} refused")
            return False
        self.tap("Button_yes", under="Panel_yesno", settle=60)
        screen = self.wait_shown("Button_summon_close", under="Panel_summon", frames=900, every=30)
        if screen is None:
            self.dismiss(self.game.view())
            return False
        self.tap("Button_summon_close", under="Panel_summon", settle=40)
        if len(self.roster()["units"]) > before:
            self.count(f"summon {button}")
            return True
        return False

    def sell_if_needed(self):
        profile, roster = self.profile(), self.roster()
        units = roster["units"]
        must_sell = profile["nowStage"] == 8 and profile["mainMissionType"] == 0
        if not must_sell and len(units) < roster["limit"]:
            return
        if len(units) <= 3:
            return
        weakest = min((u for u in units if u["teamSlot"] < 0),
                      key=lambda u: (u["level"], strength(u)), default=None)
        if weakest is None:
            return
        if self.open_unit(weakest["id"]):
            if self.tap("Button_sell", under="Panel_Info", settle=40) and \
                    self.wait_shown("Button_yes", under="Panel_yesno", frames=120) is not None:
                self.tap("Button_yes", under="Panel_yesno", settle=60)
                self.count("sold")
            self.close_panel("Panel_Info")

    def open_unit(self, unit_id):
        """Opens the unit-info dialog by touching the unit's figure in the
        town. Figures roam and overlap: a touch that another figure takes
        is retried a few frames later (and a dialog it opened is closed)."""
        for _ in range(30):
            screen = self.game.view()
            if screen.shown("Panel_Info"):
                self.close_panel("Panel_Info")
                continue
            try:
                self.game.tap_shown(f"Unit_{unit_id}", under="Panel_1", screen=screen)
            except AutomationError as error:
                if error.code not in ("missed", "not_found"):
                    raise
                self.step(7)
                continue
            if self.wait_shown("Button_close", under="Panel_Info", frames=90) is not None:
                return True
        return False

    def evolve_and_upgrade(self):
        if self.game.scene_name() != "MainScene":
            return
        for _ in range(8):
            profile, roster = self.profile(), self.roster()
            plan = self.pick_growth(profile, roster)
            if plan is None:
                return
            unit, action = plan
            if not self.open_unit(unit["id"]):
                self.count("unit figure not reachable")
                return
            if action == "evolve":
                if self.tap("Button_ev", under="Panel_Info", settle=40) and \
                        self.wait_shown("Button_yes", under="Panel_yesno", frames=120) is not None:
                    self.tap("Button_yes", under="Panel_yesno", settle=60)
                    if self.wait_shown("Button_revolution_close", under="Panel_revolution",
                                       frames=900, every=30) is not None:
                        self.tap("Button_revolution_close", under="Panel_revolution", settle=40)
                    self.count("evolved")
            else:
                for _ in range(SKILL_MAX_LEVEL + 1):
                    unit = next((u for u in self.roster()["units"] if u["id"] == unit["id"]), None)
                    if unit is None or not self.upgrade_wanted(self.profile(), unit, action):
                        break
                    if not self.tap(f"Button_up{action}", under="Panel_Info", settle=10):
                        break
                    self.count("skill upgraded")
            self.close_panel("Panel_Info")
            self.dismiss(self.game.view())

    def choose_place(self):
        """Moves to the next city with the desktop place chooser, opened from
        the nest's location tile."""
        if not self.tap("Button_place", under="Panel_location", settle=30):
            self.count("no place chooser")
            return
        city = f"Button_place{self.place % 8}"
        if self.wait_shown(city, under="Panel_place", frames=120) is None:
            self.count("no place chooser")
            return
        self.step(60)   # the dialog grows in
        self.tap(city, under="Panel_place", settle=40)
        self.step(30)   # it closes; the new position has reached the nest
        self.count("travelled with the place chooser")

    def pick_growth(self, profile, roster):
        team = sorted(roster["units"], key=strength, reverse=True)[:4]
        if profile["nowStage"] in (6, 7) and profile["mainMissionType"] == 0 and profile["cash"] >= EVOLVE_CASH[0]:
            # the goals of stages 6 and 7 count any evolution and first evolutions in the whole roster
            base = sorted((u for u in roster["units"] if u["kind"] % 3 == 0), key=strength, reverse=True)
            if base:
                return base[0], "evolve"
        for unit in team:
            stage = unit["kind"] % 3
            if stage in EVOLVE_CASH and profile["cash"] >= EVOLVE_CASH[stage]:
                return unit, "evolve"
        if self.line_end is not None:
            # a form the collection book lacks, or a step to a final form
            owned = set(profile["kindsOwned"])
            for unit in sorted(roster["units"], key=strength, reverse=True):
                stage = unit["kind"] % 3
                if stage in EVOLVE_CASH and profile["cash"] >= EVOLVE_CASH[stage] and \
                        (unit["kind"] + 1 not in owned or stage == 1):
                    return unit, "evolve"
        for unit in team:
            for slot in (1, 2):
                if self.upgrade_wanted(profile, unit, slot):
                    return unit, slot
        return None

    @staticmethod
    def upgrade_wanted(profile, unit, slot):
        passive = unit["passives"][slot - 1]
        if passive["skill"] < 0 or passive["level"] >= SKILL_MAX_LEVEL:
            return False
        price = (passive["level"] + 1) * SKILL_PRICE[slot]
        return profile["gold"] - price >= GOLD_RESERVE * 3

    # ---- world map ------------------------------------------------------------
    def town_work_pending(self):
        """Something only the town can do now: quests to claim, a summon,
        a sale, an evolution or an upgrade the bot can afford."""
        profile, roster = self.profile(), self.roster()
        quests = profile["quests"]
        if any(q["state"] == 1 for q in quests):
            return True
        if all(q["state"] == 2 for q in quests[:3]) and quests[3]["state"] != 2:
            return True
        if self.choose_summon(profile, roster) is not None:
            return True
        if profile["nowStage"] == 8 and profile["mainMissionType"] == 0:
            return True
        return self.pick_growth(profile, roster) is not None

    def world(self):
        screen = self.settle_scene("Button_back")
        if self.dismiss(screen) or self.game.scene_name() != "WorldScene":
            return   # a story page closed, or the story's end left the map
        if self.last_town_visit < len(self.battles) and self.town_work_pending():
            self.last_town_visit = len(self.battles)
            self.tap_until_scene_changes("Button_back")
            return
        profile = self.profile()
        if profile["nowStage"] == 4 and profile["mainMissionType"] == 0:
            self.booked("summons", self.summon)
        slots = self.game.missions()["slots"]
        ready = [s for s in slots if s["ready"]][:5]
        choice = self.choose_mission(ready, profile)
        if choice is None:
            # nothing offered but the way back: let the timers run
            self.jump_clock("no mission offered")
            self.tap_until_scene_changes("Button_back")
            return
        portal = ready.index(choice)
        self.mission = choice
        if not self.tap(f"Button_portal{portal}", screen=self.game.view(), settle=60):
            self.step(30)
            return
        self.enter_mission(choice)

    def choose_mission(self, ready, profile):
        if not ready:
            return None
        by_type = {s["type"]: s for s in ready}
        if 0 in by_type:
            return by_type[0]
        roster = self.roster()["units"]
        stages = {u["kind"] % 3 for u in roster}
        preference = SIDE_PREFERENCE
        if self.line_end is not None:
            preference = AFTER_LINE_SIDE_PREFERENCE
            if self.training > 0 and len(by_type) > 1:
                by_type.pop(1, None)   # the floor beat the team twice: train first
        for kind in preference:
            if kind not in by_type:
                continue
            if kind in STAGE_FILTER and STAGE_FILTER[kind] not in stages:
                continue
            return by_type[kind]
        return ready[0]

    def enter_mission(self, mission):
        """From a touched portal to the battle: story pages, the briefing
        with the best team, or the total-war entry."""
        for _ in range(200):
            if self.game.scene_name() != "WorldScene":
                return
            screen = self.game.view()
            if screen.shown("Panel_stage2"):            # total war
                self.tap("Button_start", under="Panel_stage2", screen=screen, settle=60)
                continue
            if screen.shown("Panel_myslot"):
                self.close_panel("Panel_myslot")
                continue
            if screen.shown("Panel_stage") and screen.top("Button_start", under="Panel_stage") is not None:
                self.brief(mission)
                continue
            if self.dismiss(screen):
                continue
            self.step(15)
        raise Stuck("the briefing never led to a battle")

    def pick_team(self, allowed, size, kind):
        """The strongest units; but while the main line waits for units to
        reach a level (stage 9: five above level 13; stage 13: one above 33),
        side missions take the units closest below it first, as a player
        would train them."""
        best = sorted(allowed, key=strength, reverse=True)
        profile = self.profile()
        goal = LEVEL_GOALS.get(profile["nowStage"])
        if kind == 0 or goal is None or profile["mainMissionType"] != 0:
            return best[:size]
        level, count = goal
        done = sum(1 for u in allowed if u["level"] > level)
        trainees = sorted((u for u in allowed if u["level"] <= level),
                          key=lambda u: (-u["level"], -strength(u)))[:max(0, count - done)]
        team = trainees[:size - 1] if len(trainees) >= size else trainees
        team += [u for u in best if u not in team][:size - len(team)]
        return team

    def brief(self, mission):
        """Puts the best team into the briefing's slots and starts."""
        kind = mission["type"]
        roster = self.roster()["units"]
        allowed = [u for u in roster if kind not in STAGE_FILTER or u["kind"] % 3 == STAGE_FILTER[kind]]
        size = TEAM_LIMIT.get(kind, 4)
        wanted = self.pick_team(allowed, size, kind)
        wanted_ids = {u["id"] for u in wanted}
        for slot in range(size):
            roster = self.roster()["units"]
            holder = next((u for u in roster if u["teamSlot"] == slot), None)
            if holder is not None and holder["id"] in wanted_ids:
                continue
            placed = {u["id"] for u in roster if u["teamSlot"] >= 0}
            pick = next((u for u in wanted if u["id"] not in placed), None)
            if pick is None:
                break
            if not self.tap(f"Button_unit{slot + 1}", under="Panel_stage", settle=10):
                continue
            screen = self.wait_shown(f"unit_{pick['id']}", under="Panel_myslot", frames=120, every=10)
            if screen is None:
                self.close_panel("Panel_myslot")
                continue
            self.step(40)   # the entries pop in
            self.tap(f"unit_{pick['id']}", under="Panel_myslot", settle=20)
        self.team = [u for u in self.roster()["units"] if u["teamSlot"] >= 0]
        self.tap("Button_start", under="Panel_stage", settle=30)

    # ---- battle ------------------------------------------------------------------
    def fight(self):
        before = self.profile()
        mission = self.mission or {"type": -1}
        touches = 0
        fumbles = 0
        start_frame = None
        due = {}        # unit index -> battle frame of the touch the hand is on its way to
        warned = set()  # ready units whose incoming attacker the player has seen
        while True:
            if due:
                state = self.game.battle()
            else:
                state = self.game.battle_wait(frames=1200)
                self._advance(state.get("waited", 0))
            if not state.get("active"):
                return
            if start_frame is None and state.get("state") == "play":
                start_frame = state["frame"]
            if state["state"] == "result":
                break
            if state["state"] == "pause":
                self.tap("Button_resume", settle=10) or self.dismiss(self.game.view())
                continue
            if state["state"] != "play":
                continue
            if state.get("timeScale", 1.0) < 1.0 and self.game.view().shown("Panel_tutorial2"):
                self.close_battle_tip()   # (the first battle's pointing hand also slows time: touch on)
                self.step(1)              # a closing tip stays shown a moment, and the hand may keep time slow
                continue
            now = state["frame"]
            ready = {u["index"]: u for u in state["units"] if u["touchable"]}
            for index in list(due):
                if index not in ready:
                    del due[index]
                    warned.discard(index)
            for index, unit in ready.items():
                if index not in due:
                    due[index] = now + self.hand.delay_frames()
                if unit["incoming"] > 0 and index not in warned:
                    warned.add(index)   # a guard, as late after the enemy sets off
                    due[index] = min(due[index], now + self.hand.delay_frames())
            # in the field's order: a replay gives touches of one frame in the order recorded
            for index in [u["index"] for u in state["units"] if due.get(u["index"], now + 1) <= now]:
                if self.hand.fumbles():
                    charging = [u for u in state["units"] if u["my"] and u["state"] == 0 and u["hp"] > 0]
                    if charging and self.touch_unit(self.hand.rng.choice(charging)):
                        fumbles += 1
                if not self.touch_unit(ready[index]):
                    break
                touches += 1
                del due[index]
                warned.discard(index)
            if due:
                self.step(max(1, min(HUMAN_LOOK_FRAMES, min(due.values()) - now)))
            else:
                self.step(1)
        won = state["win"]
        mine = [u for u in state["units"] if u["my"]]
        hp_left = sum(max(u["hp"], 0) for u in mine) / max(1, sum(u["maxHp"] for u in mine))
        battle_frames = state["frame"] - (start_frame or 0)
        self.leave_result()
        if start_frame is None:
            return   # came back to a battle already decided: nothing new to count
        after = self.profile()
        record = {
            "n": len(self.battles) + 1,
            "mission": mission["type"],
            "kind": MISSION_NAMES.get(mission["type"], "?"),
            "stage": before["nowStage"],
            "won": bool(won),
            "seconds": round(battle_frames * FRAME, 2),
            "touches": touches,
            "fumbles": fumbles,
            "hpLeft": round(hp_left, 3),
            "enemies": [[e["kind"], e["level"]] for e in mission.get("enemies", [])],
            "team": [[u["kind"], u["level"]] for u in self.team],
            "gold": after["gold"] - before["gold"],
            "cash": after["cash"] - before["cash"],
            "exp": after["accountExp"] - before["accountExp"],
        }
        self.battles.append(record)
        if self.line_end is not None:
            if record["mission"] == 1:
                self.tower_losses = 0 if won else self.tower_losses + 1
                if self.tower_losses >= TOWER_LOSSES_BEFORE_TRAINING:
                    self.tower_losses, self.training = 0, TRAINING_BATTLES
            elif self.training > 0:
                self.training -= 1
        self.sample(after)
        if self.after_battle is not None:
            self.after_battle(record)
        self.mission = None
        if not self.quiet:
            team = " ".join(f"{k}:{lv}" for k, lv in record["team"])
            self.log(f"battle {record['n']:4d}  stage {record['stage']:2d}  {record['kind']:9s} "
                     f"{'won ' if won else 'lost'}  {record['seconds']:6.1f} s  team [{team}]  "
                     f"gold {after['gold']:7d}  cash {after['cash']:4d}  Lv.{after['accountLevel'] + 1}")

    def touch_unit(self, unit):
        """Touches one of our fighters; False when something covers the field."""
        try:
            self.game.tap(path="GameScene/GameScene/Panel_1/" + unit["button"])
            return True
        except AutomationError as error:
            if error.code != "missed":
                raise
            self.dismiss(self.game.view())
            return False

    def close_battle_tip(self):
        """A tip slows the battle until it is closed: touch its close button
        on every frame until it takes the touch (the "replay" request closes
        tips the same way, so a recorded battle replays frame for frame)."""
        for _ in range(2000):
            try:
                self.game.tap(path=BATTLE_TIP_CLOSE)
                return
            except AutomationError as error:
                if error.code not in ("missed", "not_found"):
                    raise
                if error.code == "not_found" or not self.game.view().shown("Panel_tutorial2"):
                    return
            self.step(1)

    def leave_result(self):
        """Closes the result screen (and any tip over it) and waits for the map."""
        if self.wait_shown("Button_close", under="Panel_result", frames=3000, every=20) is None:
            raise Stuck("the result screen never offers its close button")
        self.step(60)
        for _ in range(300):
            if self.game.scene_name() != "GameScene":
                return
            screen = self.game.view()
            if self.dismiss(screen):
                continue
            if screen.top("Button_close", under="Panel_result") is not None:
                self.tap("Button_close", under="Panel_result", screen=screen, settle=30)
            else:
                self.step(10)
        raise Stuck("the result screen never led back to the map")

    def sample(self, profile):
        roster = self.roster()["units"]
        self.timeline.append({
            "battle": len(self.battles),
            "seconds": round(self.game_seconds, 1),
            "stage": profile["nowStage"],
            "level": profile["accountLevel"] + 1,
            "gold": profile["gold"],
            "cash": profile["cash"],
            "units": len(roster),
            "best": round(max((strength(u) for u in roster), default=0)),
            "teamStrength": round(sum(sorted((strength(u) for u in roster), reverse=True)[:4])),
            # what a goal box can show moving: the best unit level and the fifth best
            "bestLevel": max((u["level"] for u in roster), default=0),
            "fifthLevel": sorted((u["level"] for u in roster), reverse=True)[4] if len(roster) >= 5 else 0,
            "goldSpent": sum(self.spent.get("gold", {}).values()),
            "cashSpent": sum(self.spent.get("cash", {}).values()),
            "goldEarned": sum(b["gold"] for b in self.battles if b["gold"] > 0)
            + sum(self.earned_outside.get("gold", {}).values()),
            "cashEarned": sum(b["cash"] for b in self.battles if b["cash"] > 0)
            + sum(self.earned_outside.get("cash", {}).values()),
        })

    # ---- the report ------------------------------------------------------------
    @staticmethod
    def final_state(profile, roster):
        return {"stage": profile["nowStage"], "level": profile["accountLevel"] + 1,
                "gold": profile["gold"], "cash": profile["cash"], "units": len(roster),
                "kindsOwned": len(profile["kindsOwned"])}

    def ledger(self, profile):
        """What the run has earned, spent and reached so far."""
        roster = self.roster()["units"]
        team = sorted(roster, key=strength, reverse=True)[:4]
        return {
            "final": self.final_state(profile, roster),
            "battles": len(self.battles),
            "seconds": round(self.game_seconds, 1),
            "samples": len(self.timeline),
            "spent": copy.deepcopy(self.spent),
            "earnedOutsideBattles": copy.deepcopy(self.earned_outside),
            "earnedInBattles": {m: sum(b[m] for b in self.battles if b[m] > 0) for m in ("gold", "cash")},
            "actions": dict(self.counters),
            "towerFloor": profile["towerMaxStage"],
            "kindsOwned": len(profile["kindsOwned"]),
            "finalForms": sum(1 for u in roster if u["kind"] % 3 == 2),
            "teamStrength": round(sum(strength(u) for u in team)),
            "teamPassiveLevels": sum(p["level"] + 1 for u in team for p in u["passives"] if p["skill"] >= 0),
            "gold": profile["gold"],
            "cash": profile["cash"],
        }

    def after_line_summary(self, profile):
        """The battles played once the line was complete: what they earned,
        what the money bought and how far the team got."""
        now, then = self.ledger(profile), self.line_end

        def grown(new, old):
            out = {}
            for money, things in new.items():
                for what, amount in things.items():
                    more = amount - old.get(money, {}).get(what, 0)
                    if more > 0:
                        out.setdefault(money, {})[what] = more
            return out

        tower_gold = [b["gold"] for b in self.battles[then["battles"]:] if b["mission"] == 1 and b["won"]]
        per_kind = {}
        for b in self.battles[then["battles"]:]:
            k = per_kind.setdefault(b["kind"], {"battles": 0, "won": 0})
            k["battles"] += 1
            k["won"] += b["won"]
        return {
            "battles": now["battles"] - then["battles"],
            "gameSeconds": round(now["seconds"] - then["seconds"], 1),
            "spent": grown(now["spent"], then["spent"]),
            "earnedOutsideBattles": grown(now["earnedOutsideBattles"], then["earnedOutsideBattles"]),
            "earnedInBattles": {m: now["earnedInBattles"][m] - then["earnedInBattles"][m] for m in ("gold", "cash")},
            "bought": {what: now["actions"].get(what, 0) - then["actions"].get(what, 0)
                       for what in ("skill upgraded", "evolved", "summon 1", "summon 2", "summon 3", "summon 4",
                                    "summon 5", "sold")},
            "perKind": per_kind,
            "towerGoldPerWin": [tower_gold[0], tower_gold[-1]] if tower_gold else [],
            # (at the line's end, now)
            **{key: [then[key], now[key]] for key in ("towerFloor", "kindsOwned", "finalForms", "teamStrength",
                                                      "teamPassiveLevels", "gold", "cash")},
            "level": [then["final"]["level"], now["final"]["level"]],
        }

    def summary(self, wall_seconds, completed):
        per_stage, per_kind = {}, {}
        line = self.line_end
        main_line = self.battles if line is None else self.battles[:line["battles"]]
        for b in main_line:
            s = per_stage.setdefault(b["stage"], {"battles": 0, "main": 0, "mainWon": 0, "won": 0})
            s["battles"] += 1
            s["won"] += b["won"]
            if b["mission"] == 0:
                s["main"] += 1
                s["mainWon"] += b["won"]
            k = per_kind.setdefault(b["kind"], {"battles": 0, "won": 0, "seconds": 0.0})
            k["battles"] += 1
            k["won"] += b["won"]
            k["seconds"] += b["seconds"]
        profile = self.profile()
        roster = self.roster()["units"]
        # the main line's figures stop where the line was complete
        result = {
            "completed": completed,
            "battles": len(main_line),
            "gameSeconds": line["seconds"] if line else round(self.game_seconds, 1),
            "clockJumps": self.idle_jumps,
            "wallSeconds": round(wall_seconds, 2),
            "final": line["final"] if line else self.final_state(profile, roster),
            "perStage": {str(k): v for k, v in sorted(per_stage.items())},
            "perKind": per_kind,
            "actions": dict(sorted((line["actions"] if line else self.counters).items())),
            "spent": line["spent"] if line else self.spent,
            "earnedOutsideBattles": line["earnedOutsideBattles"] if line else self.earned_outside,
            "earnedInBattles": line["earnedInBattles"] if line else {
                m: sum(b[m] for b in self.battles if b[m] > 0) for m in ("gold", "cash")},
            "timeline": self.timeline,
            "battleLog": self.battles,
        }
        if line:
            result["lineEndSample"] = line["samples"]
            result["afterLine"] = self.after_line_summary(profile)
        return result


def launch(game_path, seed, data_dir, log_file):
    env = dict(os.environ, QUILLHAVEN_DATA_DIR=data_dir, QUILLHAVEN_CLOCK=str(START_CLOCK),
               QUILLHAVEN_LANG="en")
    env.pop("QUILLHAVEN_GPS", None)
    return Game.launch([game_path, "--headless", "--seed", str(seed)], env=env, stderr=log_file)


def peak_memory_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main(argv=None):
    parser = argparse.ArgumentParser(description="Play Quillhaven from a fresh save through the protocol.")
    parser.add_argument("--game", default="build/rel/platform/quillhaven", help="the game executable")
    parser.add_argument("--seed", type=int, default=1, help="the game's random seed")
    parser.add_argument("--stages", type=int, default=15,
                        help="stop once this many main-line stages are won (15: the whole line)")
    parser.add_argument("--battles", type=int, default=3000, help="give up after this many battles")
    parser.add_argument("--after-line", type=int, default=0,
                        help="once the whole line is complete, play this many battles more")
    parser.add_argument("--report", help="write <prefix>.json (tools/autoplay_report.py draws it)")
    parser.add_argument("--keep-data", help="copy the final save folder here")
    parser.add_argument("--player", choices=("instant", "human"), default="instant",
                        help="instant: touches the moment a unit is ready; human: the human player model")
    parser.add_argument("--travel", choices=("gps", "chooser", "none"),
                        help="how location summons find new places (default: gps for the instant bot, "
                             "the desktop place chooser for the human player)")
    parser.add_argument("--quiet", action="store_true", help="no line per battle")
    parser.add_argument("--trace", action="store_true", help="print every touch")
    args = parser.parse_args(argv)

    data_dir = tempfile.mkdtemp(prefix="quillhaven-autoplay-")
    log_path = os.path.join(data_dir, "game.log")
    started = time.monotonic()
    completed = False
    peak = None
    with open(log_path, "w") as log_file:
        game = launch(args.game, args.seed, data_dir, log_file)
        bot = Autoplay(game, quiet=args.quiet, trace=args.trace, human=args.player == "human",
                       seed=args.seed, travel=args.travel)
        bot.after_line = args.after_line
        try:
            game.clock(set=START_CLOCK)
            completed = bot.run(stop_stage=args.stages, max_battles=args.battles)
        except (Stuck, AutomationError) as error:
            print(f"autoplay: stuck after {len(bot.battles)} battles: {error}", file=sys.stderr)
            try:
                shown = [n["path"] for n in game.screen().nodes
                         if n["shown"] and n.get("type") in ("Layout", "Button")]
                print("autoplay: shown panels and buttons: " + ", ".join(shown), file=sys.stderr)
            except (AutomationError, OSError, ConnectionError):
                pass
        wall = time.monotonic() - started
        summary = bot.summary(wall, completed)
        peak = peak_memory_kb(game.process.pid)
        game.close()
    summary["peakMemoryKB"] = peak
    summary["seed"] = args.seed
    summary["player"] = args.player
    summary["travel"] = bot.travel
    summary["stagesAsked"] = args.stages
    final = summary["final"]
    print(f"autoplay: {'reached' if completed else 'did not reach'} stage {args.stages}: "
          f"{summary['battles']} battles, {summary['gameSeconds']:.0f} s played, "
          f"account Lv.{final['level']}, gold {final['gold']}, cash {final['cash']}, "
          f"{final['units']} units; wall {wall:.1f} s, game peak memory "
          f"{(peak or 0) / 1024:.1f} MB")
    if args.report:
        os.makedirs(os.path.dirname(os.path.abspath(args.report)), exist_ok=True)
        with open(args.report + ".json", "w") as out:
            json.dump(summary, out, indent=1)
    if args.keep_data:
        shutil.copytree(data_dir, args.keep_data, dirs_exist_ok=True)
    shutil.rmtree(data_dir, ignore_errors=True)
    return 0 if completed else 1


if __name__ == "__main__":
    sys.exit(main())
