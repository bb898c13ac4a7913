#!/usr/bin/env bash
# Builds the game (release preset) and starts it in a window; extra arguments go
# to the game. Without a display it says so and shows the headless command.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" release
game="$root/build/release/desktop/tobble"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "There is no display here to open the game's window on."
  echo "To play it headless (simulated taps, a report and a picture of the last frame):"
  echo "  $game --headless --seconds 20 --tap-every 0.4 --report --screenshot /tmp/tobble.png"
  exit 0
fi
exec "$game" "$@"
