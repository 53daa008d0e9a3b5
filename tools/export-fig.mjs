#!/usr/bin/env node
// Exports a .fig file's page or node without a browser:
//   node tools/export-fig.mjs FILE.fig OUT.{png,jpg,webp,svg,pdf,pptx} [--node ID] [--page N] [--scale S]
import { runTool } from './vite-run.mjs'

process.exitCode = await runTool(new URL('./export-fig.ts', import.meta.url), process.argv.slice(2))
