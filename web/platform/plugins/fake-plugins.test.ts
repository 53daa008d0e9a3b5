// @vitest-environment happy-dom
import { afterEach, expect, test } from 'vitest'
import { installFakeHost, type FakeHost } from '../host/fake-host'
import * as clipboard from './clipboard'
import * as dialog from './dialog'
import { installFakePlugins } from './fake-plugins'
import * as fs from './fs'
import { spawn } from './shell'

let host: FakeHost | undefined
afterEach(() => {
  host?.uninstall()
  host = undefined
})

function desktop() {
  host = installFakeHost()
  return installFakePlugins(host)
}

test('a document saved to a picked path is read back, and outside changes reach its watch', async () => {
  const plugins = desktop()
  plugins.dialogAnswers.push('/d/poster.fig')
  const path = await dialog.save({ defaultPath: 'Untitled.fig' })
  await fs.writeFile(path!, new Uint8Array([1, 2, 3]))
  expect(await fs.readFile(path!)).toEqual(new Uint8Array([1, 2, 3]))
  const changes: unknown[] = []
  await fs.watch(path!, (event) => changes.push(event.type))
  plugins.changeFile(path!, new Uint8Array([4]))
  plugins.changeFile('/d/other.fig', new Uint8Array([5]))
  expect(changes).toEqual([{ modify: { kind: 'any' } }])
  await expect(fs.readFile('/d/missing.fig')).rejects.toMatch('No such file')
})

test('the clipboard keeps HTML with its text alternative', async () => {
  const plugins = desktop()
  await clipboard.writeHtml('<b>x</b>', 'x')
  expect(plugins.clipboard).toEqual({ html: '<b>x</b>', text: 'x' })
  expect(await clipboard.readText()).toBe('x')
  expect(await clipboard.readHtml()).toBe('<b>x</b>')
})

test('a scripted program answers its input and ends; unknown programs are refused', async () => {
  const plugins = desktop()
  plugins.programs.set('brivel-design-harness', (_, io) => {
    io.stdout('ready')
    io.onInput((data) => {
      io.stdout(`got ${String(data).trim()}`)
      io.exit(0)
    })
  })
  const lines: string[] = []
  const closed = new Promise((done) => void spawn('brivel-design-harness', [], { onStdout: (line) => lines.push(line), onClose: done })
    .then((child) => child.write('ping\n')))
  expect(await closed).toEqual({ code: 0, signal: null })
  expect(lines).toEqual(['ready', 'got ping'])
  await expect(spawn('node')).rejects.toBe('program not allowed on the configured shell scope: node')
})
