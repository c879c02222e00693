#!/usr/bin/env bash
# Captures the six main screens (title, town, world map, briefing, battle,
# result) in English, Korean and Japanese as the game itself draws them, and
# lays each language out as one strip for the README: docs/screenshots/screens_<lang>.jpg
# (and the town alone, docs/screenshots/town.png); the other screens (story
# page, shop tabs, unit info, book, quests, options, name dialog) go to
# docs/screenshots/screens_more_<lang>.jpg.
# The pictures come from the window tests' scene shots (tests/platform/SceneShotsTest.cpp),
# which walk the real game under a private Xvfb display.
# Usage: tools/capture_screens.sh [BUILD_DIR]   (default build/release; builds test_platform)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cmake --build "$build" --target test_platform >/dev/null
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
QH_SHOTS_DIR="$shots" tests/platform/xvfb_run.sh "$build/tests/test_platform" --gtest_filter='SceneShots*' --gtest_brief=1
mkdir -p docs/screenshots
/usr/bin/python3 - "$shots" <<'PY'
import sys
from PIL import Image
shots = sys.argv[1]
names = ["title", "town", "world", "briefing", "battle", "result"]
for lang in ["en", "ko", "ja"]:
    pictures = [Image.open(f"{shots}/{name}_{lang}.png").convert("RGB") for name in names]
    gap = 10
    sheet = Image.new("RGB", (sum(p.width for p in pictures) + gap * (len(pictures) - 1),
                              max(p.height for p in pictures)), (20, 20, 30))
    x = 0
    for picture in pictures:
        sheet.paste(picture, (x, 0))
        x += picture.width + gap
    sheet.thumbnail((2400, 1000))
    sheet.save(f"docs/screenshots/screens_{lang}.jpg", quality=85, optimize=True)
    print(f"docs/screenshots/screens_{lang}.jpg", sheet.size)
# The other screens, five to a row: a story page, the shop's three tabs, unit
# info, the book, the quest board, the options and the name dialog.
more = ["story", "shop_nest", "shop_gold", "shop_cash", "unit_info", "book", "quests", "options", "name"]
for lang in ["en", "ko", "ja"]:
    pictures = [Image.open(f"{shots}/{name}_{lang}.png").convert("RGB") for name in more]
    gap, columns = 10, 5
    w, h = pictures[0].size
    rows = (len(pictures) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * w + gap * (columns - 1), rows * h + gap * (rows - 1)), (20, 20, 30))
    for i, picture in enumerate(pictures):
        sheet.paste(picture, ((i % columns) * (w + gap), (i // columns) * (h + gap)))
    sheet.thumbnail((2400, 2400))
    sheet.save(f"docs/screenshots/screens_more_{lang}.jpg", quality=85, optimize=True)
    print(f"docs/screenshots/screens_more_{lang}.jpg", sheet.size)
# The README's picture of the town.
Image.open(f"{shots}/town_en.png").save("docs/screenshots/town.png", optimize=True)
PY
