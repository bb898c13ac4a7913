#!/usr/bin/env bash
# Usage: scripts/gallery-shots.sh
# Builds the gallery (release), runs the menu and every example headless with a
# few scripted taps, writes their last frames to docs/gallery/NAME.png,
# rewrites the README's Gallery section (between its two marker lines) with one
# line per example, its web page, its source and its picture, and writes the
# page's index of the examples (web/gallery/examples.html). Commit what changes.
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

# The README section and the page's examples index (web/gallery/examples.html),
# from the gallery's own list of examples.
"$gallery" --list >"$data/list.tsv"
python3 - "$data/list.tsv" <<'PY'
import html, sys
examples = [line.rstrip("\n").split("\t") for line in open(sys.argv[1]) if line.strip()]
site = "http://127.0.0.1:8080/"

rows = ["| menu | a button per example | "
        f"[run]({site}gallery.html) | [source](desktop/gallery/MenuScreen.cpp) | "
        '<img src="docs/gallery/menu.png" width="160" alt="menu"> |']
for name, summary, source in examples:
    rows.append(f"| `{name}` | {summary} | [run]({site}gallery.html?example={name}) | "
                f"[source](desktop/gallery/{source}) | "
                f'<img src="docs/gallery/{name}.png" width="160" alt="{name}"> |')
section = "\n".join([
    "<!-- gallery: made by scripts/gallery-shots.sh -->",
    "`tobble_gallery` shows every part of the framework on screen; `--example NAME` opens one,",
    "and the launcher's headless flags work as for the game. Its source is `desktop/gallery/`,",
    "one short file per example. The same gallery runs in the browser: `bash scripts/serve-web.sh`",
    f"serves it beside the game, with an index of the examples at {site}examples.html;",
    "the run links below open them there.",
    "",
    "| Example | What it shows | Run | Source | Picture |",
    "|---|---|---|---|---|",
    *rows,
    "<!-- /gallery -->",
    "",
])
text = open("README.md").read()
start, end = "<!-- gallery: made by scripts/gallery-shots.sh -->", "<!-- /gallery -->\n"
if start in text:
    before = text[: text.index(start)]
    after = text[text.index(end) + len(end):]
else:
    before, after = text.rstrip("\n") + "\n\n## Gallery\n\n", ""
open("README.md", "w").write(before + section + after)

cards = []
for name, summary, source in [("menu", "the menu: a button per example", "MenuScreen.cpp"), *examples]:
    run = "gallery.html" if name == "menu" else f"gallery.html?example={name}"
    e = html.escape
    cards.append(f"""  <li>
    <a href="{e(run)}"><img src="examples/{e(name)}.png" width="240" height="400" alt="{e(name)}"></a>
    <h2>{e(name)}</h2>
    <p>{e(summary)}</p>
    <p><a href="{e(run)}">Run it</a> · <a href="examples/{e(source)}.txt">{e(source)}</a></p>
  </li>""")
page = f"""<!doctype html>
<!-- made by scripts/gallery-shots.sh from the gallery's list of examples -->
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Tobble gallery: the examples</title>
<link rel="icon" href="data:,">
<style>
  body {{ margin: 0; padding: 16px; background: #222a3a; color: #e6eaf4; font: 16px/1.4 sans-serif; }}
  h1 {{ color: #ffd666; margin: 8px 0 4px; }}
  a {{ color: #ffd666; }}
  ul {{ list-style: none; padding: 0; display: grid; gap: 20px; grid-template-columns: repeat(auto-fill, minmax(250px, 1fr)); }}
  li {{ background: #161a28; border-radius: 12px; padding: 12px; }}
  li img {{ display: block; width: 100%; height: auto; border-radius: 6px; }}
  h2 {{ margin: 10px 0 2px; font-size: 18px; }}
  p {{ margin: 4px 0; }}
</style>
</head>
<body>
<h1>The gallery</h1>
<p>One screen per part of the framework, built for the browser from the same sources as the desktop gallery.
<a href="gallery.html">Open the menu</a> or <a href="index.html">play the game</a>.</p>
<ul>
{chr(10).join(cards)}
</ul>
</body>
</html>
"""
open("web/gallery/examples.html", "w").write(page)
PY
echo "README.md: Gallery section written; web/gallery/examples.html written"
