// Peak resident memory for `make bench`: the high-water mark of a fresh process that does one thing
// once, so that no earlier run, test runner or bundler sits in the figure.
import { execFile } from 'node:child_process'
import { mkdtemp, rm, writeFile } from 'node:fs/promises'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { promisify } from 'node:util'
import { build } from 'vite'

const run = promisify(execFile)

function entrySource(modulePath: string, exportName: string): string {
  return [
    `import { isMainThread } from 'node:worker_threads'`,
    `import { ${exportName} } from ${JSON.stringify(modulePath)}`,
    `await ${exportName}(process.argv.slice(2))`,
    // The kernel's high-water mark of the process, in kibibytes, once the main thread is done:
    // a subject may run this script again on a worker thread of its own.
    `if (isMainThread) process.stdout.write('\\nmaxRSS ' + process.resourceUsage().maxRSS + '\\n')`,
  ].join('\n')
}

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b)
  return sorted[Math.floor(sorted.length / 2)] ?? NaN
}

/** Measures fresh processes that each call one exported function of one module once. */
export class PeakMemory {
  private constructor(private readonly dir: string) {}

  /** Bundles `exportName` of the module at `modulePath` (called with the process arguments) into a plain script. */
  static async of(modulePath: string, exportName: string): Promise<PeakMemory> {
    const dir = await mkdtemp(join(tmpdir(), 'peak-memory-'))
    const entry = join(dir, 'entry.ts')
    await writeFile(entry, entrySource(modulePath, exportName))
    await build({
      configFile: false,
      logLevel: 'silent',
      ssr: { noExternal: true },
      build: { ssr: entry, outDir: dir, emptyOutDir: false, minify: false, rollupOptions: { output: { entryFileNames: 'entry.mjs' } } },
    })
    return new PeakMemory(dir)
  }

  /** The median peak resident memory, in bytes, of `runs` fresh processes given `args`. */
  async bytes(args: string[], runs = 3): Promise<number> {
    const peaks: number[] = []
    for (let i = 0; i < runs; i++) {
      const { stdout } = await run(process.execPath, [join(this.dir, 'entry.mjs'), ...args], { maxBuffer: 64 * 2 ** 20 })
      const kib = Number(/maxRSS (\d+)/.exec(stdout)?.[1])
      if (!Number.isFinite(kib)) throw new Error(`no memory figure from a process given ${args.join(' ')}`)
      peaks.push(kib * 1024)
    }
    return median(peaks)
  }

  dispose(): Promise<void> {
    return rm(this.dir, { recursive: true, force: true })
  }
}
