#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser version's tests, run by ctest when a web build exists:
#   run_web_tests.sh core|page WEB_BUILD_DIR REPORT
# core: the WebAssembly module under node (and the page's choice of decimal
# separator); page: the site in headless
# Chromium. REPORT is the native veltara-report they are held to. Exits 77
# (skipped) when WEB_BUILD_DIR holds no build: `./dev web --build-only` makes one.
set -euo pipefail
kind=$1
web_build=$2
report=$3
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$web_build/site/index.html" ]; then
  echo "no web build in $web_build: ./dev web --build-only" >&2
  exit 77
fi
case "$kind" in
  core) VELTARA_WEB_MODULE="$web_build/web" VELTARA_REPORT="$report" exec node --test "$here/core_test.mjs" "$here/decimal_separator_test.mjs" ;;
  # Debian's python3 carries Selenium; another python3 on PATH may not.
  page) exec /usr/bin/python3 "$here/page_test.py" "$web_build/site" "$report" ;;
  *) echo "run_web_tests.sh: core or page, not '$kind'" >&2; exit 64 ;;
esac
