#!/usr/bin/env bash
# Runs the benchmarks: native ones (Google Benchmark binaries named *_bench in the build) and the
# web ones (*.bench.ts through Vitest, one file at a time). Each prints its own figures.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build/release}
found=0
while IFS= read -r bench; do
  found=1
  echo "=== $bench"
  "$bench"
done < <(find "$build_dir" -type f -name '*_bench' -perm -u+x 2>/dev/null | sort)
if find web -name '*.bench.ts' | grep -q .; then
  found=1
  # One file at a time: a ratio measured beside another file's benchmark pays for its load.
  npx vitest bench --run --no-file-parallelism
fi
# The desktop start needs the test build (its control socket) and a display.
if [ -x build/test/brivel-design ] && command -v xvfb-run >/dev/null; then
  found=1
  echo "=== desktop start and large-file open"
  BRIVEL_BUILD_DIR=$PWD/build/test xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- \
    npx vitest bench --run --config tests/desktop/vitest.config.ts tests/desktop/workspace-start.bench.ts tests/desktop/open-large.bench.ts
fi
[ "$found" = 1 ] || echo "No benchmarks yet."
