#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into a fresh prefix puts the two programs in bin/, the
# desktop entry in share/applications/ (valid by desktop-file-validate, naming
# the program, its icon, its window class and its English action) and the icon in every size of
# the hicolor theme, each picture of the size its folder says.
#
#   install_test.sh CMAKE BUILD_DIR        (ctest runs it)
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
source "$(dirname "$0")/check.sh"

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for program in veltara veltara-report; do
  check "bin/$program is an executable" "$([ -x "$prefix/bin/$program" ] && echo yes || echo no)" yes
done

entry=$prefix/share/applications/veltara.desktop
check "desktop entry installed" "$([ -f "$entry" ] && echo yes || echo no)" yes
if [ -f "$entry" ]; then
  # Hints (such as two main categories) are advice; errors and warnings fail.
  validation=$(desktop-file-validate "$entry" 2>&1 | grep -v ': hint: ' || true)
  check "desktop entry valid" "$validation" ""
  # A key of the entry's own group, or of the group named second.
  value() { sed -n "/^\[${2:-Desktop Entry}\]/,/^\[/s/^$1=//p" "$entry"; }
  check "Exec" "$(value Exec)" veltara
  check "Icon" "$(value Icon)" veltara
  check "StartupWMClass is the program's window class" "$(value StartupWMClass)" veltara
  check "Name[bg]" "$(value 'Name\[bg\]')" "Велтара"
  check "Actions" "$(value Actions)" "English;"
  check "the English action" "$(value Name 'Desktop Action English')|$(value Exec 'Desktop Action English')" \
    "Veltara (English)|veltara --language en"
fi

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
for size in 16 24 32 48 64 72 96 128; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/veltara.png
  if [ -f "$icon" ]; then
    check "icon ${size}x${size}" "$(png_size "$icon")" "${size}x${size}"
  else
    check "icon ${size}x${size}" missing present
  fi
done

[ "$failures" -eq 0 ]
