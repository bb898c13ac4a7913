#!/usr/bin/env bash
# Builds and runs every test: the AddressSanitizer + UndefinedBehaviorSanitizer
# build runs the whole suite, the ThreadSanitizer build runs the tests that use
# threads, and the release build checks that the benchmarks still build and run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/format-check.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy STAGE_LOG_LEVEL=warning
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp

bash scripts/build.sh asan
ctest --preset asan -j "$jobs" --timeout 600

# Only the suites labelled "threads" run under ThreadSanitizer; build just those.
bash scripts/build.sh tsan test_stage_render test_platform test_download
ctest --preset tsan -j "$jobs" --timeout 600 -L threads

bash scripts/build.sh release
ctest --preset release -j "$jobs" --timeout 600 -L smoke
