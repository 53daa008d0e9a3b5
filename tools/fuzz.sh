#!/usr/bin/env bash
# Builds the libFuzzer targets (every src/**/*_fuzz.cpp, with AddressSanitizer and UBSan) in
# build/fuzz and runs each for the given number of seconds (default 60), then prints the cases each
# one ran. Usage: tools/fuzz.sh [SECONDS] [TARGET...]. The corpus grows in build/fuzz/corpus/<target>;
# an input that fails is saved in build/fuzz/findings/<target>/ and makes the script fail.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build_dir=build/fuzz

# Only fuzzing needs these: clang, its sanitizer and libFuzzer runtimes, and llvm-symbolizer for
# readable stack traces.
tools/install-packages.sh clang libclang-rt-dev llvm || exit 1

if (($#)); then
  targets=("$@")
else
  mapfile -t targets < <(find src config -name '*_fuzz.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
fi
generator=$(command -v ninja >/dev/null && echo Ninja || echo 'Unix Makefiles')
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G "$generator" -DCMAKE_BUILD_TYPE=Debug -DBRIVEL_FUZZ=ON \
  -DBRIVEL_TESTS=OFF >/dev/null || exit 1
cmake --build "$build_dir" -j "${JOBS:-2}" --target "${targets[@]}" || exit 1

status=0
summary=()
for target in "${targets[@]}"; do
  corpus="$build_dir/corpus/$target"
  findings="$build_dir/findings/$target"
  log="$build_dir/$target.log"
  mkdir -p "$corpus" "$findings"
  echo "=== $target: ${seconds} s"
  # An input that takes 10 s or 2 GiB is a finding: everything fuzzed here must stay linear.
  "$build_dir/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1
  code=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$code" -eq 0 ]; then
    summary+=("$target: ${runs:-?} cases in ${seconds} s, nothing found")
  else
    status=1
    tail -n 40 "$log"
    summary+=("$target: FAILED after ${runs:-?} cases (exit $code), input in $findings/, log in $log")
  fi
done
# The web readers (.fig files, clipboard payloads) are fuzzed in-process under Node, each target as
# long; only when no native target was named.
if (($# == 0)); then
  node tools/fuzz-web.mjs "$seconds" 2>&1 | tee "$build_dir/web.log"
  ((PIPESTATUS[0])) && status=1
  mapfile -t -O "${#summary[@]}" summary < <(sed -n '/^=== web fuzz summary$/,$p' "$build_dir/web.log" | tail -n +2)
fi
echo "=== fuzz summary"
printf '%s\n' "${summary[@]}"
exit $status
