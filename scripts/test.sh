#!/usr/bin/env bash
# Builds and runs every test: the AddressSanitizer + UndefinedBehaviorSanitizer
# build runs the whole suite, the ThreadSanitizer build runs the suites whose code
# runs threads, the release build runs the smoke tests (the generated assets,
# the game played headless), and the web build runs in headless Chromium
# (scripts/test-web.sh: its figures and a closing "N passed, N failed" line).
# Ends with the suite's wall and CPU time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/format-check.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy STAGE_LOG_LEVEL=warning
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp

bash scripts/build.sh asan
ctest --preset asan -j "$jobs" --timeout 600 --no-tests=error

# Each test executable once more, all its tests in one process in a shuffled
# order, so that what one test leaves behind shows in another. The seed follows
# the commit, so every change is tried in a new order and the same tree always
# in the same one; a failure names it, to repeat that order.
commit=$(git rev-parse --short=7 HEAD 2>/dev/null || date +%s | md5sum | cut -c1-7)
seed=$((0x$commit % 99999 + 1))  # 0 would make GoogleTest pick one itself
echo "whole runs, shuffled with seed $seed"
shuffle_log=$(mktemp)
for exe in $(find build/asan/tests -maxdepth 1 -type f -executable -name 'test_*' | sort); do
  if ! "$exe" --gtest_shuffle --gtest_random_seed="$seed" >"$shuffle_log" 2>&1; then
    tail -60 "$shuffle_log"
    echo "failed: $exe --gtest_shuffle --gtest_random_seed=$seed"
    rm -f "$shuffle_log"
    exit 1
  fi
done
rm -f "$shuffle_log"

# Tests are labelled with their folder; these folders' code runs threads.
threaded=(stage_render platform download host)
bash scripts/build.sh tsan "${threaded[@]/#/test_}"
# Mesa's software rasteriser runs its own (uninstrumented) threads; keep it on
# the calling thread so the sanitizer sees only ours.
LP_NUM_THREADS=0 ctest --preset tsan -j "$jobs" --timeout 600 --no-tests=error -L "^($(IFS='|'; echo "${threaded[*]}"))\$"

# The release step builds only the programs its smoke tests run.
bash scripts/build.sh release smoke_programs
ctest --preset release -j "$jobs" --timeout 600 --no-tests=error -L smoke

bash scripts/test-web.sh

# CPU time of every finished step (user + system, all processes).
read -r child_user child_system < <(cut -d' ' -f16,17 /proc/$$/stat)
ticks=$(getconf CLK_TCK)
echo "suite: wall ${SECONDS} s, CPU $(((child_user + child_system) / ticks)) s on $(nproc) cores"
