#!/usr/bin/env python3
"""Example: start a fresh game, walk to the town and print its tree: every
shown node with its type, text and world box.

    python3 tools/examples/dump_town.py [build/rel/platform/quillhaven]
"""

import sys

from common import fresh_game, to_town


def show(node, depth=0):
    if not node.get("visible", True):
        return
    text = f" {node['text']!r}" if node.get("text") else ""
    print(f"{'  ' * depth}{node['name'] or '-'} ({node['type']}){text} {node.get('bounds')}")
    for child in node.get("children", []):
        show(child, depth + 1)


def main():
    with fresh_game(sys.argv[1] if len(sys.argv) > 1 else None) as game:
        to_town(game)
        show(game.dump())
    return 0


if __name__ == "__main__":
    sys.exit(main())
