#!/usr/bin/env bash
# Starts the program in a real X server (Xvfb) under a small window manager,
# waits for its main window and writes a PNG of it, frame and title bar
# included.
#
#   scripts/screenshot.sh [OUT.png]      default: docs/screenshot.png
#
# Needs xvfb, openbox, x11-utils and imagemagick (./dev screenshot installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
program=${VELTARA_PROGRAM:-build/src/app/veltara}
mkdir -p "$(dirname "$out")"

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display number and tells it once the server is up.
Xvfb -displayfd 3 -screen 0 1024x640x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" HOME="$work"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5

"$program" >"$work/program.log" 2>&1 &
pids+=($!)

window=""
for _ in $(seq 200); do
  window=$(xwininfo -root -tree 2>/dev/null | awk '/"Велтара"/ { print $1 }' | head -n 1)
  [ -n "$window" ] && break
  sleep 0.05
done
if [ -z "$window" ]; then
  echo "screenshot: the main window did not appear" >&2
  cat "$work/program.log" >&2
  exit 1
fi
sleep 1  # let the first paint and the window manager's frame settle

import -window root "$work/root.png"
# Crop to the window with its frame: the window manager's frame is the
# window's parent.
frame=$(xwininfo -id "$window" -tree | awk '/Parent window id:/ { print $4 }')
read -r x y w h < <(xwininfo -id "$frame" | awk '
  /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
  /Width:/ { w = $2 } /Height:/ { h = $2 }
  END { print x, y, w, h }')
convert "$work/root.png" -crop "${w}x${h}+${x}+${y}" +repage "$out"
echo "$out"
