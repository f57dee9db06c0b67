#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a display of its own: a fresh Xvfb server, and with --wm
# the Openbox window manager on it (frames, title bars, closing by the window
# manager). Everything started here is stopped when the command ends; its exit
# status is the command's.
#
#   scripts/with_xvfb.sh [--wm] COMMAND [ARGS...]
#
# XVFB_SCREEN sets the screen's size (default 1024x640).
set -euo pipefail

wm=false
if [ "${1:-}" = --wm ]; then wm=true; shift; fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait "${pids[@]}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display number and writes it once the server is up.
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x640}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
if [ ! -s "$work/display" ]; then
  echo "with_xvfb: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 69
fi
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb
# Qt wants a private runtime folder; one per run keeps runs apart.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A settings folder of its own too: every run is a first start, whatever
# the user's own settings hold.
export XDG_CONFIG_HOME="$work/config"

if $wm; then
  HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  # Openbox owns the WM_S0 selection once it manages the screen.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi

set +e
"$@"
status=$?
set -e
exit "$status"
