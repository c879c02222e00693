#!/usr/bin/env python3
"""Example: play the first battle of a fresh save by touching the units
(through the autoplay bot's battle loop), record its touches, then replay the
record from the same save in a second game and check that the replay ends
the same way.

    python3 tools/examples/play_one_battle.py [build/rel/platform/quillhaven]
"""

import os
import sys
import tempfile

from common import fresh_game

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from autoplay import Autoplay  # noqa: E402


def to_first_briefing(game):
    """Title, town, world map, the main portal, its story, the briefing with
    the loan team: returns the bot, standing on the "Start" button."""
    bot = Autoplay(game, quiet=True)
    while game.scene_name() != "WorldScene":
        bot.title() if game.scene_name() == "TitleScene" else bot.step(10)
        if game.scene_name() == "MainScene":
            bot.settle_scene("Button_battle")
            bot.tap_until_scene_changes("Button_battle")
    bot.settle_scene("Button_back")
    mission = next(s for s in game.missions()["slots"] if s["ready"])
    bot.mission = mission
    bot.tap("Button_portal0", settle=60)
    while not game.view().top("Button_start", under="Panel_stage"):
        bot.dismiss(game.view()) or bot.step(15)
    return bot, mission


def main():
    game_path = sys.argv[1] if len(sys.argv) > 1 else None
    record = os.path.join(tempfile.mkdtemp(prefix="quillhaven-replay-"), "first.replay")

    with fresh_game(game_path) as game:
        bot, mission = to_first_briefing(game)
        game.record(record, seed=4242)
        bot.brief(mission)                 # the best team, then "Start"
        while game.scene_name() != "GameScene":
            bot.step(10)
        bot.fight()
        saved = game.stop_recording()
        played = bot.battles[-1]
        print(f"played: {'won' if played['won'] else 'lost'} in {played['seconds']} s "
              f"with {played['touches']} touches; {saved['touches']} recorded in {saved['file']}")

    with fresh_game(game_path) as game:
        bot, mission = to_first_briefing(game)
        bot.brief(mission)                 # the same team in the same slots...
        replayed = game.replay(record)     # ...but the touches come from the record
        print(f"replayed: {replayed['result']} after {replayed['frames']} battle frames")
    return 0 if (replayed["result"] == "won") == played["won"] else 1


if __name__ == "__main__":
    sys.exit(main())
