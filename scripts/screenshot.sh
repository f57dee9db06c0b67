#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes PNGs of the program's main window, its About window, its diagram,
# self-check and state in space windows as a desktop shows them, frames and
# title bars included, and of the desktop at the first start (the main window
# with the first start's window beside it): the program runs on its own Xvfb
# display under Openbox (with a settings folder of its own, so every run is a
# first start), driven with xdotool.
#
#   scripts/screenshot.sh [MAIN.png [ABOUT.png [DIAGRAM.png [SELF_CHECK.png [REPORT_PICTURE.png [STEPS.png [SPACE.png [FIRST_START.png]]]]]]]]
#       defaults: docs/screenshot.png docs/screenshot-about.png docs/screenshot-diagram.png
#                 docs/screenshot-self-check.png docs/screenshot-report-picture.png docs/screenshot-steps.png
#                 docs/screenshot-space.png docs/screenshot-first-start.png
#
# Needs xvfb, openbox, x11-utils, xdotool and imagemagick (./dev screenshot
# installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --on-display ]; then
  # A screen of a laptop's size, so the diagram window opens at its own size.
  XVFB_SCREEN=${XVFB_SCREEN:-1366x900} exec scripts/with_xvfb.sh --wm "$0" --on-display "${1:-docs/screenshot.png}" "${2:-docs/screenshot-about.png}" \
    "${3:-docs/screenshot-diagram.png}" "${4:-docs/screenshot-self-check.png}" \
    "${5:-docs/screenshot-report-picture.png}" "${6:-docs/screenshot-steps.png}" "${7:-docs/screenshot-space.png}" \
    "${8:-docs/screenshot-first-start.png}"
fi
main_out=$2
about_out=$3
diagram_out=$4
self_check_out=$5
report_picture_out=$6
steps_out=$7
space_out=$8
first_start_out=$9
program=${VELTARA_PROGRAM:-build/src/app/veltara}
mkdir -p "$(dirname "$main_out")" "$(dirname "$about_out")" "$(dirname "$diagram_out")" "$(dirname "$self_check_out")" \
  "$(dirname "$report_picture_out")" "$(dirname "$steps_out")" "$(dirname "$space_out")" "$(dirname "$first_start_out")"
log=$(mktemp)
trap 'kill "$pid" 2>/dev/null || true; rm -f "$log" "$log.png"' EXIT

# The rectangle X Y W H of WINDOW's frame: the window manager's frame is the
# window's parent.
frame_of() {
  local frame
  frame=$(xwininfo -id "$1" -tree | awk '/Parent window id:/ { print $4 }')
  xwininfo -id "$frame" | awk '
    /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 }
    END { print x, y, w, h }'
}

shoot() {  # shoot WINDOW OUT.png
  local x y w h
  read -r x y w h < <(frame_of "$1")
  import -window root "$log.png"
  convert "$log.png" -crop "${w}x${h}+${x}+${y}" +repage "$2"
  echo "$2"
}

shoot_both() {  # shoot_both WINDOW OTHER OUT.png: the rectangle that holds both frames
  local x y w h x2 y2 w2 h2 left top
  read -r x y w h < <(frame_of "$1")
  read -r x2 y2 w2 h2 < <(frame_of "$2")
  left=$((x < x2 ? x : x2))
  top=$((y < y2 ? y : y2))
  w=$(( (x + w > x2 + w2 ? x + w : x2 + w2) - left ))
  h=$(( (y + h > y2 + h2 ? y + h : y2 + h2) - top ))
  import -window root "$log.png"
  convert "$log.png" -crop "${w}x${h}+${left}+${top}" +repage "$3"
  echo "$3"
}

"$program" >"$log" 2>&1 &
pid=$!
window=$(scripts/wait_for_window.sh "Велтара") || { cat "$log" >&2; exit 1; }
sleep 1  # the first paint and the window manager's frame
shoot "$window" "$main_out"

# The first start: the main window and, beside it, the window that names the
# other windows and their keys; then it is closed, so the shots below are as
# a student who knows them sees the program.
first_start=$(scripts/wait_for_window.sh "Добре дошли (Dobre do6li)") || { cat "$log" >&2; exit 1; }
sleep 0.5
shoot_both "$window" "$first_start" "$first_start_out"
wmctrl -c "Добре дошли (Dobre do6li)"
sleep 0.3

