#!/usr/bin/env python3
"""The browser build, end to end, in headless Chromium (WebGL 2 on SwiftShader).

Builds the web target (emcmake, build/web), serves it on 127.0.0.1, opens it
at a phone's size and checks, in order:
  1. the title shows at frame 240;
  2. a screenshot at a fixed frame matches the desktop window's at the same
     frame within a tolerance (pictures packed to 256 colours and a different
     rasteriser make small differences; a missing picture or a broken layout
     makes large ones);
  3. a second finger on the title's button presses nothing while the first
     rests elsewhere; one finger (touch events, not the protocol) moves on,
     starts the page's sound (the town's music plays), and Escape is the back
     key there (it opens the quit question, and closes it again);
  4. the first battle is played through the automation protocol, by the same
     Python client and autoplay bot that drive the desktop build (through the
     page's relay), and on to the next story, where a name is typed into the
     name dialog through the page's hidden input (text, a backspace, an input
     method's composition, Enter)
     as a phone keyboard would;
  5. hidden behind another tab the game goes to the background and saves;
     after a reload the save is found in IndexedDB with the name and the
     battles' outcome;
  6. the options' cloud save downloads the save as a file, and the cloud
     load takes it back through the browser's file picker (the game restarts
     from it);
  7. once the service worker has kept its copy, the page starts with the
     server gone (offline).

usage: web_e2e.py SOURCE_DIR DESKTOP_GAME [--build-dir DIR] [--keep DIR]
Exits 77 (CTest's skip) with a message when emscripten or chromium is absent.
"""
import argparse
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP = 77
FRAME = 240                      # the title, with its curtain gone
TOLERANCE = 12.0                 # mean absolute difference per channel, 0..255
LABEL_TOLERANCE = 8.0            # the same over the title's button: "St art" made it 13.5, "Start" 3.4
DESIGN = (640, 1136)             # the design frame the pictures show, y up in the game's bounds
CLOCK = "1797992100"


