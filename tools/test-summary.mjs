// Sums the JUnit reports in a folder into the one line CI reads: "N passed, N failed". Above it, each failure with
// the first line of its message: a log that keeps only its tail still says what failed and why.
import { readdirSync, readFileSync } from 'node:fs'
import { join } from 'node:path'

const folder = process.argv[2] ?? 'test-results'
let passed = 0
let failed = 0
const failures = []
const attribute = (tag, name) => new RegExp(`\\b${name}="([^"]*)"`).exec(tag)?.[1] ?? ''
const unescape = (text) => text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&amp;/g, '&')
for (const file of readdirSync(folder).filter((name) => name.endsWith('.xml')).sort()) {
  const xml = readFileSync(join(folder, file), 'utf8')
  let suitePassed = 0
  let suiteFailed = 0
  // Each test case is either self-closing or has a body that may hold a failure, error or skip.
  for (const match of xml.matchAll(/<testcase\b[^>]*?(\/>|>([\s\S]*?)<\/testcase>)/g)) {
    const body = match[2] ?? ''
    const failure = /<(failure|error)\b([^>]*)>?([^<]*)/.exec(body)
    if (failure) {
      suiteFailed++
      const why = unescape(attribute(failure[2], 'message') || failure[3]).trim().split('\n')[0].slice(0, 240)
      failures.push(`FAILED ${file.replace(/\.xml$/, '')}: ${unescape(attribute(match[0], 'classname'))} > ${unescape(attribute(match[0], 'name'))}: ${why}`)
    } else if (!/<skipped\b/.test(body)) suitePassed++
  }
  console.log(`${file.replace(/\.xml$/, '')}: ${suitePassed} passed, ${suiteFailed} failed`)
  passed += suitePassed
  failed += suiteFailed
}
for (const line of failures) console.log(line)
console.log(`${passed} passed, ${failed} failed`)
process.exit(failed > 0 ? 1 : 0)
