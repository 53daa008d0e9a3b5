// Sums the JUnit reports in a folder into the one line CI reads: "N passed, N failed".
import { readdirSync, readFileSync } from 'node:fs'
import { join } from 'node:path'

const folder = process.argv[2] ?? 'test-results'
let passed = 0
let failed = 0
for (const file of readdirSync(folder).filter((name) => name.endsWith('.xml')).sort()) {
  const xml = readFileSync(join(folder, file), 'utf8')
  let suitePassed = 0
  let suiteFailed = 0
  // Each test case is either self-closing or has a body that may hold a failure, error or skip.
  for (const match of xml.matchAll(/<testcase\b[^>]*?(\/>|>([\s\S]*?)<\/testcase>)/g)) {
    const body = match[2] ?? ''
    if (/<(failure|error)\b/.test(body)) suiteFailed++
    else if (!/<skipped\b/.test(body)) suitePassed++
  }
  console.log(`${file.replace(/\.xml$/, '')}: ${suitePassed} passed, ${suiteFailed} failed`)
  passed += suitePassed
  failed += suiteFailed
}
console.log(`${passed} passed, ${failed} failed`)
process.exit(failed > 0 ? 1 : 0)