# "Автор" (Button4) lies at 280, 304 in the client area, 75 × 25.
read -r cx cy < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
xdotool mousemove "$((cx + 280 + 37))" "$((cy + 304 + 12))" click 1
about=$(scripts/wait_for_window.sh "About") || { cat "$log" >&2; exit 1; }
xdotool mousemove 0 0  # no pointer over the picture
sleep 1
shoot "$about" "$about_out"

# The diagram window of the default exercise: close the About window, take
# the initial values of the faculty number already typed ("Началните
# стойности", Button1 at 112, 24), solve ("Реши:", Button2 at 16, 64) and
# press F2.
wmctrl -c About  # through the window manager, as its close box does
sleep 0.5
xdotool mousemove "$((cx + 112 + 64))" "$((cy + 24 + 12))" click 1
xdotool mousemove "$((cx + 16 + 37))" "$((cy + 64 + 12))" click 1
sleep 0.3
xdotool key F2 || true
diagram=$(scripts/wait_for_window.sh "Кръг на Мор (Kryg na Mor)") || { cat "$log" >&2; exit 1; }
xdotool mousemove 0 0
sleep 1
shoot "$diagram" "$diagram_out"

# The construction at step 4 (Ctrl+→ four times from the whole picture), then
# the whole picture again (Ctrl+End).
xdotool key ctrl+Right ctrl+Right ctrl+Right ctrl+Right
sleep 1
shoot "$diagram" "$steps_out"
xdotool key ctrl+End

# The diagram put into the report area ("Вмъкни в отчета", Alt+В) at the
# caret, the report's end, and the circle scrolled into view; then the main window.
xdotool key alt+Cyrillic_ve
sleep 0.3
wmctrl -c "Кръг на Мор (Kryg na Mor)"
sleep 0.5
xdotool mousemove "$((cx + 440))" "$((cy + 75))" click 1
xdotool key ctrl+End
xdotool mousemove "$((cx + 300))" "$((cy + 200))" click --repeat 3 4  # the wheel, up to the circle
xdotool mousemove 0 0
sleep 1
shoot "$window" "$report_picture_out"

# The self-check window with one answer typed the way a student who flipped
# the sign of τxy would have it: back to the main window, F3, type, Enter.
xdotool mousemove "$((cx + 440))" "$((cy + 75))" click 1  # the legend: no control, only the window
xdotool key F3 || true
self_check=$(scripts/wait_for_window.sh "Самопроверка (Samoproverka)") || { cat "$log" >&2; exit 1; }
sleep 0.5
xdotool type --delay 20 "5.821"
xdotool key Tab Tab Tab Tab Tab Tab Tab
xdotool type --delay 20 "10.3"
xdotool key Return
xdotool mousemove 0 0
sleep 1
shoot "$self_check" "$self_check_out"

# The state in space of the textbook's example σx = 100, σy = 20, τxy = −20
# with [σ] = 160: the value boxes typed over (σx, σy, τxy at 304, 392, 480
# and 24 in the client area, 49 × 21), F4, [σ] typed in its field (the sixth)
# and Enter, which computes.
wmctrl -c "Самопроверка (Samoproverka)"
sleep 0.5
xdotool mousemove "$((cx + 440))" "$((cy + 75))" click 1
for box in "304 100" "392 20" "480 -20"; do
  read -r x value <<<"$box"
  xdotool mousemove "$((cx + x + 24))" "$((cy + 24 + 10))" click 1
  xdotool key ctrl+a
  xdotool type --delay 20 -- "$value"
done
xdotool key F4 || true
space=$(scripts/wait_for_window.sh "Обемно напрегнато състояние (Obemno napregnato systoqnie)") || { cat "$log" >&2; exit 1; }
sleep 0.5
xdotool key Tab Tab Tab Tab Tab
xdotool type --delay 20 "160"
xdotool key Return
xdotool mousemove 0 0
sleep 1
shoot "$space" "$space_out"
