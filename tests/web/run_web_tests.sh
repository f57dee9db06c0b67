#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser version's tests, run by ctest when a web build exists:
#   run_web_tests.sh core|page|flow-ENGINE WEB_BUILD_DIR REPORT
# core: the WebAssembly module under node (and the page's choice of decimal
# separator); page: the site in headless Chromium, in detail; space: its
# panel of the state in space and the strength theories there; teacher: the
# teacher's page there; language: both pages in English, the switch and the
# help there; scorm: the course package in a course system's
# player (scorm-again) there, and its zip's module under node; flow-chromium,
# flow-firefox, flow-webkit: what a student does, the same steps in each
# engine (flow_test.py). REPORT is the native veltara-report they are held
# to. Exits 77 (skipped) when WEB_BUILD_DIR holds no build: `./dev web
# --build-only` makes one. The engines themselves are not optional: `./dev
# test` installs them, and a missing one fails.
set -euo pipefail
kind=$1
web_build=$2
report=$3
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$web_build/site/index.html" ]; then
  echo "no web build in $web_build: ./dev web --build-only" >&2
  exit 77
fi
# The pages' tests run axe-core from node_modules, as Firefox's do puppeteer-core.
if { [ "$kind" = page ] || [ "$kind" = teacher ] || [ "$kind" = language ]; } && [ ! -f "$here/node_modules/axe-core/axe.min.js" ]; then
  echo "no axe-core in $here/node_modules: ./dev test installs it (npm ci)" >&2
  exit 1
fi
case "$kind" in
  core) VELTARA_WEB_MODULE="$web_build/web" VELTARA_REPORT="$report" exec node --test "$here/core_test.mjs" "$here/decimal_separator_test.mjs" "$here/teacher_core_test.mjs" "$here/language_test.mjs" ;;
  # Debian's python3 carries Selenium; another python3 on PATH may not.
  page) exec /usr/bin/python3 "$here/page_test.py" "$web_build/site" "$report" ;;
  space) exec /usr/bin/python3 "$here/space_test.py" "$web_build/site" "$report" ;;
  # The teacher's page: printing, the grades, nothing sent anywhere.
  teacher) exec /usr/bin/python3 "$here/teacher_test.py" "$web_build/site" "$report" ;;
  language) exec /usr/bin/python3 "$here/language_test.py" "$web_build/site" "$report" ;;
  scorm)
    if [ ! -f "$here/node_modules/scorm-again/dist/scorm12.js" ] || [ ! -d "$here/node_modules/fflate" ]; then
      echo "no scorm-again or fflate in $here/node_modules: ./dev test installs them (npm ci)" >&2
      exit 1
    fi
    VELTARA_WEB_BUILD="$web_build" node --test "$here/scorm_package_test.mjs"
    exec /usr/bin/python3 "$here/scorm_test.py" "$web_build/site" "$report" ;;
  flow-chromium | flow-firefox)
    if [ "$kind" = flow-firefox ] && [ ! -d "$here/node_modules/puppeteer-core" ]; then
      echo "no puppeteer-core in $here/node_modules: ./dev test installs it (npm ci)" >&2
      exit 1
    fi
    exec /usr/bin/python3 "$here/flow_test.py" "${kind#flow-}" "$web_build/site" "$report" ;;
  # MiniBrowser has no headless mode: a display of its own, large enough
  # for the page's window.
  flow-webkit)
    XVFB_SCREEN=1280x1400 exec "$here/../../scripts/with_xvfb.sh" \
      /usr/bin/python3 "$here/flow_test.py" webkit "$web_build/site" "$report" ;;
  *) echo "run_web_tests.sh: core, page, space, teacher, language, scorm or flow-ENGINE, not '$kind'" >&2; exit 64 ;;
esac
