#!/usr/bin/env python3
"""pack_assets.py on a small res/ tree: the font files give way to the subset
(listed in links.txt), but everything else beside them stays, above all the
measurements the engine lays text out from; without them the browser spaces
every label by estimate.

usage: pack_assets_test.py SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile


def main():
    source = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="quillhaven-pack-") as work:
        res = os.path.join(work, "res")
        files = {
            "GameRes/font/font_en_kr.ttf": b"\0\1\0\0font",
            "GameRes/font/font_en_kr.metrics": b"units 1000\nadv 65 90 600\n",
            "GameRes/font/font_jp.ttf": b"\0\1\0\0font",
            "GameRes/font/font_jp.metrics": b"units 1000\nadv 65 90 600\n",
            "GameRes/font/LICENSE-noto-cjk.txt": b"licence\n",
            "GameRes/txt/message_en.txt": b"Start\n",
            "TitleScene.csb": b"<LayoutFile/>\n",
        }
        for name, data in files.items():
            os.makedirs(os.path.dirname(os.path.join(res, name)), exist_ok=True)
            with open(os.path.join(res, name), "wb") as f:
                f.write(data)
        out = os.path.join(work, "pack")
        subprocess.run([sys.executable, os.path.join(source, "platform/web/pack_assets.py"), "--res", res,
                        "--out", out, "--jobs", "1"], check=True)
        packed = set()
        for folder, _, names in os.walk(os.path.join(out, "res")):
            packed.update(os.path.relpath(os.path.join(folder, n), os.path.join(out, "res")) for n in names)
        expected = {name for name in files if not name.endswith(".ttf")}
        with open(os.path.join(out, "fonts", "links.txt")) as f:
            links = f.read().split()
    faults = []
    if packed != expected:
        faults.append(f"packed {sorted(packed)}, expected {sorted(expected)}")
    if links != ["res/GameRes/font/font_en_kr.ttf", "res/GameRes/font/font_jp.ttf"]:
        faults.append(f"links.txt lists {links}")
    for fault in faults:
        print("pack_assets_test: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
