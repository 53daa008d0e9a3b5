#!/usr/bin/env bash
# Type check and lint of the web application, reported as two test cases in JUnit form at $1.
set -uo pipefail
cd "$(dirname "$0")/.."
out=$1
cases=() ; failed=0
check() {
  local name=$1; shift
  if "$@"; then cases+=("<testcase name=\"$name\"/>")
  else cases+=("<testcase name=\"$name\"><failure/></testcase>"); failed=1; fi
}
check typecheck npx vue-tsc --noEmit -p tsconfig.json
check lint npx eslint web tests tools
printf '<testsuite name="checks">%s</testsuite>\n' "${cases[*]}" > "$out"
exit $failed
