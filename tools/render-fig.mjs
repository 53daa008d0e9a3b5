#!/usr/bin/env node
// Renders a .fig file to PNG without a browser:
//   node tools/render-fig.mjs FILE.fig OUT.png [--region X,Y,W,H --size W,H] [--node ID] [--scale S] [--page N]
import { runTool } from './vite-run.mjs'

process.exitCode = await runTool(new URL('./render-fig.ts', import.meta.url), process.argv.slice(2))
