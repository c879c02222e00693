#!/usr/bin/env python3
"""The browser build's tools (Python 3 standard library only).

- serve: a static server for build/web/site on 127.0.0.1 (or the host given),
  with the wasm MIME type and gzip on the wire for what compresses, so the
  bytes a phone downloads are the compressed ones;
- Browser: Debian's chromium, headless with WebGL 2 on SwiftShader, driven
  through its DevTools protocol (a small WebSocket client of its own);
- relay: the automation protocol's TCP port for the game in a page, so
  tools/quill_client.py and the autoplay bot drive the browser build as they
  drive the desktop one (each request line is handed to the page's
  Module.qhRequest and its reply sent back).

    python3 platform/web/quillweb.py serve build/web/site [--host 127.0.0.1] [--port 8080]
    python3 platform/web/quillweb.py relay build/web/site [--port 7777] [--lang en] [--size 390x844]
"""
import argparse
import base64
import functools
import gzip
import http.server
import json
import os
import shutil
import socket
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

COMPRESSED = (".wasm", ".data", ".js", ".html", ".json", ".webmanifest", ".svg")


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                             ".js": "text/javascript", ".data": "application/octet-stream"})
    cache = {}
    lock = threading.Lock()
    sent = [0]

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path.split("?", 1)[0])
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (wants_gzip and path.endswith(COMPRESSED) and os.path.isfile(path)):
            return super().do_GET()
        stamp = os.path.getmtime(path)
        modified = self.date_time_string(int(stamp))
        if self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)  # the service worker's refresh of an unchanged file
            self.end_headers()
            return
        with self.lock:
            hit = self.cache.get(path)
            if hit is None or hit[0] != stamp:
                with open(path, "rb") as f:
                    hit = (stamp, gzip.compress(f.read(), 6))
                self.cache[path] = hit
        body = hit[1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        self.wfile.write(body)
        with self.lock:
            self.sent[0] += len(body)


class _Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def serve(site, host="127.0.0.1", port=0):
    """Starts serving `site` in a thread; returns the server (server_address has the port)."""
    handler = functools.partial(_Handler, directory=site)
    server = _Server((host, port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class _WebSocket:
    """Just enough of a WebSocket client for the DevTools protocol."""

    def __init__(self, url, timeout=60):
        assert url.startswith("ws://")
        hostport, path = url[5:].split("/", 1)
        host, port = hostport.split(":")
        self.sock = socket.create_connection((host, int(port)), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /{path} HTTP/1.1\r\nHost: {hostport}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(1)
            if not chunk:
                raise ConnectionError("DevTools closed the connection during the handshake")
            head += chunk
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise ConnectionError("DevTools refused the WebSocket: " + head.decode(errors="replace"))

    def _read(self, n):
        out = b""
        while len(out) < n:
            chunk = self.sock.recv(n - len(out))
            if not chunk:
                raise ConnectionError("DevTools closed the connection")
            out += chunk
        return out

    def send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        n = len(data)
        header = bytes([0x81])
        if n < 126:
            header += bytes([0x80 | n])
        elif n < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", n)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        self.sock.sendall(header + mask + masked)

    def recv(self):
        message = b""
        while True:
            b0, b1 = self._read(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(n)
            opcode = b0 & 0x0F
            if opcode == 0x8:
                raise ConnectionError("DevTools closed the WebSocket")
            if opcode in (0x9, 0xA):
                continue
            message += payload
            if b0 & 0x80:
                return message.decode()


class Browser:
    """Headless chromium with one page, driven over DevTools."""

    def __init__(self, width=390, height=844, scale=1):
        self.chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        if not self.chromium:
            raise FileNotFoundError("chromium is not installed (Debian package chromium)")
        self.profile = tempfile.mkdtemp(prefix="quillhaven-chromium-")
        self.process = subprocess.Popen(
            [self.chromium, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--no-sandbox", "--disable-dev-shm-usage", "--no-first-run", "--no-default-browser-check", "--disable-gpu-sandbox",
             "--mute-audio", "--autoplay-policy=no-user-gesture-required",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
             "--disable-backgrounding-occluded-windows",
             f"--window-size={width},{height}", "--remote-debugging-port=0",
             f"--user-data-dir={self.profile}", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port = self._port()
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=30))
        page = next(p for p in pages if p.get("type") == "page")
        self.ws = _WebSocket(page["webSocketDebuggerUrl"])
        self.next_id = 0
        self.console = []
        self.events = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Network.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=width < 600)
        if width < 600:
            self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def _port(self):
        marker = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while time.time() < deadline:
            if os.path.exists(marker):
                with open(marker) as f:
                    first = f.readline().strip()
                if first:
                    return int(first)
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        raise RuntimeError("chromium did not open its DevTools port")

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            self._event(message)

    def _event(self, message):
        method = message.get("method", "")
        if method == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif method == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        else:
            self.events.append(message)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            frames = details.get("stackTrace", {}).get("callFrames", [])[:4]
            where = "".join(f"\n    at {f.get('functionName') or '?'} ({f.get('url', '')}:{f.get('columnNumber')})" for f in frames)
            raise RuntimeError("page: " + details.get("exception", {}).get("description", details.get("text", "")) + where)
        return result.get("result", {}).get("value")

    def open(self, url):
        self.call("Page.navigate", url=url)

    def wait_for(self, expression, timeout=60, interval=0.05):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None
            if value:
                return value
            time.sleep(interval)
        raise TimeoutError(f"the page never made {expression} true; its console said:\n  " + "\n  ".join(self.console[-30:]))

    def request(self, cmd, **fields):
        """One automation request to the game in the page; returns its reply."""
        fields["cmd"] = cmd
        return self.evaluate(f"Module.qhRequest({json.dumps(fields)})")

    def screenshot(self, path):
        jpeg = path.lower().endswith((".jpg", ".jpeg"))
        data = self.call("Page.captureScreenshot", **({"format": "jpeg", "quality": 85} if jpeg else {"format": "png"}))["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def bytes_received(self):
        return sum(e["params"].get("encodedDataLength", 0) for e in self.events
                   if e.get("method") == "Network.loadingFinished")

    def close(self):
        try:
            self.process.terminate()
            self.process.wait(timeout=10)
        except Exception:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


def relay(browser, port=0, on_listen=None):
    """Serves the automation protocol on 127.0.0.1:port for the page's game, one client at a time."""
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(1)
    if on_listen:
        on_listen(listener.getsockname()[1])
    while True:
        client, _ = listener.accept()
        with client, client.makefile("rwb") as stream:
            for line in stream:
                text = line.decode("utf-8", errors="replace").rstrip("\r\n")
                reply = browser.evaluate("Module.ccall('qh_automation','string',['string'],[" + json.dumps(text) + "])")
                stream.write((reply or "").encode() + b"\n")
                stream.flush()
                if '"cmd"' in text and '"quit"' in text:
                    return


def drive(browser):
    """The Python client of tools/quill_client.py, connected to the game in the
    page through a relay on a free port of 127.0.0.1."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
    from quill_client import Game
    port, listening = [], threading.Event()
    threading.Thread(target=relay, args=(browser, 0, lambda p: (port.append(p), listening.set())), daemon=True).start()
    if not listening.wait(10):
        raise RuntimeError("the relay did not start")
    return Game.connect(port[0])


def _lan_address():
    """This machine's address on its local network (no packet is sent)."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        probe.connect(("10.255.255.255", 1))
        return probe.getsockname()[0]
    except OSError:
        return "<this machine's address>"
    finally:
        probe.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="what", required=True)
    s = sub.add_parser("serve")
    s.add_argument("site")
    s.add_argument("--host", default="127.0.0.1")
    s.add_argument("--port", type=int, default=8080)
    r = sub.add_parser("relay")
    r.add_argument("site")
    r.add_argument("--port", type=int, default=7777)
    r.add_argument("--lang", default="en")
    r.add_argument("--seed", default="1")
    r.add_argument("--size", default="390x844")
    args = parser.parse_args()
    if args.what == "serve":
        server = serve(args.site, args.host, args.port)
        host, port = server.server_address[:2]
        print(f"Quillhaven is served at http://{host}:{port}/ (Ctrl-C stops it)", flush=True)
        if host in ("0.0.0.0", "::", ""):
            print(f"  from a phone on the same network: http://{_lan_address()}:{port}/", flush=True)
        try:
            while True:
                time.sleep(3600)
        except KeyboardInterrupt:
            return 0
    server = serve(args.site)
    width, height = (int(v) for v in args.size.split("x"))
    browser = Browser(width, height)
    try:
        browser.open(f"http://127.0.0.1:{server.server_address[1]}/index.html?automation=1&fixed=1"
                     f"&lang={args.lang}&seed={args.seed}")
        browser.wait_for("window.Module && Module.qhScene")
        relay(browser, args.port, lambda p: print(f"automation: listening on 127.0.0.1:{p}", file=sys.stderr, flush=True))
    finally:
        browser.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
