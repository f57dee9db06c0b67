#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A large class's answers graded as the teacher runs it: one veltara-report
# --grade process writing the grades and the unmatched rows, timed whole, with
# its peak memory (GNU time's maximum resident set size). The answers come from
# bench/gen_class_answers.py, at each size of SIZES in MB (default "10 60"; the
# command line takes at most 64 MiB) and in two shapes: a course system's
# export with names and e-mails, and a bare one of faculty numbers and answers
# only, the most rows a megabyte. Prints each run, then the medians of RUNS
# runs (default 3) and the peak against the file's size, with the goal:
# at most 12 times the file's size with names, 19 times bare (the most rows a
# byte). The code before this benchmark took 15 and 28 times.
#
#   bench/class_grading_memory_bench.sh build/src/cli/veltara-report
#   SIZES=60 RUNS=5 bench/class_grading_memory_bench.sh build/src/cli/veltara-report
set -euo pipefail
report=${1:?usage: class_grading_memory_bench.sh PATH/TO/veltara-report}
sizes=${SIZES:-10 60}
runs=${RUNS:-3}
[ -x /usr/bin/time ] || { echo "class_grading_memory_bench: needs GNU time (/usr/bin/time, package time)" >&2; exit 69; }
here=$(dirname "$0")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for shape in names bare; do
  goal=12
  flag=()
  if [ "$shape" = bare ]; then
    goal=19
    flag=(--bare)
  fi
  for size in $sizes; do
    answers="$work/answers.csv"
    /usr/bin/python3 "$here/gen_class_answers.py" "${flag[@]}" "$report" "$size" "$answers"
    bytes=$(stat -c %s "$answers")
    rows=$(($(wc -l <"$answers") - 1))
    seconds=()
    kib=()
    for ((run = 1; run <= runs; run++)); do
      /usr/bin/time -f '%e %M' -o "$work/time" \
        "$report" --grade "$answers" --grades "$work/grades.csv" --unmatched "$work/unmatched.csv" \
        >/dev/null 2>"$work/err" || {
        tail -5 "$work/err" >&2
        exit 1
      }
      read -r s k <"$work/time"
      seconds+=("$s")
      kib+=("$k")
      awk -v run="$run" -v s="$s" -v k="$k" 'BEGIN { printf "  run %d: %6.2f s  %7.1f MiB\n", run, s, k / 1024 }'
    done
    awk -v shape="$shape" -v rows="$rows" -v bytes="$bytes" -v runs="$runs" -v goal="$goal" \
      -v t="$(median "${seconds[@]}")" -v k="$(median "${kib[@]}")" '
      BEGIN {
        ratio = k * 1024 / bytes
        printf "%s, %.1f MB, %d rows, median of %d runs: %.2f s, peak %.1f MiB = %.1f x the file (%d B a row)   goal %d x   %s\n",
          shape, bytes / 1e6, rows, runs, t, k / 1024, ratio, k * 1024 / rows, goal, ratio <= goal ? "within" : "OVER"
      }'
  done
done
