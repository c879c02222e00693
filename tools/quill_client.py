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
    def launch(cls, command, env=None):
        """Starts the game with the protocol on its stdin/stdout."""
        process = subprocess.Popen(list(command) + ["--automation", "stdio"],
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)
        return cls(process.stdout, process.stdin, process=process)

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

    def replay(self, file):
        return self.request("replay", file=file)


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
