// The shell plugin starting stand-in programs from a temporary search path: output and exit reach the
// page as events, kill ends a program, and programs outside the scope are refused.
import { chmodSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'

let bin: string
let app: DesktopApp

function program(name: string, script: string) {
  writeFileSync(join(bin, name), `#!/bin/sh\n${script}\n`)
  chmodSync(join(bin, name), 0o755)
}

beforeAll(async () => {
  bin = mkdtempSync(join(tmpdir(), 'brivel-bin-'))
  program('brivel-design-mcp-http', 'echo "listening on $PORT"\necho "tools: 110"\necho warming >&2\nexit 7')
  program('gemini', 'echo "started $1"\nwhile read line; do echo "heard $line"; done')
  program('node', 'exit 0')
  app = await DesktopApp.launch({ env: { PATH: `${bin}:${process.env.PATH ?? ''}` } })
  await app.eval(`window.__shellEvents = []; window.__BRIVEL_HOST__.listen('shell-process', (event) => window.__shellEvents.push(event))`)
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
  rmSync(bin, { recursive: true, force: true })
})

const eventsOf = (id: number) =>
  app.eval<{ event: string; data: unknown }[]>(`window.__shellEvents.filter((event) => event.id === ${id}).map(({ event, data }) => ({ event, data }))`)

async function spawned(program: string, args: string[], env: Record<string, string> = {}): Promise<number> {
  const answer = await app.invoke<number>('plugin:shell|spawn', { program, args, env })
  if (!('value' in answer)) throw new Error(`spawn failed: ${JSON.stringify(answer.error)}`)
  return answer.value
}

test('a program streams its lines and then its exit code to the page', async () => {
  const id = await spawned('brivel-design-mcp-http', [], { PORT: '7600' })
  await app.until(`window.__shellEvents.some((event) => event.id === ${id} && event.event === 'terminated')`)
  const events = await eventsOf(id)
  expect(events.filter(({ event }) => event === 'stdout')).toEqual([
    { event: 'stdout', data: 'listening on 7600' },
    { event: 'stdout', data: 'tools: 110' },
  ])
  expect(events.filter(({ event }) => event === 'stderr')).toEqual([{ event: 'stderr', data: 'warming' }])
  expect(events.at(-1)).toEqual({ event: 'terminated', data: { code: 7, signal: null } })
})

test('standard input reaches the program and kill ends it', async () => {
  const id = await spawned('gemini', ['--acp'])
  expect(await app.invoke('plugin:shell|stdin_write', { id, data: 'hello\n' })).toEqual({ value: null })
  await app.until(`window.__shellEvents.some((event) => event.id === ${id} && event.data === 'heard hello')`)
  expect(await app.invoke('plugin:shell|kill', { id })).toEqual({ value: null })
  await app.until(`window.__shellEvents.some((event) => event.id === ${id} && event.event === 'terminated')`)
  const events = await eventsOf(id)
  expect(events).toEqual([
    { event: 'stdout', data: 'started --acp' },
    { event: 'stdout', data: 'heard hello' },
    { event: 'terminated', data: { code: null, signal: 9 } },
  ])
})

test.each([
  ['node', []],
  ['brivel-design-harness', ['--inspect']],
  ['bun', ['-e', 'process.exit()']],
  ['cmd', ['/c', 'gemini']],
])('%s %j is refused with the scope text', async (program, args) => {
  expect(await app.invoke('plugin:shell|spawn', { program, args })).toEqual({
    error: `program not allowed on the configured shell scope: ${program}`,
  })
})
