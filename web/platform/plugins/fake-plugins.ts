// Stand-ins for the desktop host's plugins over a fake host, for unit tests and browser tests of code
// that uses the wrappers: an in-memory file system with watches, a clipboard, scripted dialog answers,
// recorded links and exits, and scripted helper programs.
import type { FakeHost } from '../host/fake-host'
import { bytesOfArgument } from '../host/byte-argument'
import { FS_WATCH_EVENT } from './fs'
import { SHELL_PROCESS_EVENT } from './shell'

export interface FakeProgramIo {
  stdout(data: string | number[]): void
  stderr(data: string | number[]): void
  exit(code: number): void
  /** Receives what the page writes to the program's standard input. */
  onInput(handler: (data: string | number[]) => void): void
}

export type FakeProgram = (args: string[], io: FakeProgramIo) => void

export interface FakePlugins {
  /** Files by absolute path. */
  readonly files: Map<string, Uint8Array>
  readonly clipboard: { text: string | null; html: string | null }
  /** Answers of the next open and save dialogs, in order; null is a cancelled dialog. */
  readonly dialogAnswers: (string | string[] | null)[]
  /** Answer of the next message boxes. */
  messageAnswer: boolean
  readonly messages: Record<string, unknown>[]
  readonly openedUrls: string[]
  readonly exits: { code: number; restart: boolean }[]
  /** Programs the page may start, by name; any other name is refused as the host refuses it. */
  readonly programs: Map<string, FakeProgram>
  /** Changes a file as another program would, reporting it to the watches of that path. */
  changeFile(path: string, data: Uint8Array | null): void
}

const OPENABLE = /^(https?:\/\/|mailto:|tel:)/i

function decodeText(data: Uint8Array): string {
  return new TextDecoder().decode(data)
}

