#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [seconds] [name...]
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer) into build/fuzz and
# runs each fuzz_<name> target for `seconds` (default 60), or only the names
# given. Each target keeps its corpus in fuzz/corpus-<name>/ (not in git),
# seeded from fuzz/seeds/<name>/ when that folder exists; crash inputs land in
# build/fuzz/artifacts/<name>/. Exits non-zero if any target found a crash,
# leak, timeout or out-of-memory input.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
case "$seconds" in
  ''|*[!0-9]*) echo "fuzz.sh: seconds must be a whole number, got '$seconds'" >&2; exit 2 ;;
esac
cd "$root"

cmake --preset fuzz >/dev/null
build=build/fuzz
if [ $# -gt 0 ]; then
  names=("$@")
else
  mapfile -t names < <(ninja -C "$build" -t targets all | sed -n 's/^fuzz_\([A-Za-z0-9_]*\): .*/\1/p' | sort -u)
fi
if [ ${#names[@]} -eq 0 ]; then
  echo "fuzz.sh: no fuzz targets" >&2
  exit 2
fi
targets=()
for name in "${names[@]}"; do targets+=("fuzz_$name"); done
cmake --build "$build" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for name in "${names[@]}"; do
  corpus="fuzz/corpus-$name"
  artifacts="$build/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  if [ -d "fuzz/seeds/$name" ]; then
    cp -n "fuzz/seeds/$name"/* "$corpus"/ 2>/dev/null || true
  fi
  echo "== fuzz_$name for ${seconds}s (corpus $corpus)"
  if ! "$build/fuzz/fuzz_$name" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$artifacts/"; then
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: failures in: ${failed[*]} (inputs under $build/artifacts/)" >&2
  exit 1
fi
echo "fuzz.sh: no crashes in ${names[*]}"
