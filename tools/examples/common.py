"""What the examples share: start the headless game on a fresh save of its
own (a temp folder, English, a fixed seed and a fixed wall clock), so each
example repeats exactly."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from quill_client import Game  # noqa: E402,F401

DEFAULT_GAME = "build/rel/platform/quillhaven"


def fresh_game(game_path=None, seed=1):
    data = tempfile.mkdtemp(prefix="quillhaven-example-")
    env = dict(os.environ, QUILLHAVEN_DATA_DIR=data, QUILLHAVEN_CLOCK="1797992100", QUILLHAVEN_LANG="en")
    return Game.launch([game_path or DEFAULT_GAME, "--headless", "--seed", str(seed)], env=env,
                       stderr=open(os.path.join(data, "game.log"), "w"))


def to_town(game):
    """Title -> its button -> the town, the way a player gets there."""
    game.wait("visible", path="TitleScene/Panel_1/Button_1", frames=600)
    game.step(80)                       # the title's curtain lets touches through once it is gone
    game.tap(path="TitleScene/Panel_1/Button_1")
    for _ in range(60):
        if game.scene_name() == "MainScene":
            break
        game.step(10)
    game.step(90)                       # the town's curtain opens
