#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's booklet for a whole class, timed as the teacher runs it: one
# veltara-report process writing the worked solutions (report and diagram) of
# STUDENTS students (default 300) into a PDF. Prints each run's wall-clock
# time, its processor time (user + system; steadier on a busy machine) and
# peak memory (GNU time's maximum resident set size), then the
# medians of RUNS runs (default 5) and the PDF's size against the budgets for
# a class of 300: at most 5 s, 200 MiB and a 10 MiB file (small enough to mail
# to colleagues), each with its verdict.
#
#   bench/roster_booklet_bench.sh build/src/cli/veltara-report
#   STUDENTS=30 RUNS=3 bench/roster_booklet_bench.sh build/src/cli/veltara-report
set -euo pipefail
report=${1:?usage: roster_booklet_bench.sh PATH/TO/veltara-report}
students=${STUDENTS:-300}
runs=${RUNS:-5}
[ -x /usr/bin/time ] || { echo "roster_booklet_bench: needs GNU time (/usr/bin/time, package time)" >&2; exit 69; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Faculty numbers spread over all four-digit beginnings, Cyrillic names, and a
# name with a comma in quotes now and then, as a real roster has.
for ((i = 1; i <= students; i++)); do
  number=$(printf '%04d%d' $(((i * 7919) % 10000)) $((i % 10)))
  if ((i % 10 == 0)); then
    printf '%s,"Петрова, Мария %d"\r\n' "$number" "$i"
  else
    printf '%s,Иван Иванов %d\r\n' "$number" "$i"
  fi
done >"$work/roster.txt"

seconds=()
kib=()
cpu=()
for ((run = 1; run <= runs; run++)); do
  /usr/bin/time -f '%e %M %U %S' -o "$work/time" \
    "$report" --solutions "$work/roster.txt" --pdf "$work/booklet.pdf" 2>"$work/err" || {
    cat "$work/err" >&2
    exit 1
  }
  read -r s k user system <"$work/time"
  seconds+=("$s")
  kib+=("$k")
  cpu+=("$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')")
  awk -v run="$run" -v s="$s" -v k="$k" -v c="${cpu[-1]}" \
    'BEGIN { printf "run %d: %6.2f s (processor %6.2f s)  %6.1f MiB\n", run, s, c, k / 1024 }'
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
time_median=$(median "${seconds[@]}")
cpu_median=$(median "${cpu[@]}")
memory_median=$(median "${kib[@]}")
pages=$(pdfinfo "$work/booklet.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }' || true)
size=$(stat -c %s "$work/booklet.pdf")
awk -v n="$students" -v pages="${pages:-?}" -v size="$size" -v runs="$runs" -v t="$time_median" -v c="$cpu_median" -v k="$memory_median" '
  function verdict(ok) { return ok ? "within" : "OVER" }
  BEGIN {
    mib = size / 1048576
    printf "booklet of %d students (%s pages), median of %d runs:\n", n, pages, runs
    printf "  time   %6.2f s (processor %.2f s)   budget 5 s     %s\n", t, c, verdict(t <= 5)
    printf "  memory %6.1f MiB peak              budget 200 MiB %s\n", k / 1024, verdict(k / 1024 <= 200)
    printf "  PDF    %6.1f MiB                   budget 10 MiB  %s\n", mib, verdict(mib <= 10)
  }'
