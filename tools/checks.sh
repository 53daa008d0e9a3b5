#!/usr/bin/env bash
# Type check, lint and the layer order of imports, reported as three test cases in JUnit form at $1.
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
check layers node tools/check-layers.mjs
printf '<testsuite name="checks">%s</testsuite>\n' "${cases[*]}" > "$out"
exit $failed
