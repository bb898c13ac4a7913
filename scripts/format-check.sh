#!/usr/bin/env bash
# Fails when a C++ file is not clang-formatted; with --fix, formats them.
# clang-format runs once over the whole list either way.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
[ ${#files[@]} -eq 0 ] && exit 0
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  # Each finding starts "file:line:column: error: ..."; name each file once.
  grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  grep -qE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" || echo "$report"
  echo "run: bash scripts/format-check.sh --fix"
  exit 1
fi
