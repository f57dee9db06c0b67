# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell tests: `check DESCRIPTION ACTUAL EXPECTED` prints ok or
# FAIL and counts failures; end the test with `[ "$failures" -eq 0 ]`.
failures=0
check() {
  if [ "$2" = "$3" ]; then
    echo "ok   $1"
  else
    echo "FAIL $1: got '$2', expected '$3'"
    failures=$((failures + 1))
  fi
}
