#!/usr/bin/env bash
# Writes a PNG of the program's main window as a desktop shows it, frame and
# title bar included: the program runs on its own Xvfb display under Openbox.
#
#   scripts/screenshot.sh [OUT.png]      default: docs/screenshot.png
#
# Needs xvfb, openbox, x11-utils and imagemagick (./dev screenshot installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --on-display ]; then
  exec scripts/with_xvfb.sh --wm "$0" --on-display "${1:-docs/screenshot.png}"
fi
out=$2
program=${VELTARA_PROGRAM:-build/src/app/veltara}
mkdir -p "$(dirname "$out")"
log=$(mktemp)
trap 'kill "$pid" 2>/dev/null || true; rm -f "$log" "$log.png"' EXIT

"$program" >"$log" 2>&1 &
pid=$!
window=$(scripts/wait_for_window.sh "Велтара") || { cat "$log" >&2; exit 1; }
sleep 1  # the first paint and the window manager's frame

# The window manager's frame is the window's parent.
frame=$(xwininfo -id "$window" -tree | awk '/Parent window id:/ { print $4 }')
read -r x y w h < <(xwininfo -id "$frame" | awk '
  /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
  /Width:/ { w = $2 } /Height:/ { h = $2 }
  END { print x, y, w, h }')
import -window root "$log.png"
convert "$log.png" -crop "${w}x${h}+${x}+${y}" +repage "$out"
echo "$out"