export function installFakePlugins(host: FakeHost): FakePlugins {
  const watches = new Map<number, string>()
  const handles = new Map<number, { path: string; position: number }>()
  const inputs = new Map<number, (data: string | number[]) => void>()
  const running = new Set<number>()
  let nextId = 1

  const plugins: FakePlugins = {
    files: new Map(),
    clipboard: { text: null, html: null },
    dialogAnswers: [],
    messageAnswer: true,
    messages: [],
    openedUrls: [],
    exits: [],
    programs: new Map(),
    changeFile(path, data) {
      if (data) plugins.files.set(path, data)
      else plugins.files.delete(path)
      const kind = data ? 'modify' : 'remove'
      for (const [id, watched] of watches)
        if (watched === path) host.emit(FS_WATCH_EVENT, { id, paths: [path], type: { [kind]: { kind: 'any' } } })
    },
  }

  const file = (path: unknown) => {
    const data = plugins.files.get(String(path))
    if (!data) throw `No such file or directory: ${String(path)}`
    return data
  }
  const handle = (rid: unknown) => {
    const open = handles.get(Number(rid))
    if (!open) throw `no open file with id ${String(rid)}`
    return open
  }

  host.handle('plugin:fs|read_file', ({ path }) => file(path).slice().buffer)
  host.handle('plugin:fs|read_text_file', ({ path }) => decodeText(file(path)))
  host.handle('plugin:fs|write_file', ({ path, data }) => {
    plugins.files.set(String(path), bytesOfArgument(data))
    return null
  })
  host.handle('plugin:fs|exists', ({ path }) => plugins.files.has(String(path)))
  host.handle('plugin:fs|mkdir', () => null)
  host.handle('plugin:fs|remove', ({ path }) => {
    file(path)
    plugins.files.delete(String(path))
    return null
  })
  host.handle('plugin:fs|stat', ({ path }) => ({
    isFile: true,
    isDirectory: false,
    isSymlink: false,
    size: file(path).length,
    mtime: 0,
    atime: 0,
    mode: 0o644,
    readonly: false,
  }))
  host.handle('plugin:fs|open', ({ path }) => {
    file(path)
    handles.set(nextId, { path: String(path), position: 0 })
    return nextId++
  })
  host.handle('plugin:fs|fstat', ({ rid }) => ({ size: file(handle(rid).path).length, isFile: true }))
  host.handle('plugin:fs|seek', ({ rid, offset, whence }) => {
    const open = handle(rid)
    const base = whence === 'end' ? file(open.path).length : whence === 'current' ? open.position : 0
    open.position = base + Number(offset)
    return open.position
  })
  host.handle('plugin:fs|read', ({ rid, len }) => {
    const open = handle(rid)
    const bytes = file(open.path).slice(open.position, open.position + Number(len))
    open.position += bytes.length
    return bytes.buffer
  })
  host.handle('plugin:resources|close', ({ rid }) => {
    handle(rid)
    handles.delete(Number(rid))
    return null
  })
  host.handle('plugin:fs|watch', ({ path }) => {
    watches.set(nextId, String(path))
    return nextId++
  })
  host.handle('plugin:fs|unwatch', ({ id }) => {
    if (!watches.delete(Number(id))) throw `no watch with id ${String(id)}`
    return null
  })

  const pick = () => (plugins.dialogAnswers.length > 0 ? plugins.dialogAnswers.shift() : null)
  host.handle('plugin:dialog|open', pick)
  host.handle('plugin:dialog|save', pick)
  host.handle('plugin:dialog|message', (args) => {
    plugins.messages.push(args)
    return args.buttons === undefined || args.buttons === 'Ok' ? true : plugins.messageAnswer
  })

  host.handle('plugin:clipboard-manager|read_text', () => plugins.clipboard.text)
  host.handle('plugin:clipboard-manager|read_html', () => plugins.clipboard.html)
  host.handle('plugin:clipboard-manager|write_text', ({ text }) => {
    Object.assign(plugins.clipboard, { text: String(text), html: null })
    return null
  })
  host.handle('plugin:clipboard-manager|write_html', ({ html, altText }) => {
    Object.assign(plugins.clipboard, { html: String(html), text: String(altText ?? html) })
    return null
  })

  host.handle('plugin:opener|open_url', ({ url }) => {
    if (!OPENABLE.test(String(url))) throw `Not allowed to open url ${String(url)}`
    plugins.openedUrls.push(String(url))
    return null
  })
  host.handle('plugin:opener|reveal_item_in_dir', () => null)
  host.handle('plugin:process|exit', ({ code }) => {
    plugins.exits.push({ code: Number(code ?? 0), restart: false })
    return null
  })
  host.handle('plugin:process|restart', () => {
    plugins.exits.push({ code: 0, restart: true })
    return null
  })

  host.handle('plugin:shell|spawn', ({ program, args }) => {
    const run = plugins.programs.get(String(program))
    if (!run) throw `program not allowed on the configured shell scope: ${String(program)}`
    const id = nextId++
    running.add(id)
    const send = (event: string, data: unknown) => host.emit(SHELL_PROCESS_EVENT, { id, event, data })
    // The program starts after the spawn's answer, as a real one does.
    queueMicrotask(() =>
      run((args as string[] | undefined) ?? [], {
        stdout: (data) => send('stdout', data),
        stderr: (data) => send('stderr', data),
        exit: (code) => {
          if (!running.delete(id)) return
          inputs.delete(id)
          send('terminated', { code, signal: null })
        },
        onInput: (handler) => inputs.set(id, handler),
      }),
    )
    return id
  })
  host.handle('plugin:shell|stdin_write', ({ id, data }) => {
    if (!running.has(Number(id))) throw `no child process with id ${String(id)}`
    inputs.get(Number(id))?.(data as string | number[])
    return null
  })
  host.handle('plugin:shell|kill', ({ id }) => {
    if (!running.delete(Number(id))) throw `no child process with id ${String(id)}`
    inputs.delete(Number(id))
    host.emit(SHELL_PROCESS_EVENT, { id: Number(id), event: 'terminated', data: { code: null, signal: 9 } })
    return null
  })
  return plugins
}
