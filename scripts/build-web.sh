#!/usr/bin/env bash
# Usage: scripts/build-web.sh
# Builds the game for the browser into build/web/: index.html, tobble.js,
# tobble.wasm and tobble.data, the picture packages of each screen density
# (tobble-1x.* and tobble-2x.*, with their loading scripts), the service
# worker sw.js, the manifest and the app icons, each under the build's version
# stamp and with its gzip and brotli copies (web/pack.mjs); prints every
# file's raw and compressed size.
# The gallery beside it: gallery.html, gallery.js, gallery.wasm, gallery.data,
# the examples' index examples.html with its pictures (examples/NAME.png) and
# sources (examples/NAME.cpp.txt), and the avatars the gallery downloads
# (avatars/). Installs what is missing (scripts/install-deps.sh web) and builds
# the WebAssembly libraries once (scripts/web-deps.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" web
prefix=$(bash "$root/scripts/web-deps.sh" | tail -1)
# Emscripten's optimiser needs Debian's acorn, which node does not look for by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The "web" preset: Emscripten's toolchain, a release build of the page and the probe pages,
# into build/web-cmake/.
build="$root/build/web-cmake"
cd "$root"
TOBBLE_WEB_PREFIX="$prefix" cmake --preset web >/dev/null
cmake --build --preset web
mkdir -p "$root/build/web" "$root/build/web-probe"
for f in tobble.js tobble.wasm tobble.data tobble-1x.js tobble-1x.data tobble-2x.js tobble-2x.data; do
  cp -f "$build/web/$f" "$root/build/web/$f"
done
for f in gallery.html gallery.js gallery.wasm gallery.data examples.html; do
  cp -f "$build/web/$f" "$root/build/web/$f"
done
mkdir -p "$root/build/web/examples" "$root/build/web/avatars"
cp -f "$root"/docs/gallery/*.png "$root/build/web/examples/"
# The sources as plain text, which every browser shows as it is.
for f in "$root"/desktop/gallery/*Example.cpp "$root/desktop/gallery/MenuScreen.cpp"; do
  cp -f "$f" "$root/build/web/examples/$(basename "$f").txt"
done
# The avatars example's pictures; the server holds none for "dee" (web/serve.mjs).
cp -f "$root/assets/480_800/gallery/portrait1.png" "$root/build/web/avatars/ana.png"
cp -f "$root/assets/480_800/gallery/portrait2.png" "$root/build/web/avatars/bo.png"
cp -f "$root/assets/480_800/gallery/portrait3.png" "$root/build/web/avatars/cy.png"
node "$root/web/pack.mjs" "$root/build/web" "$root/assets/web" "$root/assets"
# The browser tests' probe pages are not part of the site.
for f in download_probe.html download_probe.js download_probe.wasm; do
  cp -f "$build/web/$f" "$root/build/web-probe/$f"
done
echo "build-web: build/web/ holds index.html, sw.js, manifest.webmanifest, the icons, tobble.js, tobble.wasm, tobble.data, tobble-1x.* and tobble-2x.*, and the gallery (gallery.html, examples.html)"