def build(source, build_dir):
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    if not os.path.exists(os.path.join(build_dir, "build.ninja")):
        subprocess.run(["emcmake", "cmake", "-S", source, "-B", build_dir, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release"], check=True, env=env, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir], check=True, env=env, stdout=subprocess.DEVNULL)
    return os.path.join(build_dir, "site")


def compare(web_png, desktop_png, part=None):
    """Mean difference of the two pictures, or of `part` of them (left, top,
    right, bottom as fractions of the frame)."""
    from PIL import Image, ImageChops, ImageStat
    a = Image.open(web_png).convert("RGB")
    b = Image.open(desktop_png).convert("RGB")
    size = (min(a.width, b.width), min(a.height, b.height))
    a, b = a.resize(size, Image.BILINEAR), b.resize(size, Image.BILINEAR)
    if part:
        box = tuple(round(f * size[i % 2]) for i, f in enumerate(part))
        a, b = a.crop(box), b.crop(box)
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


def desktop_screenshot(source, game, out):
    data = tempfile.mkdtemp(prefix="quillhaven-web-desktop-")
    env = dict(os.environ, QUILLHAVEN_DATA_DIR=data, QUILLHAVEN_CLOCK=CLOCK, QUILLHAVEN_LANG="en")
    run = subprocess.run([os.path.join(source, "tests/platform/xvfb_run.sh"), game, "--frames", str(FRAME),
                          "--screenshot", out, "--seed", "1", "--lang", "en"],
                         cwd=source, env=env, capture_output=True, text=True, timeout=120)
    shutil.rmtree(data, ignore_errors=True)
    if run.returncode != 0 or not os.path.exists(out):
        raise AssertionError(f"the desktop window's screenshot failed (exit {run.returncode}):\n{run.stderr[-2000:]}")


def page_screenshot(browser, out):
    reply = browser.request("screenshot", file="/tmp/frame.png")
    if not reply.get("ok"):
        raise AssertionError(f"the page's screenshot failed: {reply}")
    with open(out, "wb") as f:
        f.write(base64.b64decode(browser.evaluate("Module.qhFileBase64('/tmp/frame.png')")))


def shown_panels(browser):
    """Paths of the shown layouts a scene and its dialogs are made of."""
    matches = browser.request("find", type="Layout")["result"]["matches"]
    return {m["path"] for m in matches if m.get("shown") and m["path"].count("/") <= 3}


def type_a_name(browser, game):
    """The name dialog's field, typed into through the page's hidden input as a
    phone keyboard would: text, a backspace, an input method's composition
    committed, Enter."""
    field = "Panel_name/TextField"
    game.tap(name="TextField")
    game.step(1)
    browser.wait_for("document.activeElement && document.activeElement.id === 'text'", timeout=10)
    before = game.find(path=field)[0].get("text", "")
    browser.call("Input.insertText", text="민아x")
    browser.call("Input.dispatchKeyEvent", type="keyDown", key="Backspace", code="Backspace",
                 windowsVirtualKeyCode=8, nativeVirtualKeyCode=8)
    browser.call("Input.dispatchKeyEvent", type="keyUp", key="Backspace", code="Backspace",
                 windowsVirtualKeyCode=8, nativeVirtualKeyCode=8)
    # A Japanese input method: the candidate shows while composing, then is committed.
    browser.call("Input.imeSetComposition", text="ちゃ", selectionStart=2, selectionEnd=2)
    composing = game.find(path=field)[0].get("text", "")
    assert composing == before + "민아", f"the field took composition text as typed: {composing!r}"
    browser.call("Input.insertText", text="ちゃん")
    shown = game.find(path=field)[0].get("text", "")
    assert shown == before + "민아ちゃん", f"the name field shows {shown!r} after typing, not {before + '민아ちゃん'!r}"
    browser.call("Input.dispatchKeyEvent", type="keyDown", key="Enter", code="Enter", windowsVirtualKeyCode=13)
    browser.call("Input.dispatchKeyEvent", type="keyUp", key="Enter", code="Enter", windowsVirtualKeyCode=13)
    game.step(1)
    browser.wait_for("document.activeElement && document.activeElement.id !== 'text'", timeout=10)
    print(f"web_e2e: typed into the name field through the hidden input: {shown!r}")
    return shown


def touch_node(browser, game, name):
    """A finger on the top-most shown node of that name (real touch events, so
    the page has the user's gesture a file picker needs)."""
    node = next(m for m in game.find(name=name) if m.get("shown"))
    x0, y0, w, h = node["bounds"]
    x = browser.evaluate(f"Module._qh_design_to_css({x0 + w / 2}, {y0 + h / 2}, 0)")
    y = browser.evaluate(f"Module._qh_design_to_css({x0 + w / 2}, {y0 + h / 2}, 1)")
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def cloud_round_trip(browser, shots):
    """The options' cloud save downloads the save as a file; the cloud load
    takes that file back through the browser's file picker and the game
    restarts from it."""
    import quillweb
    from autoplay import Autoplay
    game = quillweb.drive(browser)
    bot = Autoplay(game, quiet=True)
    while game.scene_name() != "MainScene":
        bot.title() if game.scene_name() == "TitleScene" else bot.step(10)
    bot.settle_scene("Button_option")
    bot.tap("Button_option", settle=40)
    downloads = os.path.join(shots, "downloads")
    shutil.rmtree(downloads, ignore_errors=True)
    os.makedirs(downloads)
    browser.call("Page.setDownloadBehavior", behavior="allow", downloadPath=downloads)
    assert bot.tap("Button_save", settle=10), "the options offer no cloud save button"
    saved = os.path.join(downloads, "quillhaven-save.qhsave")
    for _ in range(200):
        if os.path.exists(saved) and os.path.getsize(saved) > 12:
            break
        time.sleep(0.05)
    else:
        raise AssertionError("the cloud save offered no download")
    with open(saved, "rb") as f:
        assert f.read(4) == b"QHS1", "the downloaded save is not a store image"
    browser.call("Page.setInterceptFileChooserDialog", enabled=True)
    browser.events.clear()
    touch_node(browser, game, "Button_load")
    chooser = None
    for _ in range(100):
        browser.evaluate("1")  # lets the events in
        chooser = next((e for e in browser.events if e.get("method") == "Page.fileChooserOpened"), None)
        if chooser:
            break
        time.sleep(0.05)
    assert chooser, "the cloud load opened no file picker"
    browser.call("DOM.setFileInputFiles", files=[saved], backendNodeId=chooser["params"]["backendNodeId"])
    for _ in range(200):
        browser.evaluate("1")
        if any("cloud save restored" in line for line in browser.console):
            break
        time.sleep(0.05)
    else:
        raise AssertionError("the host never restored the chosen file:\n  " + "\n  ".join(browser.console[-10:]))
    for _ in range(60):
        game.step(10)
        if game.scene_name() == "IntroScene":
            break
    assert game.scene_name() == "IntroScene", f"after the cloud load the game is on {game.scene_name()}, not restarting"
    game.close()
    print(f"web_e2e: cloud save downloaded ({os.path.getsize(saved)} bytes); loading it back restarted the game")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("desktop_game")
    parser.add_argument("--build-dir")
    parser.add_argument("--keep", help="folder for the screenshots (default: a temporary one)")
    args = parser.parse_args()
    missing = [tool for tool in ("emcmake", "chromium") if shutil.which(tool) is None]
    if missing:
        print("web_e2e: skipped: " + " and ".join(missing) + " not installed (./quill installs emscripten and chromium)")
        return SKIP
    source = os.path.abspath(args.source)
    sys.path.insert(0, os.path.join(source, "platform/web"))
    sys.path.insert(0, os.path.join(source, "tools"))
    sys.path.insert(0, os.path.join(source, "tools/examples"))
    import quillweb
    from play_one_battle import to_first_briefing

    site = build(source, os.path.abspath(args.build_dir or os.path.join(source, "build/web")))
    shots = args.keep or tempfile.mkdtemp(prefix="quillhaven-web-shots-")
    os.makedirs(shots, exist_ok=True)
    server = quillweb.serve(site)
    url = (f"http://127.0.0.1:{server.server_address[1]}/index.html"
           f"?automation=1&fixed=1&lang=en&seed=1&clock={CLOCK}")
    browser = quillweb.Browser(390, 844)
    try:
        # 1. The title, on the browser's own frames.
        browser.open(url)
        browser.wait_for("window.Module && Module.qhScene === 'IntroScene'", timeout=60)
        assert browser.request("hello")["result"]["mode"] == "browser"
        browser.request("step", frames=FRAME - 1)
        scene = browser.evaluate("Module.qhScene")
        assert scene == "TitleScene", f"after {FRAME} frames the page shows {scene}, not the title"
        print(f"web_e2e: the title shows at frame {FRAME}")

        # 2. The same frame as the desktop window.
        web_png = os.path.join(shots, "web_title.png")
        page_screenshot(browser, web_png)
        desktop_png = os.path.join(shots, "desktop_title.png")
        if shutil.which("Xvfb"):
            desktop_screenshot(source, args.desktop_game, desktop_png)
            difference = compare(web_png, desktop_png)
            print(f"web_e2e: title against the desktop's: mean difference {difference:.2f} (at most {TOLERANCE})")
            assert difference <= TOLERANCE, f"the browser's title differs from the desktop's by {difference:.2f}"
            # A word spaced differently hardly moves the whole frame's mean; its button does.
            x, y, w, h = browser.request("find", path="TitleScene/Panel_1/Button_1")["result"]["matches"][0]["bounds"]
            part = (x / DESIGN[0], 1 - (y + h) / DESIGN[1], (x + w) / DESIGN[0], 1 - y / DESIGN[1])
            difference = compare(web_png, desktop_png, part)
            print(f"web_e2e: the title's button against the desktop's: mean difference {difference:.2f} "
                  f"(at most {LABEL_TOLERANCE})")
            assert difference <= LABEL_TOLERANCE, \
                f"the browser's \"Start\" button differs from the desktop's by {difference:.2f}"
        else:
            print("web_e2e: no Xvfb here for the desktop window: the comparison is left out")

        # 3. A finger on the title's button, as the phone's touch screen gives it.
        button = browser.request("find", path="TitleScene/Panel_1/Button_1")["result"]["matches"][0]["bounds"]
        browser.request("step", frames=80)  # the title's curtain lets touches through once it is gone
        cx, cy = button[0] + button[2] / 2, button[1] + button[3] / 2
        x = browser.evaluate(f"Module._qh_design_to_css({cx}, {cy}, 0)")
        y = browser.evaluate(f"Module._qh_design_to_css({cx}, {cy}, 1)")
        # With two fingers the first one counts: a second finger on the button,
        # while the first rests on the sky, presses nothing.
        sky = {"x": 20, "y": 120, "id": 1}
        on_button = {"x": x, "y": y, "id": 2}
        for kind, points in (("touchStart", [sky]), ("touchStart", [sky, on_button]), ("touchEnd", [sky]),
                             ("touchEnd", [])):
            browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        browser.request("step", frames=150)
        assert browser.evaluate("Module.qhScene") == "TitleScene", "a second finger pressed the title's button"
        for kind in ("touchStart", "touchEnd"):
            points = [{"x": x, "y": y, "id": 7}] if kind == "touchStart" else []
            browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        browser.request("step", frames=150)  # the button's press, the curtain, the loading hub
        scene = browser.evaluate("Module.qhScene")
        assert scene != "TitleScene", f"a touch on the title's button at ({x:.0f}, {y:.0f}) left the page on {scene}"
        print(f"web_e2e: a touch on the title's button at CSS ({x:.0f}, {y:.0f}) went on to {scene}")

        # The touch started the page's sound: the town's music plays through Web Audio.
        browser.request("step", frames=150)
        audio = browser.wait_for("Module.qhAudio.state().playing && Module.qhAudio.state()", timeout=15)
        print(f"web_e2e: sound {audio['context']}, music {audio['music']} playing")

        # Escape is the back key: in the town it asks whether to quit, and again closes that question.
        def quit_question_shown():
            return "MainScene/Panel_yesno" in shown_panels(browser)
        def press_escape():
            for kind in ("keyDown", "keyUp"):
                browser.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape", windowsVirtualKeyCode=27)
        # A first visit opens on the portrait choice: back takes the portrait shown and closes it.
        if "MainScene/Panel_event" in shown_panels(browser):
            press_escape()
            browser.request("step", frames=60)
            assert "MainScene/Panel_event" not in shown_panels(browser), "Escape left the portrait choice open"
        assert not quit_question_shown()
        for expected in (True, False):
            press_escape()
            browser.request("step", frames=30)
            assert quit_question_shown() == expected, f"after Escape the quit question is {'not ' * expected}shown"
        print("web_e2e: Escape opened the town's quit question and closed it again")

        # 4. The first battle, through the protocol, by the desktop's client and bot.
        game = quillweb.drive(browser)
        bot, mission = to_first_briefing(game)
        typed = []
        dismiss = bot.dismiss

        def type_then_dismiss(view, *rest, **named):
            # The bot closes the name dialog keeping the default name; type into it first.
            if not typed and view.top("TextField", under="Panel_name"):
                typed.append(type_a_name(browser, game))
                view = game.view()
            return dismiss(view, *rest, **named)
        bot.dismiss = type_then_dismiss
        bot.brief(mission)
        while game.scene_name() != "GameScene":
            bot.step(10)
        bot.fight()
        played = bot.battles[-1]
        print(f"web_e2e: first battle {'won' if played['won'] else 'lost'} in {played['seconds']} s, "
              f"{played['touches']} touches")
        # The next story asks for the player's name: the bot plays on to the next battle.
        bot.run(max_battles=2)
        assert typed, "the name dialog never showed before the second battle"
        game.step(120)
        profile = game.profile()
        assert profile["name"] == typed[0], f"the profile's name is {profile['name']!r}, typed {typed[0]!r}"
        page_screenshot(browser, os.path.join(shots, "web_after_battle.png"))
        game.close()

        # 5. Another tab hides the page: the game goes to the background and
        # saves; back in front it goes on. Saved in IndexedDB, a reload finds it.
        writes = browser.evaluate("Module.qhRecordWrites")
        other = browser.call("Target.createTarget", url="about:blank")["targetId"]
        browser.wait_for("document.visibilityState === 'hidden' && Module.qhRecordWrites > " + str(writes), timeout=20)
        browser.call("Target.closeTarget", targetId=other)
        browser.wait_for("document.visibilityState === 'visible'", timeout=20)
        print("web_e2e: hidden behind another tab, the game saved")
        browser.wait_for("Module.qhPendingWrites === 0", timeout=20)
        browser.open(url)
        browser.wait_for("window.Module && Module.qhScene === 'IntroScene'", timeout=60)
        assert browser.evaluate("Module.qhFiles.has('/quillhaven/settings.db')"), "no save record in IndexedDB"
        again = browser.request("profile")["result"]
        kept = ("name", "gold", "accountLevel", "accountExp", "nowStage", "kindsOwned")
        for key in kept:
            assert again.get(key) == profile.get(key), f"after a reload {key} is {again.get(key)}, saved {profile.get(key)}"
        print("web_e2e: after a reload the save holds the battle's outcome: " +
              ", ".join(f"{k} {again.get(k)}" for k in kept))

        # 6. The options' cloud save and load: a download and an upload.
        cloud_round_trip(browser, shots)

        # 7. Offline: a visit without automation installs the service worker and
        # its copy of the game; with the server gone, the page still starts.
        browser.open(url.split("?")[0] + "?lang=en")
        browser.wait_for("window.Module && Module.qhScene", timeout=60)
        cached = """navigator.serviceWorker.ready.then(async () => {
            const names = (await caches.keys()).filter((n) => n.startsWith('quillhaven-'));
            return names.length ? (await (await caches.open(names[0])).keys()).length : 0; })"""
        for _ in range(200):
            if browser.evaluate(cached, await_promise=True) >= 8:
                break
            time.sleep(0.05)
        else:
            raise AssertionError("the service worker never kept the game's files")
        server.shutdown()
        server.server_close()
        browser.open(url.split("?")[0] + "?lang=en")
        browser.wait_for("window.Module && Module.qhScene", timeout=60)
        print(f"web_e2e: offline, from the service worker's copy, the page starts: {browser.evaluate('Module.qhScene')}")
        thrown = [line for line in browser.console if line.startswith("exception:")]
        assert not thrown, "the page threw:\n  " + "\n  ".join(thrown)
    finally:
        log = "\n  ".join(browser.console[-15:])
        browser.close()
        server.shutdown()
        server.server_close()
    print("web_e2e: page log (last lines):\n  " + log)
    return 0


if __name__ == "__main__":
    sys.exit(main())
