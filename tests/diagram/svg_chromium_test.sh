#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# veltara-report alone in a folder (no drawing module beside it) writes the
# diagram of each exercise of overlap_exercises.txt as SVG; headless Chromium
# lays each out, and no two of its texts may overlap.
#
#   svg_chromium_test.sh VELTARA_REPORT        (ctest runs it; 77: Chromium missing)
set -euo pipefail
report=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$report" "$work/veltara-report"
files=()
n=0
while read -r line; do
  case "$line" in '#'* | '') continue ;; esac
  n=$((n + 1))
  file=$work/$(printf '%02d' "$n").svg
  # shellcheck disable=SC2086 # the line is the program's arguments
  status=0
  "$work/veltara-report" --diagram "$file" $line >/dev/null || status=$?
  # 0: a complete report, 1: one ended by a fault; both get their picture.
  if [ "$status" -gt 1 ] || [ ! -s "$file" ]; then
    echo "FAIL: no SVG for '$line' (exit $status)" >&2
    exit 1
  fi
  files+=("$file")
done <"$here/overlap_exercises.txt"

exec /usr/bin/python3 "$here/svg_text_overlap.py" --list "${files[@]}"
