#!/usr/bin/env python3
"""Benchmarks of the browser build in headless Chromium (WebGL 2 on SwiftShader).

    python3 bench/web/web_bench.py [--battles 20] [--json FILE]

Builds build/web when needed, serves it on 127.0.0.1 and measures:
  - load: seconds from opening the page to the first drawn scene and to the
    title (the title comes after the intro's 2.5 s), and the bytes the page
    transferred (compressed, as the server sends them);
  - frames: in a battle, the interval between the browser's animation frames
    (fps) and the game's own work per frame (update and draw), mean and worst;
  - memory: the size of the wasm memory after the autoplay bot has played N
    battles (by the protocol, the frames stepped at 1/60 s).
Goals: at most 12 MB transferred, the title within 4 s, 60 fps, 256 MB.
"""
import argparse
import json
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "platform/web"))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tests/web"))
sys.path.insert(0, os.path.join(ROOT, "tools/examples"))

import quillweb  # noqa: E402
from web_e2e import build  # noqa: E402
from play_one_battle import to_first_briefing  # noqa: E402

SAMPLE_FRAMES = """new Promise((done) => {
  const stamps = [];
  const tick = (t) => { stamps.push(t); if (stamps.length < 241) requestAnimationFrame(tick); else done(stamps); };
  requestAnimationFrame(tick);
})"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--battles", type=int, default=20)
    parser.add_argument("--json")
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build/web"))
    args = parser.parse_args()
    site = build(ROOT, os.path.abspath(args.build_dir))
    server = quillweb.serve(site)
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    results = {}

    browser = quillweb.Browser(390, 844)
    try:
        start = time.time()
        browser.open(base + "?lang=en&seed=1")
        browser.wait_for("window.Module && Module.qhScene", timeout=60, interval=0.01)
        results["first_scene_s"] = round(time.time() - start, 2)
        browser.wait_for("Module.qhScene === 'TitleScene'", timeout=60, interval=0.01)
        results["title_s"] = round(time.time() - start, 2)
        time.sleep(0.5)
        results["transferred_mb"] = round(browser.bytes_received() / 1e6, 2)
    finally:
        browser.close()

    browser = quillweb.Browser(390, 844)
    try:
        browser.open(base + "?automation=1&fixed=1&lang=en&seed=1&clock=1797992100")
        browser.wait_for("window.Module && Module.qhScene", timeout=60)
        game = quillweb.drive(browser)
        bot, mission = to_first_briefing(game)
        bot.brief(mission)
        while game.scene_name() != "GameScene":
            bot.step(10)
        bot.step(120)
        game.request("resume")  # real time: the browser's animation frames drive the battle
        stamps = browser.evaluate(SAMPLE_FRAMES, await_promise=True)
        intervals = [b - a for a, b in zip(stamps, stamps[1:])]
        results["battle_frame_interval_ms"] = round(sum(intervals) / len(intervals), 2)
        results["battle_fps"] = round(1000.0 * len(intervals) / (stamps[-1] - stamps[0]), 1)
        results["battle_work_ms_mean"] = round(browser.evaluate("Module._qh_frame_ms(0)"), 2)
        results["battle_work_ms_worst"] = round(browser.evaluate("Module._qh_frame_ms(1)"), 2)
        game.step(1)  # the protocol holds the clock again
        bot.fight()
        try:
            bot.run(max_battles=args.battles)
        except Exception:
            print("\n".join(browser.console[-25:]), file=sys.stderr)
            raise
        results["battles_played"] = len(bot.battles)
        results["wasm_memory_mb"] = round(browser.evaluate("HEAPU8.length") / (1 << 20), 1)
        game.close()
    finally:
        browser.close()
        server.shutdown()

    goals = {"transferred_mb": 12, "title_s": 4, "wasm_memory_mb": 256}
    for key, value in results.items():
        goal = goals.get(key)
        print(f"{key:28s} {value}" + (f"   (goal at most {goal})" if goal else ""))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
