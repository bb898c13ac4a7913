#!/usr/bin/env bash
# Usage: scripts/bench-web.sh [budget-seconds] [rounds]
# The skeletal, particle and CSV benchmarks' loops (bench/harness) natively and
# compiled to WebAssembly, run in node, side by side: native and node in turn
# for `rounds` rounds (3 by default, so that a change in the machine's load
# hits both alike), each case stepped for `budget-seconds` (0.1 by default).
# Prints the medians, the WebAssembly build's slowdown (native figure / web
# figure) and the goal of at most 1.5x. Expects the browser build configured
# (scripts/build-web.sh, which scripts/test-web.sh runs first).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
budget=${1:-0.1}
rounds=${2:-3}
bash scripts/build.sh release bench_loop_harness >/dev/null
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --build build/web-cmake --target bench_loop_harness >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for round in $(seq "$rounds"); do
  build/release/bench/harness/bench_loop_harness "$budget" >"$out/native.$round"
  node build/web-cmake/bench/harness/loop_harness.js "$budget" >"$out/web.$round"
done
echo "loop benchmarks, native vs WebAssembly in node (medians of $rounds rounds, ${budget} s a case):"
# Lines "name figure unit..."; the checksum lines are left out.
awk -v rounds="$rounds" '
  FNR == 1 { side = FILENAME ~ /native/ ? "native" : "web" }
  $1 == "checksum" { next }
  {
    name = $1
    if (!(name in unit)) { order[++count] = name; u = $3; for (i = 4; i <= NF; ++i) u = u " " $i; unit[name] = u }
    values[side, name, ++seen[side, name]] = $2
  }
  function median(side, name,   n, i, j, t, a) {
    n = seen[side, name]
    for (i = 1; i <= n; ++i) a[i] = values[side, name, i]
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  END {
    for (k = 1; k <= count; ++k) {
      name = order[k]
      native = median("native", name); web = median("web", name)
      slowdown = web > 0 ? native / web : 0
      # The floors are references; the goal is for the engine code.
      floor = name ~ /^(Plain|Memchr)/
      printf "  %-26s native %12.1f  web %12.1f %-16s %5.2fx slower, %s\n", name, native, web, unit[name], slowdown,
             floor ? "floor (reference)" : slowdown <= 1.5 ? "goal <= 1.50x met" : "goal <= 1.50x MISSED"
    }
  }' "$out"/native.* "$out"/web.*
