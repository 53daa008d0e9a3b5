#!/usr/bin/env bash
# LibreOffice opens each fixture's first frame exported as PPTX (tools/export-fig.mjs, page 0 when the frame is
# the first node) and pdftoppm renders its first page; a page that draws nothing fails. The pictures stay in
# test-results/exports for a look. Slow (LibreOffice starts once per file), so not part of make test.
set -uo pipefail
cd "$(dirname "$0")/.."
fixtures=../shared/fixtures/fig
out=test-results/exports/pptx
mkdir -p "$out"
[ -d "$fixtures" ] || { echo "skipped: no fixtures in $fixtures"; exit 0; }
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
passed=0 failed=0
for fig in "$fixtures"/*.fig; do
  name=$(basename "$fig" .fig)
  frame=$(node tools/fig-run.mjs info "$fig" 1000 | awk '/^Page/{page++} page==1 && /^  FRAME /{for(i=1;i<=NF;i++) if ($i ~ /^[0-9]+:[0-9]+$/) {print $i; exit}}')
  ok=0
  if [ -n "$frame" ] && node tools/export-fig.mjs "$fig" "$out/$name.pptx" --node "$frame" &&
     soffice -env:UserInstallation=file://"$profile" --headless --convert-to pdf --outdir "$out" "$out/$name.pptx" >/dev/null 2>&1 &&
     pdftoppm -png -singlefile -f 1 -l 1 -r 48 "$out/$name.pdf" "$out/$name.pptx" &&
     [ "$(convert "$out/$name.pptx.png" -format '%k' info:)" -gt 1 ]; then ok=1; fi
  if [ $ok = 1 ]; then passed=$((passed + 1)); echo "ok   $name: $out/$name.pptx.png"; else failed=$((failed + 1)); echo "FAIL $name"; fi
done
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
