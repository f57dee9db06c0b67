#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A class's answers graded as the teacher runs it: one veltara-report --grade
# process reading the answers of STUDENTS students (default 300), judging all
# eight answers of each, and writing the grades and the unmatched rows. Prints
# each run's wall-clock and processor time (user + system; steadier on a busy
# machine), then the medians of RUNS runs (default 5) against the budget for a
# class of 300: at most 0.5 s.
#
#   bench/class_grading_bench.sh build/src/cli/veltara-report
#   STUDENTS=3000 RUNS=3 bench/class_grading_bench.sh build/src/cli/veltara-report
set -euo pipefail
report=${1:?usage: class_grading_bench.sh PATH/TO/veltara-report}
students=${STUDENTS:-300}
runs=${RUNS:-5}
[ -x /usr/bin/time ] || { echo "class_grading_bench: needs GNU time (/usr/bin/time, package time)" >&2; exit 69; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A spreadsheet's export as a Bulgarian machine writes it: semicolons, decimal
# commas, the exercise spread over all four-digit beginnings, and a mix of
# right, wrong, follow-on and empty answers, so every path of the judging
# runs (the named mistakes are the costliest: each solves the exercise again).
{
  printf '\xEF\xBB\xBFФакултетен номер;Име;E-mail;Bn;Tn;B1;B2;alfa1;alfa2;T(max/min);Bsr\r\n'
  for ((i = 1; i <= students; i++)); do
    number=$(printf '%04d%d' $(((i * 7919) % 10000)) $((i % 10)))
    case $((i % 4)) in
      0) answers='13,51;−3,313;15,9;5,69;50;−40;5,105;10,795' ;;
      1) answers='5,821;3,313;14,91;5,686;59,95;;9,228;10,3' ;;
      2) answers=';;;;;;;' ;;
      3) answers='1;2;3;4;5;6;7;8' ;;
    esac
    printf '%s;Иван Иванов %d;s%d@uni.bg;%s\r\n' "$number" "$i" "$i" "$answers"
  done
} >"$work/answers.csv"

seconds=()
cpu=()
for ((run = 1; run <= runs; run++)); do
  /usr/bin/time -f '%e %U %S' -o "$work/time" \
    "$report" --grade "$work/answers.csv" --grades "$work/grades.csv" --unmatched "$work/unmatched.csv" \
    >/dev/null 2>"$work/err" || {
    cat "$work/err" >&2
    exit 1
  }
  read -r s user system <"$work/time"
  seconds+=("$s")
  cpu+=("$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')")
  awk -v run="$run" -v s="$s" -v c="${cpu[-1]}" 'BEGIN { printf "run %d: %6.3f s (processor %6.3f s)\n", run, s, c }'
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
graded=$(($(wc -l <"$work/grades.csv") - 1))
awk -v n="$students" -v graded="$graded" -v runs="$runs" -v t="$(median "${seconds[@]}")" -v c="$(median "${cpu[@]}")" '
  BEGIN {
    printf "class of %d graded (%d rows in the grades), median of %d runs:\n", n, graded, runs
    printf "  time   %6.3f s (processor %.3f s)   budget 0.5 s   %s\n", t, c, t <= 0.5 ? "within" : "OVER"
  }'
