#!/usr/bin/env node
// Imports and includes run one way, bottom to top. Every import of web/ (type-only and dynamic ones
// too) and every quoted include of src/ and config/ is read and held against the folder order below;
// each one that reaches a higher folder is printed, and the exit status says whether any did.
import { readdirSync, readFileSync, existsSync, statSync } from 'node:fs'
import { dirname, join, relative, resolve, sep } from 'node:path'
import { fileURLToPath } from 'node:url'

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..')

// Bottom first. A file sits in the first layer whose folder holds it; folders of one layer may not
// reach each other (the native services are peers).
const WEB_LAYERS = [
  ['web/platform'],
  ['web/model/graph'],
  ['web/model/editor'],
  ['web/model/facade'],
  ['web/render'],
  ['web/files'],
  ['web/canvas'],
  ['web/controls'],
  ['web/ai'],
  ['web/workspace'],
  ['web/app', 'web/main.ts'],
]
const NATIVE_LAYERS = [
  ['src/core'],
  ['config'],
  ['src/shell'],
  ['src/plugins'],
  ['src/menu', 'src/fonts', 'src/credentials', 'src/http', 'src/fig_container'],
  ['src/lib'],
  ['src/main.cpp'],
]

function walk(dir, accept, out = []) {
  if (!existsSync(dir)) return out
  for (const name of readdirSync(dir)) {
    const path = join(dir, name)
    if (statSync(path).isDirectory()) walk(path, accept, out)
    else if (accept(name)) out.push(path)
  }
  return out
}

const toRepo = (path) => relative(root, path).split(sep).join('/')

function placeOf(layers, repoPath) {
  for (let level = 0; level < layers.length; level++) {
    for (const folder of layers[level]) {
      if (repoPath === folder || repoPath.startsWith(`${folder}/`)) return { level, folder }
    }
  }
  return undefined
}

// Module specifiers of a TypeScript or Vue source: static imports and re-exports (type-only ones
// included), side-effect imports, dynamic imports and `new URL(..., import.meta.url)` assets.
const SPECIFIER_PATTERNS = [
  /\b(?:import|export)\s+(?:type\s+)?[^'"`;]*?\bfrom\s*['"]([^'"]+)['"]/g,
  /\bimport\s*['"]([^'"]+)['"]/g,
  /\bimport\s*\(\s*['"]([^'"]+)['"]\s*\)/g,
  /\bnew\s+URL\s*\(\s*['"]([^'"]+)['"]\s*,\s*import\.meta\.url/g,
]

function webImports(file) {
  const text = readFileSync(file, 'utf8').replace(/^\s*\/\/.*$/gm, '')
  const found = []
  for (const pattern of SPECIFIER_PATTERNS) {
    for (const match of text.matchAll(pattern)) {
      const spec = match[1]
      if (!spec.startsWith('.')) continue
      const line = text.slice(0, match.index).split('\n').length
      found.push({ target: resolve(dirname(file), spec.replace(/\?.*$/, '')), line, spec })
    }
  }
  return found
}

function nativeIncludes(file) {
  const text = readFileSync(file, 'utf8')
  const found = []
  for (const match of text.matchAll(/^\s*#\s*include\s+"([^"]+)"/gm)) {
    const spec = match[1]
    const line = text.slice(0, match.index).split('\n').length
    const candidates = [join(dirname(file), spec), join(root, 'src', spec), join(root, spec)]
    const target = candidates.find((path) => existsSync(path))
    if (target) found.push({ target, line, spec })
  }
  return found
}

function check(layers, files, importsOf) {
  const faults = []
  for (const file of files) {
    const from = placeOf(layers, toRepo(file))
    if (!from) continue
    for (const { target, line, spec } of importsOf(file)) {
      const to = placeOf(layers, toRepo(target))
      if (!to) continue
      const upward = to.level > from.level
      const sideways = to.level === from.level && to.folder !== from.folder
      if (upward || sideways) {
        faults.push(`${toRepo(file)}:${line} imports '${spec}' (${to.folder} ${upward ? 'lies above' : 'is a peer of'} ${from.folder})`)
      }
    }
  }
  return faults
}

const isTestOnly = (name) => /\.(test|bench)\.ts$/.test(name)
const webFiles = walk(join(root, 'web'), (name) => /\.(ts|vue|mts)$/.test(name))
const nativeFiles = [...walk(join(root, 'src'), (name) => /\.(cpp|hpp|h)$/.test(name)),
  ...walk(join(root, 'config'), (name) => /\.(cpp|hpp|h)$/.test(name))]

const faults = [
  ...check(WEB_LAYERS, webFiles, webImports),
  ...check(NATIVE_LAYERS, nativeFiles, nativeIncludes),
]
if (faults.length > 0) {
  console.error(`${faults.length} import(s) against the layer order (bottom first):`)
  console.error(`  web: ${WEB_LAYERS.map((layer) => layer.join(' + ')).join(' ← ')}`)
  console.error(`  native: ${NATIVE_LAYERS.map((layer) => layer.join(' + ')).join(' ← ')}`)
  for (const fault of faults) console.error(`  ${fault}`)
  process.exit(1)
}
console.log(`layers: ${webFiles.length + nativeFiles.length} files import one way (${webFiles.filter((f) => isTestOnly(f)).length} of them tests)`)
