#!/usr/bin/env bash
# Builds the asset generator (release build) and regenerates, in place, every file under
# assets/ that the project makes itself: bitmap fonts, toast plate, shaders, sounds,
# music, strings files, and the game's pictures and particle files. The output is deterministic; commit what changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" release assetgen
"$root/build/release/tools/assetgen" "$root/assets"
