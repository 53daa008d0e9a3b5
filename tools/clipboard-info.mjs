#!/usr/bin/env node
// Prints the nodes of a clipboard payload saved as a file (own, legacy or Figma form):
//   node tools/clipboard-info.mjs PAYLOAD.html
import { runTool } from './vite-run.mjs'

process.exitCode = await runTool(new URL('./clipboard-payload-info.ts', import.meta.url), process.argv.slice(2))
