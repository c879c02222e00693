#!/usr/bin/env python3
"""The first hour in the window, photographed: plays a fresh save with the
autoplay bot's policy through the window build (under Xvfb, or on your own
display) and writes a screenshot the first time each screen a new player
meets shows up: the title, the town's guided hand, the world map (while its
curtain opens and after), the story pages, a battle with its effects, the
result, the nest tab, the book and the unit info.

    tests/platform/xvfb_run.sh python3 tools/first_hour_tour.py \
        --game build/release/platform/quillhaven --out /tmp/tour --lang en

Only the Python standard library is used (and the game's own "screenshot"
request).
"""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from autoplay import START_CLOCK, Autoplay as Bot, Stuck  # noqa: E402
from quill_client import AutomationError, Game  # noqa: E402


class Tour(Bot):
    def __init__(self, game, out, **kw):
        super().__init__(game, quiet=True, **kw)
        self.out = out
        self.taken = set()

    def shot(self, name, again=False):
        if name in self.taken and not again:
            return
        self.taken.add(name)
        path = os.path.join(self.out, name + ".png")
        self.game.screenshot(path)
        print("shot", path, flush=True)

    def title(self):
        screen = self.wait_shown("Button_1", frames=600)
        if screen is None:
            raise Stuck("the title never offers its button")
        self.step(20)
        self.shot("title")
        super().title()

    def settle_scene(self, ready_button, frames=900):
        scene = self.game.scene_name()
        if scene == "WorldScene" and "world_curtain" not in self.taken:
            self.step(40)   # past the black cover: the doors slide off
            self.shot("world_curtain")
        screen = super().settle_scene(ready_button, frames)
        if scene == "MainScene":
            self.shot("town")
        elif scene == "WorldScene" and "world" not in self.taken:
            self.step(50)   # the city map zooms away
            self.shot("world")
        return screen

    def dismiss(self, screen):
        if screen.shown("Panel_event") and screen.top("Button_event", under="Panel_event") is not None:
            n = len([t for t in self.taken if t.startswith("story")])
            if n < 4:
                self.step(30)
                self.shot("story%d" % (n + 1))
        if screen.shown("Panel_event") and screen.top("Button_close", under="Panel_event") is not None:
            self.shot("town_first_event")
        if screen.shown("Panel_summon"):
            self.shot("summoned")
        if screen.shown("Panel_name"):
            self.shot("name")
        return super().dismiss(screen)

    def open_shop(self):
        opened = super().open_shop()
        if opened:
            self.step(30)
            self.shot("nest")
        return opened

    def town(self):
        self.settle_scene("Button_battle")
        screen = self.game.view()
        if screen.top("tutorial") is not None or screen.shown("tutorial"):
            self.shot("hand_%d" % self.profile()["nowStage"])
        super().town()

    def fight(self):
        # a few frames after the first touches: the rings and bullets fly
        original = self.game.tap
        taps = {"n": 0}

        def tap_and_shoot(*a, **k):
            reply = original(*a, **k)
            if k.get("path", "").startswith("GameScene/GameScene/Panel_1/"):
                taps["n"] += 1
                if taps["n"] in (1, 3, 6):
                    self.step(8)
                    self.shot("battle_%d" % taps["n"])
            return reply

        self.game.tap = tap_and_shoot
        try:
            super().fight()
        finally:
            self.game.tap = original

    def leave_result(self):
        if self.wait_shown("Button_close", under="Panel_result", frames=3000, every=20) is not None:
            self.step(120)
            self.shot("result")
        super().leave_result()

    def visit_town_screens(self):
        """The book and one unit's info, from the town."""
        if self.game.scene_name() != "MainScene":
            return
        self.settle_scene("Button_battle")
        if self.tap("Button_book", settle=60):
            self.shot("book")
            self.close_panel("Panel_book")
        units = self.roster()["units"]
        if units and self.open_unit(units[0]["id"]):
            self.step(40)
            self.shot("info")
            self.close_panel("Panel_Info")
        if self.tap("Button_quest", settle=60):
            self.shot("quests")
            self.close_panel("Panel_mission")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", default="build/release/platform/quillhaven")
    ap.add_argument("--out", required=True)
    ap.add_argument("--lang", default="en")
    ap.add_argument("--battles", type=int, default=3)
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args(argv)
    os.makedirs(a.out, exist_ok=True)
    data = tempfile.mkdtemp(prefix="quillhaven-tour-")
    env = dict(os.environ, QUILLHAVEN_DATA_DIR=data, QUILLHAVEN_CLOCK=str(START_CLOCK), QUILLHAVEN_LANG=a.lang)
    env.pop("QUILLHAVEN_GPS", None)
    with open(os.path.join(a.out, "game.log"), "w") as log:
        game = Game.launch([a.game, "--seed", str(a.seed), "--automation", "stdio"], env=env, stderr=log)
        with game:
            tour = Tour(game, a.out)
            try:
                tour.run(stop_stage=15, max_battles=a.battles)
                for _ in range(400):
                    if game.scene_name() == "MainScene":
                        break
                    if game.scene_name() == "WorldScene":
                        tour.settle_scene("Button_back")
                        tour.tap_until_scene_changes("Button_back")
                    else:
                        tour.step(10)
                tour.visit_town_screens()
            except (Stuck, AutomationError) as err:
                print("tour stopped:", err, file=sys.stderr)
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
