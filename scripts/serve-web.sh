#!/usr/bin/env bash
# Usage: scripts/serve-web.sh [PORT] [--lan]
# Builds the web target and serves build/web/ at http://127.0.0.1:PORT/
# (default 8080) as a real host should (web/serve.mjs): the brotli or gzip
# copy the browser takes, a year's caching for the versioned files; the game,
# and the gallery at gallery.html and examples.html with the avatars and the
# lobby's socket it reaches. With --lan it listens on every interface, so that a phone on
# the same network can open http://<this machine's address>:PORT/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=8080
host=127.0.0.1
for arg in "$@"; do
  case "$arg" in
    --lan) host=0.0.0.0 ;;
    ''|*[!0-9]*) echo "usage: scripts/serve-web.sh [PORT] [--lan]" >&2; exit 2 ;;
    *) port=$arg ;;
  esac
done
bash "$root/scripts/build-web.sh"
exec node "$root/web/serve.mjs" --dir "$root/build/web" --host "$host" --port "$port"
