#!/usr/bin/env bash
# Usage: check.sh <assetgen executable> <assets folder>
# Regenerates the assets into a temporary folder and fails unless every generated file
# is byte for byte the committed one (other files under assets/, such as drawn art, are
# not the generator's and are left out of the comparison).
set -euo pipefail
gen=$1
assets=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$gen" "$out" >/dev/null
bad=0
count=0
while IFS= read -r -d '' file; do
  rel=${file#"$out"/}
  count=$((count + 1))
  if [ ! -f "$assets/$rel" ]; then
    echo "missing from assets/: $rel"
    bad=1
  elif ! cmp -s "$file" "$assets/$rel"; then
    echo "differs from the generator's output: $rel"
    bad=1
  fi
done < <(find "$out" -type f -print0 | sort -z)
if [ "$count" -eq 0 ]; then
  echo "the generator wrote nothing"
  exit 1
fi
if [ $bad -ne 0 ]; then
  echo "assets/ is out of date: run scripts/make-assets.sh"
  exit 1
fi
echo "$count generated files match assets/"
