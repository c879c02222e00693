#!/usr/bin/env python3
"""Client of the game's automation protocol (docs/automation.md).

Library:
    from quill_client import Game
    with Game.launch(["build/release/platform/quillhaven", "--headless"]) as game:
        game.wait("visible", name="Button_1", frames=600)
        game.tap(name="Button_1")
        print(game.dump(depth=2))

    Game.connect(port) talks to a game already started with
    "--automation tcp:PORT"; Game.launch starts one on stdin/stdout.

CLI (one request per call, or a script of JSON lines):
    quill_client.py --port 5555 hello
    quill_client.py --port 5555 tap --name Button_1
    quill_client.py --port 5555 step --frames 60
    quill_client.py --port 5555 raw '{"cmd":"find","type":"Button"}'
    quill_client.py --launch build/release/platform/quillhaven -- dump --depth 3

Only the Python standard library is used.
"""

import argparse
import json
import socket
import subprocess
import sys


class AutomationError(Exception):
    """An error reply: .code is the protocol's error code."""

    def __init__(self, code, message, request):
        super().__init__(f"{code}: {message} (request {json.dumps(request)[:200]})")
        self.code = code
        self.message = message
        self.request = request


class Game:
    """One connection to a running game. Every method sends one request and
    returns its "result", or raises AutomationError."""

    def __init__(self, reader, writer, process=None, sock=None):
        self._reader = reader
        self._writer = writer
        self._process = process
        self._sock = sock
        self._next_id = 1

    # ---- connecting ----------------------------------------------------------
    @classmethod
    def connect(cls, port, host="127.0.0.1", timeout=60.0):
        sock = socket.create_connection((host, port), timeout=timeout)
        return cls(sock.makefile("rb"), sock.makefile("wb"), sock=sock)

    @classmethod
    def launch(cls, command, env=None, stderr=None):
        """Starts the game with the protocol on its stdin/stdout. `stderr`
        takes the game's own output (a file, subprocess.DEVNULL; default:
        this process's standard error)."""
        process = subprocess.Popen(list(command) + ["--automation", "stdio"],
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env, stderr=stderr)
        return cls(process.stdout, process.stdin, process=process)

    @property
    def process(self):
        """The game's process when this client started it, else None."""
        return self._process

    def close(self):
        try:
            if self._process is not None and self._process.poll() is None:
                try:
                    self.request("quit")
                except (AutomationError, OSError, ConnectionError):
                    pass
                self._writer.close()
                self._process.wait(timeout=30)
            elif self._sock is not None:
                self._sock.close()
        finally:
            if self._process is not None and self._process.poll() is None:
                self._process.kill()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # ---- the wire ------------------------------------------------------------
    def request(self, cmd, **fields):
        message = {"id": self._next_id, "cmd": cmd}
        self._next_id += 1
        message.update({k: v for k, v in fields.items() if v is not None})
        self._writer.write((json.dumps(message) + "\n").encode("utf-8"))
        self._writer.flush()
        line = self._reader.readline()
        if not line:
            raise ConnectionError("the game closed the connection")
        reply = json.loads(line)
        if not reply.get("ok"):
            error = reply.get("error", {})
            raise AutomationError(error.get("code"), error.get("message"), message)
        return reply.get("result", {})

    # ---- requests --------------------------------------------------------------
    def hello(self):
        return self.request("hello")

    def dump(self, path=None, name=None, depth=None):
        return self.request("dump", path=path, name=name, depth=depth)["tree"]

    def find(self, name=None, path=None, type=None, text=None):
        return self.request("find", name=name, path=path, type=type, text=text)["matches"]

    def tap(self, path=None, name=None, point=None):
        return self.request("tap", path=path, name=name, point=point)

    def longpress(self, path=None, name=None, point=None, seconds=1.0):
        return self.request("longpress", path=path, name=name, point=point, seconds=seconds)

    def drag(self, delta, path=None, name=None, point=None, steps=5):
        return self.request("drag", path=path, name=name, point=point, delta=delta, steps=steps)

    def back(self):
        return self.request("back")

    def step(self, frames=1, delta=None):
        return self.request("step", frames=frames, delta=delta)["frame"]

    def timescale(self, scale):
        return self.request("timescale", scale=scale)

    def wait(self, condition, path=None, name=None, text=None, frames=600):
        return self.request("wait", **{"for": condition}, path=path, name=name, text=text, frames=frames)

    def exists(self, path=None, name=None):
        return bool(self.find(path=path, name=name))

    def visible(self, name):
        return any(m.get("shown") for m in self.find(name=name))

    def get_setting(self, key, type="string"):
        return self.request("settings.get", key=key, type=type)["value"]

    def set_setting(self, key, value, type="string"):
        return self.request("settings.set", key=key, value=value, type=type)

    def screenshot(self, file):
        return self.request("screenshot", file=file)

    def roster(self):
        return self.request("roster")

    def missions(self):
        return self.request("missions")

    def profile(self):
        return self.request("profile")

    def replay(self, file, frames=None):
        return self.request("replay", file=file, frames=frames)

    def record(self, file, seed=None):
        return self.request("record", file=file, seed=seed)

    def stop_recording(self):
        return self.request("record", stop=True)

    def battle(self):
        return self.request("battle")

    def battle_wait(self, frames=600):
        return self.request("battle.wait", frames=frames)

    def clock(self, set=None, advance=None):
        return self.request("clock", set=set, advance=advance)["now"]

    def gps(self, position):
        """"latitude,longitude,address", or None for no position."""
        return self.request("gps", position=position)

    # ---- what is on the screen --------------------------------------------------
    def screen(self, path=None):
        """The running scene (or the node at `path`) as a Screen."""
        return Screen(self.dump(path=path))

    def view(self, depth=3):
        """A cheap look at the screen: the top `depth` levels of the tree
        (the dialog panels and whether they are shown) from one shallow
        dump, for all() / shown(); top() and text() reach any node through
        "find". The same questions as Screen."""
        return View(self, depth)

    def scene_name(self):
        """The name of the running scene's layout root ("TitleScene",
        "MainScene", "WorldScene", "GameScene", ...), or "" between scenes."""
        try:
            tree = self.dump(depth=1)
        except AutomationError as error:
            if error.code == "no_scene":
                return ""
            raise
        children = tree.get("children", [])
        return children[0]["name"] if children else tree.get("name", "")

    def tap_shown(self, name, under=None, screen=None):
        """Taps the top-most shown node of that name (below the node named
        `under`, when given). Returns the reply, or raises AutomationError
        ("not_found" when no such node is shown)."""
        node = (screen or self.view()).top(name, under=under)
        if node is None:
            raise AutomationError("not_found", f"no shown node named {name!r}", {"name": name, "under": under})
        return self.tap(path=node["path"])


