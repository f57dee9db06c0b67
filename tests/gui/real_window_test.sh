#!/usr/bin/env bash
# The program on a real X display under a real window manager (Xvfb and
# Openbox): what only a window system can tell. The window opens titled
# "Велтара" with its frame at 247, 109 and a client area of 641 × 345 that the
# window manager is told it may not resize; it carries the application icon;
# and closing it through the window manager (the title bar's close button,
# Alt+F4 and the task bar all send the same request) ends the process at once
# with status 0.
#
#   real_window_test.sh PROGRAM        (ctest runs it through scripts/with_xvfb.sh --wm)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
failures=0
check() {  # check DESCRIPTION ACTUAL EXPECTED
  if [ "$2" = "$3" ]; then
    echo "ok   $1"
  else
    echo "FAIL $1: got '$2', expected '$3'"
    failures=$((failures + 1))
  fi
}

log=$(mktemp)
"$program" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -f "$log"' EXIT

window=$("$here/scripts/wait_for_window.sh" "Велтара") || { cat "$log"; exit 1; }
sleep 0.5  # the window manager's frame

frame=$(xwininfo -id "$window" -tree | awk '/Parent window id:/ { print $4 }')
check "frame placed at 247,109" \
  "$(xwininfo -id "$frame" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x "," y }')" \
  "247,109"
check "client area 641x345" \
  "$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')" "641x345"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
check "minimum size 641x345" "$(echo "$hints" | awk '/minimum size/ { print $5 "x" $7 }')" "641x345"
check "maximum size 641x345" "$(echo "$hints" | awk '/maximum size/ { print $5 "x" $7 }')" "641x345"
check "title" "$(xprop -id "$window" _NET_WM_NAME | sed 's/^[^"]*"\(.*\)"$/\1/')" "Велтара"
check "icon in every size" \
  "$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x' | tr -dc '0-9 \n' | sort -n | xargs)" \
  "16 24 32 48 64 72 96 128"
check "task bar entry named for the program" "$(xprop -id "$window" WM_CLASS)" 'WM_CLASS(STRING) = "veltara", "veltara"'
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
check "maximise not offered" "$(echo "$actions" | grep -c '_NET_WM_ACTION_MAXIMIZE' || true)" "0"
check "resizing not offered" "$(echo "$actions" | grep -c '_NET_WM_ACTION_RESIZE' || true)" "0"
check "minimise offered" "$(echo "$actions" | grep -c '_NET_WM_ACTION_MINIMIZE' || true)" "1"

# Closing through the window manager, as the title bar's close button does.
wmctrl -i -c "$window"
status=timeout
for _ in $(seq 100); do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && status=0 || status=$?
    break
  fi
  sleep 0.05
done
check "closing by the window manager ends the program with status 0" "$status" "0"

[ "$failures" -eq 0 ]
