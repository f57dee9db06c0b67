#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang, ASan and UBSan in build-fuzz and runs
# each for a bounded time. Exits non-zero when any target finds something (a
# broken property, a crash, a sanitizer report, an undocumented exception, a
# hang), leaving the input that did it in build-fuzz/artifacts/<target>/.
#
#   scripts/fuzz.sh                      every target, FUZZ_SECONDS each
#   scripts/fuzz.sh fuzz_stress_report   only the targets named
#
# Environment:
#   FUZZ_SECONDS    time per target, in seconds (default 30)
#   FUZZ_TIMEOUT    time one input may take before it counts as a hang (default 10)
#   FUZZ_BUILD_DIR  build directory (default build-fuzz in the repository)
#
# The fuzzers work on copies of fuzz/corpus/<target> in the build directory,
# which grow from run to run; the seeds in the repository stay as they are.
# Needs clang and libFuzzer (Debian: clang, libclang-rt-14-dev).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-30}
timeout=${FUZZ_TIMEOUT:-10}

# One target per fuzz/fuzz_*.cpp, named after its file.
all_targets=()
for source in "$root"/fuzz/fuzz_*.cpp; do
  name=${source##*/}
  all_targets+=("${name%.cpp}")
done
# The targets that read text get the dictionary of number tokens; the others
# read the bits of a value.
text_targets=" fuzz_text_to_integer fuzz_text_to_number fuzz_derive_initial_values fuzz_stress_report fuzz_self_check fuzz_field_number "

if [[ $# -gt 0 ]]; then
  targets=("$@")
else
  targets=("${all_targets[@]}")
fi
for target in "${targets[@]}"; do
  if [[ ! " ${all_targets[*]} " =~ " $target " ]]; then
    echo "fuzz.sh: unknown target '$target' (known: ${all_targets[*]})" >&2
    exit 2
  fi
done
for value in "$seconds" "$timeout"; do
  if [[ ! $value =~ ^[1-9][0-9]*$ ]]; then
    echo "fuzz.sh: FUZZ_SECONDS and FUZZ_TIMEOUT must be positive whole seconds, not '$value'" >&2
    exit 2
  fi
done

# The targets link the core, the command line's plain C++ and the picture
# decoder: the windows and the package are not built here.
echo "== configuring $build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" \
  -DVELTARA_BUILD_FUZZ=ON -DVELTARA_BUILD_TESTS=OFF -DVELTARA_BUILD_BENCH=OFF \
  -DVELTARA_BUILD_GUI=OFF -DVELTARA_BUILD_PACKAGE=OFF >/dev/null
echo "== building"
cmake --build "$build" --parallel "$(nproc)" >/dev/null

# Sanitizer reports with stacks; the fuzzer stops at the first one anyway.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

failed=()
summary=()
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target
  log=$build/logs/$target.log
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  cp -R "$root/fuzz/corpus/$target/." "$corpus/"

  options=(-max_total_time="$seconds" -timeout="$timeout" -print_final_stats=1
           -artifact_prefix="$artifacts/")
  if [[ $text_targets == *" $target "* ]]; then
    # Long enough for texts whose digits alone pass the extended range.
    options+=(-dict="$root/fuzz/number_text.dict" -max_len=8192)
  elif [[ $target == fuzz_roster ]]; then
    # A roster of a few dozen lines, with the CSV's own tokens.
    options+=(-dict="$root/fuzz/roster.dict" -max_len=4096)
  elif [[ $target == fuzz_csv_reader ]]; then
    # Rows of either file, with the CSV's own tokens.
    options+=(-dict="$root/fuzz/roster.dict" -max_len=4096)
  elif [[ $target == fuzz_course_state ]]; then
    # The state's own tokens; at most what a course system keeps.
    options+=(-dict="$root/fuzz/course_state.dict" -max_len=4200)
  elif [[ $target == fuzz_class_answers ]]; then
    # A class's answers: headers, separators, decimal commas, cloze cells.
    options+=(-dict="$root/fuzz/class_answers.dict" -max_len=4096)
  fi

  echo "== $target: ${seconds}s"
  status=0
  "$build/fuzz/$target" "${options[@]}" "$corpus" >"$log" 2>&1 || status=$?

  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -n 1)
  runs=${runs:-$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)}
  if [[ $status -eq 0 ]]; then
    summary+=("$target: nothing found in ${runs:-?} runs")
  else
    failed+=("$target")
    summary+=("$target: FOUND something after ${runs:-?} runs (exit $status), see $log")
    echo "---- $target (exit $status), end of $log:"
    grep -E '==== FINDING|ERROR:|SUMMARY:|runtime error|Test unit written to' "$log" | head -n 20 || true
    tail -n 5 "$log"
  fi
done

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "findings in: ${failed[*]} (inputs in $build/artifacts/)"
  exit 1
fi
