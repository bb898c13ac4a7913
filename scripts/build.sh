#!/usr/bin/env bash
# Usage: scripts/build.sh [preset] [targets...]  (presets: debug asan tsan release fuzz)
# Installs what is missing, configures and builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-release}
shift || true
bash "$root/scripts/install-deps.sh"
cd "$root"
cmake --preset "$preset" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build --preset "$preset" --target "$@"
else
  cmake --build --preset "$preset"
fi
