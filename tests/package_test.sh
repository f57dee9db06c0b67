#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package that `./dev package` makes: its name and control fields,
# no lintian errors, and, unpacked into a throwaway root, a working
# veltara-report (the worked report, and a diagram from the module that it
# finds beside itself), a valid desktop entry and AppStream description, and
# manual pages that man finds and renders.
#
#   package_test.sh CPACK BUILD_DIR VERSION SOURCE_DIR   (ctest runs it)
set -euo pipefail
cpack=$1
build=$2
version=$3
source_dir=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/check.sh"

for tool in file dpkg-deb dpkg-shlibdeps lintian appstreamcli desktop-file-validate man; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (./dev test installs it)"
    exit 77
  fi
done

"$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$work/veltara_${version}_amd64.deb
check "package file name" "$(ls "$work"/*.deb)" "$deb"

field() { dpkg-deb -f "$deb" "$1"; }
check "Package" "$(field Package)" veltara
check "Version" "$(field Version)" "$version"
check "Architecture" "$(field Architecture)" amd64
check "Section" "$(field Section)" education
check "Maintainer" "$(field Maintainer)" "Veltara team <veltara@example.org>"
# dpkg-shlibdeps found what the programs and the module link.
for library in libc6 libqt6widgets6 libqt6gui6 libcups2; do
  check "Depends names $library" "$(field Depends | grep -c "\b$library\b")" 1
done
# SVG is written by the program's own plain C++, not by Qt SVG.
check "Depends has no Qt SVG" "$(field Depends | grep -c "\blibqt6svg6\b")" 0

# Warnings are reported and allowed (the ldconfig call CPack adds for a module
# under /usr/lib); errors fail.
lintian "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
check "no lintian errors" "$(grep '^E:' "$work/lintian.log" || true)" ""

root=$work/root
dpkg-deb -x "$deb" "$root"
check "everything lies under /usr" "$(ls "$root")" usr
for file in bin/veltara bin/veltara-report lib/veltara/libveltara-render.so \
    share/applications/veltara.desktop share/metainfo/org.example.veltara.metainfo.xml \
    share/icons/hicolor/48x48/apps/veltara.png share/man/man1/veltara-report.1.gz \
    share/man/man1/veltara.1.gz share/doc/veltara/copyright share/doc/veltara/changelog.gz; do
  check "usr/$file in the package" "$([ -f "$root/usr/$file" ] && echo yes || echo no)" yes
done

# The packaged program prints what the tested one in the build tree prints.
report=$root/usr/bin/veltara-report
packaged=$("$report" --faculty-number 30861 2>&1) || true
check "packaged report is the build's" "$packaged" "$("$build/src/cli/veltara-report" --faculty-number 30861 2>&1 || true)"
check "packaged report holds Bn(37)" "$(grep -cx 'Bn(37) = 13.5110808653742' <<<"$packaged")" 1
# The module (for PNG) is found as ../lib/veltara of the unpacked program,
# nowhere else; SVG needs none.
(cd "$work" && "$report" --faculty-number 30861 --diagram mohr.png >/dev/null 2>"$work/diagram.err") || true
check "PNG diagram from the unpacked tree" "$(cat "$work/diagram.err")$(head -c 4 "$work/mohr.png" 2>/dev/null | tail -c 3)" PNG
(cd "$work" && "$report" --faculty-number 30861 --diagram mohr.svg >/dev/null 2>"$work/diagram.err") || true
check "SVG diagram from the unpacked tree" "$(cat "$work/diagram.err")$(grep -c '<svg' "$work/mohr.svg" 2>/dev/null)" 1

validation=$(desktop-file-validate "$root/usr/share/applications/veltara.desktop" 2>&1 | grep -v ': hint: ' || true)
check "desktop entry valid" "$validation" ""

metainfo=$root/usr/share/metainfo/org.example.veltara.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 && verdict=valid || verdict=invalid
[ "$verdict" = valid ] || cat "$work/appstream.log"
check "metainfo valid" "$verdict" valid
check "metainfo launches the packaged desktop entry" \
  "$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")" veltara.desktop
check "metainfo's newest release is the package's" \
  "$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -1)" "$version"
# Every screenshot it names is one of the pictures in docs/.
shots=$(sed -n 's:.*<image[^>]*>https\://[^<]*/\([^/<]*\)</image>.*:\1:p' "$metainfo")
check "metainfo names screenshots" "$([ -n "$shots" ] && echo yes || echo no)" yes
for shot in $shots; do
  check "screenshot $shot is in docs/" "$([ -f "$source_dir/docs/$shot" ] && echo yes || echo no)" yes
done

# `man veltara-report` once installed: man finds the page by name under the
# package's manual folder and renders it.
for page in veltara-report veltara; do
  rendered=$(MANPATH=$root/usr/share/man LC_ALL=C.UTF-8 MANWIDTH=80 man "$page" 2>"$work/man.err" | col -b) || true
  # troff's typesetting warnings (a long word it cannot justify) are allowed.
  check "man $page: no errors" "$(grep -v ': warning' "$work/man.err" || true)" ""
  check "man $page: its NAME" "$(grep -A1 '^NAME' <<<"$rendered" | awk 'NR == 2 { print $1 }')" "$page"
done
rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man1/veltara-report.1.gz" 2>/dev/null | col -b)
for text in SYNOPSIS EXAMPLES "--faculty-number N" "Exit status:" "wrong usage"; do
  check "veltara-report.1 holds '$text'" "$(grep -c -F -- "$text" <<<"$rendered" | sed 's/^[1-9][0-9]*$/yes/')" yes
done

[ "$failures" -eq 0 ]
