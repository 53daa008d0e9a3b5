#!/usr/bin/env node
// Runs the TypeScript .fig tools through Vite's module runner, so they share the app's own code:
//   node tools/fig-run.mjs info FILE.fig [FIRST_NODES]
//   node tools/fig-run.mjs generate OUT.fig [NODE_COUNT]
//   node tools/fig-run.mjs roundtrip IN.fig OUT.fig [--rename GUID=NAME]...
import { fileURLToPath } from 'node:url'
import { runnerImport } from 'vite'

const tools = { info: './fig-info.ts', generate: './fig-generate.ts', roundtrip: './fig-roundtrip.ts' }
const [name, ...args] = process.argv.slice(2)
if (!Object.hasOwn(tools, name ?? '')) {
  console.error(`usage: node tools/fig-run.mjs ${Object.keys(tools).join('|')} ARGS...`)
  process.exit(2)
}
const path = fileURLToPath(new URL(tools[name], import.meta.url))
const { module } = await runnerImport(path, { configFile: false, logLevel: 'error' })
process.exitCode = await module.main(args)
