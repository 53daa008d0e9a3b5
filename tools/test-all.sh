#!/usr/bin/env bash
# Runs every suite against the test build in $1, collects JUnit reports in test-results/ and ends
# with one line "N passed, N failed" over all of them. Exits non-zero when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build/test}
results=test-results
rm -rf "$results" && mkdir -p "$results"
export BRIVEL_BUILD_DIR="$PWD/$build_dir"

status=0
suite() {
  local name=$1; shift
  echo "=== $name"
  if ! "$@"; then
    status=1
    # A suite that died before writing its report still counts as one failure.
    [ -s "$results/$name.xml" ] || printf '<testsuite><testcase name="%s"><failure/></testcase></testsuite>\n' "$name" > "$results/$name.xml"
  fi
}
junit() { echo "--reporter=default --reporter=junit --outputFile.junit=$results/$1.xml"; }

suite checks tools/checks.sh "$results/checks.xml"
# Under a display, so that the tests of GTK-backed plugins (the clipboard) run rather than skip.
suite native xvfb-run -a ctest --test-dir "$build_dir" --output-on-failure -j 2 --output-junit "$PWD/$results/native.xml"
# shellcheck disable=SC2046
suite unit npx vitest run $(junit unit)
# shellcheck disable=SC2046
suite browser npx vitest run --config tests/browser/vitest.config.ts $(junit browser)
# shellcheck disable=SC2046
suite desktop xvfb-run -a -s '-screen 0 1600x1000x24' dbus-run-session -- \
  npx vitest run --config tests/desktop/vitest.config.ts $(junit desktop)

node tools/test-summary.mjs "$results" || status=1
exit $status
