#!/usr/bin/env bash
# Remakes the README's pictures of the game (docs/screenshots/): the game played
# headless with a fixed seed by the frame benchmark's player, a frame mid-run
# and the game-over dialog. Deterministic: the same build gives the same pictures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" release tobble bench_frame
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy STAGE_LOG_LEVEL=warning
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The player's taps until its first run ends, for seed 1.
"$root/build/release/bench/bench_frame" --seconds 30 --taps-out "$work/taps" >/dev/null
out="$root/docs/screenshots"
mkdir -p "$out"
shot() {
  "$root/build/release/desktop/tobble" --headless --seed 1 --taps "$work/taps" --seconds "$1" \
    --data-dir "$work/data-$2" --screenshot "$out/$2.png" >/dev/null
}
shot 16 play
shot 26 dialog
echo "wrote $out/play.png and $out/dialog.png"
