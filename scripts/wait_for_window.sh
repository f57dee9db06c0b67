#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the id of the first top-level window titled TITLE once it is mapped;
# fails after TIMEOUT seconds (default 20).
#
#   scripts/wait_for_window.sh TITLE [TIMEOUT]
set -uo pipefail
title=$1
deadline=$((SECONDS + ${2:-20}))
while [ "$SECONDS" -lt "$deadline" ]; do
  window=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$title\":" 'index($0, t) { print $1 }' | head -n 1)
  if [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
    echo "$window"
    exit 0
  fi
  sleep 0.05
done
echo "wait_for_window: no window titled '$title' appeared" >&2
exit 1
