#!/usr/bin/env bash
# ./quill web [--host ADDRESS] [--port N]: builds the browser build in
# build/web and serves it, on 127.0.0.1 unless an address is given
# (--host 0.0.0.0 lets a phone on the same network open it; docs/web.md).
set -euo pipefail
cd "$(dirname "$0")/../.."
host=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --host) host=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    *) echo "usage: ./quill web [--host ADDRESS] [--port N]" >&2; exit 2 ;;
  esac
done
export NODE_PATH=/usr/share/nodejs  # emcc's JS optimizer finds its modules there
if [ ! -f build/web/build.ninja ]; then
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build/web
exec /usr/bin/python3 platform/web/quillweb.py serve build/web/site --host "$host" --port "$port"
