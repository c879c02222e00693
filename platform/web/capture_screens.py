#!/usr/bin/env python3
"""Screenshots of the browser build in headless Chromium: the title and the
town in English, Korean and Japanese, at a phone's size (390 x 844 CSS
pixels, device scale 2) and a desktop window's (1280 x 800).

    python3 platform/web/capture_screens.py [OUT_DIR]   (default docs/screenshots/web)

Builds build/web when needed. The pictures are what the page shows, the
letterbox bars included.
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "platform/web"))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tests/web"))

import quillweb  # noqa: E402
from web_e2e import build  # noqa: E402
from autoplay import Autoplay  # noqa: E402

VIEWPORTS = {"phone": (390, 844, 2), "desktop": (1280, 800, 1)}


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "docs/screenshots/web"))
    os.makedirs(out, exist_ok=True)
    site = build(ROOT, os.path.join(ROOT, "build/web"))
    server = quillweb.serve(site)
    for lang in ("en", "ko", "ja"):
        for kind, (width, height, scale) in VIEWPORTS.items():
            browser = quillweb.Browser(width, height, scale)
            try:
                browser.open(f"http://127.0.0.1:{server.server_address[1]}/index.html"
                             f"?automation=1&fixed=1&lang={lang}&seed=1&clock=1797992100")
                browser.wait_for("window.Module && Module.qhScene", timeout=60)
                game = quillweb.drive(browser)
                game.step(240)
                browser.evaluate("new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))", True)
                browser.screenshot(os.path.join(out, f"title_{lang}_{kind}.jpg"))
                bot = Autoplay(game, quiet=True)
                bot.title()
                while game.scene_name() != "MainScene":
                    bot.step(10)
                bot.step(150)
                browser.evaluate("new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))", True)
                browser.screenshot(os.path.join(out, f"town_{lang}_{kind}.jpg"))
                game.close()
                print(f"capture_screens: {lang} {kind} done")
            finally:
                browser.close()
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
