#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# veltara-report alone in a folder (no drawing module beside it) writes the
# diagram of each exercise of overlap_exercises.txt as SVG, in the default
# form and in English (whole, and at steps 4 and 7 where there is a
# construction); headless Chromium lays each out, and no two of its texts may
# overlap. The English ones hold no Cyrillic letter.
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
  forms=("" "--language en")
  case "$line" in *--space*) ;; *) forms+=("--language en --step 4" "--language en --step 7") ;; esac
  for k in "${!forms[@]}"; do
    form=${forms[$k]}
    file=$work/$(printf '%02d' "$n")-$k.svg
    # shellcheck disable=SC2086 # the line and the form are the program's arguments
    status=0
    "$work/veltara-report" --diagram "$file" $form $line >/dev/null || status=$?
    # 0: a complete report, 1: one ended by a fault; both get their picture.
    if [ "$status" -gt 1 ] || [ ! -s "$file" ]; then
      echo "FAIL: no SVG for '$form $line' (exit $status)" >&2
      exit 1
    fi
    # U+0400 … U+04FF: UTF-8 lead bytes 0xD0 … 0xD3.
    if [ -n "$form" ] && LC_ALL=C grep -q $'[\xd0-\xd3]' "$file"; then
      echo "FAIL: Cyrillic in the English SVG of '$form $line':" >&2
      LC_ALL=C grep $'[\xd0-\xd3]' "$file" >&2
      exit 1
    fi
    files+=("$file")
  done
done <"$here/overlap_exercises.txt"

exec /usr/bin/python3 "$here/svg_text_overlap.py" --list "${files[@]}"
