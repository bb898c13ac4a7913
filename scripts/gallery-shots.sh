#!/usr/bin/env bash
# Usage: scripts/gallery-shots.sh
# Builds the gallery (release), runs the menu and every example headless with a
# few scripted taps, writes their last frames to docs/gallery/NAME.png and
# rewrites the README's Gallery section (between its two marker lines) with one
# line per example and its picture. Commit what changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/build.sh release tobble_gallery
gallery=build/release/desktop/tobble_gallery
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy STAGE_LOG_LEVEL=warning
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p docs/gallery

# name, then the run: simulated seconds and taps chosen to catch each example
# in the middle of what it shows.
shots=(
  "menu|--seconds 1"
  "skeleton|--seconds 2.95 --tap-every 1.2"
  "effects|--seconds 2.45 --tap-every 2.0"
  "widgets|--seconds 1.6 --tap-every 1.2"
  "dialogs|--seconds 2.5 --tap-every 1.1"
  "lobby|--seconds 2 --tap-every 1.5"
  "avatars|--seconds 3"
)
for shot in "${shots[@]}"; do
  name=${shot%%|*}
  read -r -a flags <<<"${shot#*|}"
  example=()
  [ "$name" = menu ] || example=(--example "$name")
  "$gallery" "${example[@]}" --headless "${flags[@]}" --data-dir "$data/$name" --screenshot "docs/gallery/$name.png"
  echo "docs/gallery/$name.png"
done

# The README section, from the gallery's own list of examples.
section=$(mktemp)
{
  echo "<!-- gallery: made by scripts/gallery-shots.sh -->"
  echo "\`tobble_gallery\` shows every part of the framework on screen; \`--example NAME\` opens one,"
  echo "and the launcher's headless flags work as for the game. Its source is \`desktop/gallery/\`,"
  echo "one short file per example."
  echo
  echo "| Example | What it shows | Picture |"
  echo "|---|---|---|"
  echo '| menu | a button per example | <img src="docs/gallery/menu.png" width="160" alt="menu"> |'
  "$gallery" --list | while IFS=$'\t' read -r name summary; do
    echo "| \`$name\` | $summary | <img src=\"docs/gallery/$name.png\" width=\"160\" alt=\"$name\"> |"
  done
  echo "<!-- /gallery -->"
} >"$section"
python3 - "$section" <<'PY'
import sys
section = open(sys.argv[1]).read()
text = open("README.md").read()
start, end = "<!-- gallery: made by scripts/gallery-shots.sh -->", "<!-- /gallery -->\n"
if start in text:
    before = text[: text.index(start)]
    after = text[text.index(end) + len(end):]
else:
    before, after = text.rstrip("\n") + "\n\n## Gallery\n\n", ""
open("README.md", "w").write(before + section + after)
PY
rm -f "$section"
echo "README.md: Gallery section written"