def _under(node, under):
    return under is None or f"/{under}/" in "/" + node.get("path", "")


def _reachable(node):
    bounds = node.get("bounds") or [0, 0, 0, 0]
    return node.get("shown", True) and bounds[2] > 1 and bounds[3] > 1


class View:
    """See Game.view()."""

    def __init__(self, game, depth):
        self._game = game
        self._depth = depth
        self._shallow = Screen(game.dump(depth=depth))
        self._found = {}

    def _find(self, name):
        if name not in self._found:
            self._found[name] = self._game.find(name=name)
        return self._found[name]

    def all(self, name, under=None, shown=True):
        """Nodes of that name within the shallow dump's depth (the scene's
        panels); deeper nodes are reached with top()."""
        return self._shallow.all(name, under=under, shown=shown)

    def shown(self, name, under=None):
        return bool(self.all(name, under=under))

    def top(self, name, under=None):
        for node in reversed(self._find(name)):
            if _reachable(node) and _under(node, under):
                return node
        return None

    def text(self, name, under=None):
        found = [n for n in self._find(name) if n.get("shown") and _under(n, under)]
        return found[-1].get("text", "") if found else None


class Screen:
    """A dump flattened in draw order: every node record with its path, and
    whether it and its ancestors are visible ("shown")."""

    def __init__(self, tree):
        self.nodes = []
        self._flatten(tree, True, [])

    def _flatten(self, node, shown, ancestors):
        shown = shown and node.get("visible", True)
        record = dict(node)
        record.pop("children", None)
        record["shown"] = shown
        record["ancestors"] = ancestors
        self.nodes.append(record)
        inner = ancestors + [node.get("name", "")]
        for child in node.get("children", []):
            self._flatten(child, shown, inner)

    def all(self, name, under=None, shown=True):
        """Every node of that name in draw order (only shown ones by default)."""
        return [n for n in self.nodes
                if n.get("name") == name and (not shown or n["shown"])
                and (under is None or under in n["ancestors"])]

    def top(self, name, under=None):
        """The last shown node of that name with a non-empty box: the one a
        finger would reach."""
        for node in reversed(self.all(name, under=under)):
            bounds = node.get("bounds") or [0, 0, 0, 0]
            if bounds[2] > 1 and bounds[3] > 1:
                return node
        return None

    def shown(self, name, under=None):
        return bool(self.all(name, under=under))

    def text(self, name, under=None):
        found = self.all(name, under=under)
        return found[-1].get("text", "") if found else None


def _cli():
    parser = argparse.ArgumentParser(description="Send automation requests to a running Quillhaven.")
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--port", type=int, help="TCP port of a game started with --automation tcp:PORT")
    where.add_argument("--launch", help="game executable to start with --automation stdio")
    parser.add_argument("cmd", help="request name, or 'raw' followed by JSON lines")
    parser.add_argument("rest", nargs=argparse.REMAINDER, help="--field value pairs, or JSON for raw")
    args = parser.parse_args()

    game = Game.connect(args.port) if args.port else Game.launch([args.launch, "--headless"])
    status = 0
    with game:
        if args.cmd == "raw":
            requests = [json.loads(text) for text in args.rest]
        else:
            fields, rest = {}, list(args.rest)
            while rest:
                key = rest.pop(0)
                if not key.startswith("--") or not rest:
                    parser.error(f"expected --field value, got {key!r}")
                raw = rest.pop(0)
                try:
                    fields[key[2:]] = json.loads(raw)
                except json.JSONDecodeError:
                    fields[key[2:]] = raw
            requests = [dict(cmd=args.cmd, **fields)]
        for message in requests:
            cmd = message.pop("cmd", None)
            try:
                print(json.dumps(game.request(cmd, **message), ensure_ascii=False, indent=2))
            except AutomationError as error:
                print(error, file=sys.stderr)
                status = 1
    return status


if __name__ == "__main__":
    sys.exit(_cli())
