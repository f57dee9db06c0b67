#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The answer key for all 10,000 four-digit faculty numbers, from the
# veltara-report under test (its command: a path, or a script that runs a
# cross-built one under an emulator) and from a reference build: every
# character must be the same, whatever the processor or the arithmetic.
#   answer_key_matches.sh REPORT_UNDER_TEST REFERENCE_REPORT
set -euo pipefail
under_test=$1
reference=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seq -w 0 9999 >"$work/numbers"
# The plain key, the key with the state in space's columns (--strength), and
# the keys of two variants (a variant's σy is computed as variant 0's is).
for options in "" --strength "--variant 1" "--strength --variant 999"; do
  LC_ALL=C "$under_test" --answer-key $options "$work/numbers" >"$work/under_test.csv"
  LC_ALL=C "$reference" --answer-key $options "$work/numbers" >"$work/reference.csv"
  if ! cmp -s "$work/under_test.csv" "$work/reference.csv"; then
    echo "answer keys ${options:+with $options }differ:" >&2
    diff "$work/reference.csv" "$work/under_test.csv" | head -20 >&2
    exit 1
  fi
  echo "answer keys ${options:+with $options }identical: $(($(wc -l <"$work/reference.csv") - 1)) faculty numbers"
done
