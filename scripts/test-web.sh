#!/usr/bin/env bash
# Usage: scripts/test-web.sh [name-filter]
# The browser tests: builds the web target (scripts/build-web.sh) and the
# native release launcher and frame benchmark they compare against, installs
# puppeteer-core from web/tests/package-lock.json into build/web-node/, then
# drives headless Chromium over the pages served on 127.0.0.1
# (web/tests/run.mjs). Prints the performance figures and a closing
# "N passed, N failed" line; fails when any test failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/build-web.sh
bash scripts/build.sh release tobble bench_frame

if ! command -v npm >/dev/null; then
  echo "test-web: npm is missing (it comes with node)" >&2
  exit 1
fi
node_dir="$root/build/web-node"
mkdir -p "$node_dir"
if ! cmp -s web/tests/package-lock.json "$node_dir/package-lock.json" || [ ! -d "$node_dir/node_modules" ]; then
  cp web/tests/package.json web/tests/package-lock.json "$node_dir/"
  # No browser download: the tests drive Debian's chromium.
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
TOBBLE_NODE_DIR="$node_dir" node web/tests/run.mjs "$@"
TOBBLE_NODE_DIR="$node_dir" node web/tests/download.mjs
TOBBLE_NODE_DIR="$node_dir" node web/tests/storage.mjs
