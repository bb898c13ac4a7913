#!/usr/bin/env bash
# Usage: scripts/test-web.sh [name-filter]
# The browser tests: builds the web target (scripts/build-web.sh) and the
# native release launcher and frame benchmark they compare against, prints the
# benchmarks' loops native beside WebAssembly (scripts/bench-web.sh), installs
# puppeteer-core from web/tests/package-lock.json into build/web-node/, then
# drives headless Chromium over the pages served on 127.0.0.1: the game's
# page (web/tests/run.mjs), the downloader (download.mjs) and the gallery
# (gallery.mjs); and Firefox ESR and WebKitGTK's MiniBrowser on a
# virtual display (web/tests/engines.mjs under xvfb-run). Prints the
# performance and load figures beside their goals and a closing
# "N passed, N failed" line per file and engine set; fails when any test failed.
# The filter, when given, picks tests by name in every suite and engine; a
# filter that picks no test anywhere fails. The pictures
# (app icons, the game in each engine) go to $TOBBLE_SHOT_DIR (default
# build/web-test/shots/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/build-web.sh
bash scripts/build.sh release tobble bench_frame
# The skeletal, particle and CSV loops, native beside WebAssembly in node (about half a minute).
bash scripts/bench-web.sh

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
status=0
# Under a name filter a suite that has no test of that name ends with status 3
# (web/tests/runner.mjs): no failure by itself, but one suite at least must
# take a test, or the filter names nothing.
selected=0
suite() {
  local code=0
  TOBBLE_NODE_DIR="$node_dir" "$@" || code=$?
  if [ $code -eq 3 ] && [ -n "$filter_given" ]; then return; fi
  selected=1
  [ $code -eq 0 ] || status=1
}
filter_given=${1:-}
suite node web/tests/run.mjs "$@"
suite node web/tests/download.mjs "$@"
suite node web/tests/gallery.mjs "$@"
suite node web/tests/storage.mjs "$@"
filter=()
[ $# -gt 0 ] && filter=(--filter "$1")
# Firefox and WebKit need a display for WebGL: a virtual one of their own.
suite xvfb-run -a -s "-screen 0 1280x1024x24" node web/tests/engines.mjs firefox webkit "${filter[@]}"
if [ $selected -eq 0 ]; then
  echo "test-web: no test of any suite matches '$filter_given'" >&2
  status=1
fi
exit $status
