#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The two arithmetics side by side: the report, formatting its numbers, the
# number conversions and the answer key, timed by the veltara_bench of the x87
# build and of the software build, run in alternating rounds so that both
# meet the same machine. Prints each benchmark's median per build and the
# ratio soft / x87, with the goals: the report at most 3 times, NumberToText
# at most 2 times the x87 time.
#   bench/arithmetic_bench.sh X87_BENCH SOFT_BENCH [ROUNDS]
set -euo pipefail
x87=$1
soft=$2
rounds=${3:-5}
filter='^(BuildStressReport|ReportNumbers|NumberToText|TextToNumber|AnswerKey)$'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for round in $(seq "$rounds"); do
  for build in x87 soft; do
    binary=$x87
    [ "$build" = soft ] && binary=$soft
    "$binary" --benchmark_filter="$filter" --benchmark_out_format=json --benchmark_out="$work/$build-$round.json" \
      --benchmark_min_time=0.2 >/dev/null 2>&1
  done
done
python3 - "$work" "$rounds" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
times = {}
for build in ("x87", "soft"):
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{work}/{build}-{r}.json"))["benchmarks"]:
            times.setdefault((build, b["name"]), []).append(b["cpu_time"] * {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]])
goals = {"BuildStressReport": 3.0, "NumberToText": 2.0}
print(f"{'benchmark':<20}{'x87 (ns)':>14}{'soft (ns)':>14}{'soft/x87':>10}  goal")
for name in ("BuildStressReport", "ReportNumbers", "NumberToText", "TextToNumber", "AnswerKey"):
    x = statistics.median(times[("x87", name)])
    s = statistics.median(times[("soft", name)])
    goal = goals.get(name)
    verdict = "" if goal is None else f"≤ {goal:g}: {'met' if s / x <= goal else 'NOT met'}"
    print(f"{name:<20}{x:>14.1f}{s:>14.1f}{s / x:>10.2f}  {verdict}")
PY
