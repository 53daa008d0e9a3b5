// @vitest-environment happy-dom
import { afterEach, expect, test } from 'vitest'
import { installFakeHost, type FakeHost } from '../host/fake-host'
import { SHELL_PROCESS_EVENT, spawn, spawnRaw } from './shell'

let host: FakeHost | undefined
afterEach(() => {
  host?.uninstall()
  host = undefined
})

test('output that overtakes the spawn’s answer is delivered once the id is known; other children are ignored', async () => {
  host = installFakeHost()
  host.handle('plugin:shell|spawn', () => {
    host!.emit(SHELL_PROCESS_EVENT, { id: 5, event: 'stdout', data: 'early' })
    host!.emit(SHELL_PROCESS_EVENT, { id: 6, event: 'stdout', data: 'someone else' })
    return 5
  })
  const seen: string[] = []
  const child = await spawn('gemini', ['--acp'], {
    env: { A: '1' },
    onStdout: (line) => seen.push(`out ${line}`),
    onStderr: (line) => seen.push(`err ${line}`),
    onClose: ({ code }) => seen.push(`closed ${code}`),
  })
  host.emit(SHELL_PROCESS_EVENT, { id: 5, event: 'stderr', data: 'warn' })
  host.emit(SHELL_PROCESS_EVENT, { id: 5, event: 'terminated', data: { code: 0, signal: null } })
  host.emit(SHELL_PROCESS_EVENT, { id: 5, event: 'stdout', data: 'after the end' })
  expect(child.id).toBe(5)
  expect(seen).toEqual(['out early', 'err warn', 'closed 0'])
  expect(host.calls[0]).toEqual({
    command: 'plugin:shell|spawn',
    args: { program: 'gemini', args: ['--acp'], cwd: undefined, env: { A: '1' }, encoding: 'utf-8' },
  })
})

test('raw output arrives as bytes and input is written as text or bytes', async () => {
  host = installFakeHost()
  host.handle('plugin:shell|spawn', () => 1)
  host.handle('plugin:shell|stdin_write', () => null)
  host.handle('plugin:shell|kill', () => null)
  const chunks: Uint8Array[] = []
  const child = await spawnRaw('brivel', ['acp'], { onStdout: (chunk) => chunks.push(chunk) })
  host.emit(SHELL_PROCESS_EVENT, { id: 1, event: 'stdout', data: [123, 10] })
  await child.write('{}\n')
  await child.write(new Uint8Array([1, 2]))
  await child.kill()
  expect(chunks).toEqual([new Uint8Array([123, 10])])
  expect(host.calls.slice(1)).toEqual([
    { command: 'plugin:shell|stdin_write', args: { id: 1, data: '{}\n' } },
    { command: 'plugin:shell|stdin_write', args: { id: 1, data: [1, 2] } },
    { command: 'plugin:shell|kill', args: { id: 1 } },
  ])
})

test('a refused program rejects with the scope text', async () => {
  host = installFakeHost()
  host.handle('plugin:shell|spawn', ({ program }) => {
    throw `program not allowed on the configured shell scope: ${String(program)}`
  })
  await expect(spawn('node')).rejects.toBe('program not allowed on the configured shell scope: node')
})
