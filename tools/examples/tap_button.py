#!/usr/bin/env python3
"""Example: tap "Button_1" on the title and wait for the town, reading the
reply of each request.

    python3 tools/examples/tap_button.py [build/rel/platform/quillhaven]
"""

import sys

from common import fresh_game


def main():
    with fresh_game(sys.argv[1] if len(sys.argv) > 1 else None) as game:
        print("hello:", game.hello())
        waited = game.wait("visible", name="Button_1", frames=600)
        print(f"Button_1 shown after {waited['frames']} frames")
        game.step(80)
        reply = game.tap(name="Button_1")
        print("tap taken by", reply["owner"], "at frame", reply["frame"])
        for _ in range(60):
            if game.scene_name() == "MainScene":
                break
            game.step(10)
        print("now in", game.scene_name(), "at frame", game.step(0))
        return 0 if game.scene_name() == "MainScene" else 1


if __name__ == "__main__":
    sys.exit(main())
