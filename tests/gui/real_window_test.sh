#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a real X display under a real window manager (Xvfb and
# Openbox): what only a window system can tell. The window opens titled
# "Велтара" with its frame at 247, 109 and a client area of 641 × 345 that the
# window manager is told it may not resize; it carries the application icon;
# the first start's window opens without taking the activation from it;
# "Автор" opens the About window as a dialog of its own (below); and closing
# the main window through the window manager (the title bar's close button,
# Alt+F4 and the task bar all send the same request) ends the process at once
# with status 0.
#
#   real_window_test.sh PROGRAM        (ctest runs it through scripts/with_xvfb.sh --wm)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
source "$here/tests/check.sh"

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
# The print system's client library is loaded by the first print, not at
# start: it and the libraries it pulls in would delay the first window.
# At a first start (scripts/with_xvfb.sh gives each run a settings folder of
# its own) the window that names the other windows opens beside the main
# window without taking the activation from it.
"$here/scripts/wait_for_window.sh" "Добре дошли (Dobre do6li)" >/dev/null || { cat "$log"; exit 1; }
sleep 0.5
check "the first start's window leaves the activation to the main window" \
  "$(xprop -root _NET_ACTIVE_WINDOW | awk '{ print $NF }')" "$(printf '0x%x' "$window")"
check "print system not loaded at start" "$(grep -c 'libcups\.so' "/proc/$pid/maps" || true)" "0"

# "Автор" (Button4 at 280, 304, 75 × 25) opens the About window: the main
# window's own dialog, its frame at 310, 66, a client area of 389 × 514 that
# may not be resized, and a title bar that asks for the close box alone (the
# Motif hints' functions: move and close, no minimise or maximise; whether a
# window manager honours them is its own affair). Closed by the window
# manager, it gives the activation back to the main window; opened again
# after a move, it is where it was left.
read -r cx cy < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
press_author() { xdotool mousemove "$((cx + 317))" "$((cy + 316))" click 1; }
frame_corner() {
  xwininfo -id "$(xwininfo -id "$1" -tree | awk '/Parent window id:/ { print $4 }')" |
    awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x "," y }'
}
active() { xprop -root _NET_ACTIVE_WINDOW | awk '{ print $NF }'; }
press_author
about=$("$here/scripts/wait_for_window.sh" "About") || { cat "$log"; exit 1; }
sleep 0.5
check "About frame placed at 310,66" "$(frame_corner "$about")" "310,66"
check "About client area 389x514" \
  "$(xwininfo -id "$about" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')" "389x514"
about_hints=$(xprop -id "$about" WM_NORMAL_HINTS)
check "About minimum size 389x514" "$(echo "$about_hints" | awk '/minimum size/ { print $5 "x" $7 }')" "389x514"
check "About maximum size 389x514" "$(echo "$about_hints" | awk '/maximum size/ { print $5 "x" $7 }')" "389x514"
check "About belongs to the main window" "$(xprop -id "$about" WM_TRANSIENT_FOR | awk '{ print $NF }')" \
  "$(printf '0x%x' "$window")"
functions=$(xprop -id "$about" _MOTIF_WM_HINTS | tr -d ',' | awk '{ print $4 }')
check "About asks for no minimise or maximise" "$(( functions & 0x18 ))" "0"
check "About asks for close and move" "$(( functions & 0x24 ))" "$(( 0x24 ))"
check "About is active" "$(active)" "$(printf '0x%x' "$about")"
xdotool windowmove "$(xwininfo -id "$about" -tree | awk '/Parent window id:/ { print $4 }')" 400 90
sleep 0.3
wmctrl -i -c "$about"
sleep 0.5
check "closing About activates the main window" "$(active)" "$(printf '0x%x' "$window")"
press_author
about_again=$("$here/scripts/wait_for_window.sh" "About") || { cat "$log"; exit 1; }
sleep 0.5
check "About opens where it was left" "$(frame_corner "$about_again")" "400,90"
wmctrl -i -c "$about_again"
sleep 0.5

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

# --language en, as the desktop entry's "Veltara (English)" runs it: the
# same window, titled in English, its first start's window in English too;
# nothing of it is remembered. A language it does not know is refused,
# named, before any window opens.
"$program" --language en >"$log" 2>&1 &
pid=$!
english=$("$here/scripts/wait_for_window.sh" "Veltara") || { cat "$log"; exit 1; }
sleep 0.5
check "English: client area 641x345" \
  "$(xwininfo -id "$english" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')" "641x345"
"$here/scripts/wait_for_window.sh" "Welcome" >/dev/null || { cat "$log"; exit 1; }
wmctrl -i -c "$english"
wait "$pid" || true
bad=0
"$program" --language de >"$log" 2>&1 || bad=$?
check "an unknown language ends the run with status 2" "$bad" "2"
check "an unknown language is named" "$(grep -c '„de“' "$log" || true)" "1"

[ "$failures" -eq 0 ]
