// Starts the real test build of the desktop program and drives it through its test control socket
// (BRIVEL_TEST_CONTROL): JSON lines in, JSON lines out.
import { spawn, spawnSync, type ChildProcess } from 'node:child_process'
import { existsSync, mkdtempSync, rmSync } from 'node:fs'
import { connect, type Socket } from 'node:net'
import { tmpdir } from 'node:os'
import { join, resolve } from 'node:path'

export const binary = join(resolve(process.env.BRIVEL_BUILD_DIR ?? 'build/test'), 'brivel-design')

export interface LaunchOptions {
  args?: string[]
  cwd?: string
  env?: Record<string, string | undefined>
  /** The profile of an earlier launch (its `profile`), to start again where that one ended. */
  profile?: string
}

export interface Exit {
  code: number | null
  stderr: string
}

export interface WindowState {
  width: number
  height: number
  title: string
  focused: boolean
  focusRequests: number
  /** Whether WebKit magnifies the page on a touchpad pinch (the app takes pinches itself). */
  pageMagnification: boolean
}

/** The environment every launch gets: no login-shell PATH import, a throw-away profile. */
function baseEnv(profile: string, extra: LaunchOptions['env']): NodeJS.ProcessEnv {
  const env: NodeJS.ProcessEnv = {
    ...process.env,
    BRIVEL_SKIP_LOGIN_SHELL_PATH: '1',
    XDG_DATA_HOME: join(profile, 'data'),
    XDG_CACHE_HOME: join(profile, 'cache'),
    MESA_SHADER_CACHE_DISABLE: 'true',
  }
  for (const [key, value] of Object.entries(extra ?? {})) {
    if (value === undefined) delete env[key]
    else env[key] = value
  }
  return env
}

// WebKit's helper processes may still write into the profile for a moment after the program
// exits; what they leave in the temporary folder is not worth failing a test for.
function removeProfile(profile: string) {
  try {
    rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 })
  } catch {
    // left for the system's temporary-file cleaning
  }
}

/** The program's exit, with everything it wrote to stderr; `printed` reads what it wrote so far. */
function exited(child: ChildProcess): Promise<Exit> & { printed: () => string } {
  let stderr = ''
  child.stderr?.on('data', (chunk: Buffer) => (stderr += chunk.toString()))
  const exit = new Promise<Exit>((done) => child.on('exit', (code) => done({ code, stderr })))
  return Object.assign(exit, { printed: () => stderr })
}

/** The last lines the program wrote to stderr, for a failure message. */
function lastLines(text: string, count = 12): string {
  const lines = text.trimEnd().split('\n').slice(-count)
  return lines.length && lines[0] ? `\n--- brivel-design stderr (last lines) ---\n${lines.join('\n')}` : ''
}

/** Other running instances of the program: a launch forwards to one of them instead of starting. */
function runningInstances(): string {
  const found = spawnSync('pgrep', ['-a', '-f', binary], { encoding: 'utf8' }).stdout.trim()
  return found ? `\nother running instances:\n${found}` : ''
}

// A program takes longer to end on a machine busy with other suites.
const STOP_GRACE_MS = 45_000

/** Runs the program to its end, as a second launch or a failing start does. */
export function runToExit(options: LaunchOptions = {}): Promise<Exit> {
  const profile = mkdtempSync(join(tmpdir(), 'brivel-desktop-'))
  const child = spawn(binary, options.args ?? [], {
    cwd: options.cwd,
    env: baseEnv(profile, options.env),
    stdio: ['ignore', 'ignore', 'pipe'],
  })
  return exited(child).finally(() => removeProfile(profile))
}

export class DesktopApp {
  private readonly pending: ((line: string) => void)[] = []
  private buffer = ''

  private constructor(
    private readonly child: ChildProcess,
    private readonly socket: Socket,
    private readonly exit: ReturnType<typeof exited>,
    private readonly profile: string,
  ) {
    socket.on('data', (chunk) => {
      this.buffer += chunk.toString()
      for (let end = this.buffer.indexOf('\n'); end >= 0; end = this.buffer.indexOf('\n')) {
        const line = this.buffer.slice(0, end)
        this.buffer = this.buffer.slice(end + 1)
        this.pending.shift()?.(line)
      }
    })
  }

  static async launch(options: LaunchOptions = {}): Promise<DesktopApp> {
    const profile = options.profile ?? mkdtempSync(join(tmpdir(), 'brivel-desktop-'))
    const control = join(profile, 'control.sock')
    // A killed launch of a reused profile leaves its socket file behind.
    rmSync(control, { force: true })
    const child = spawn(binary, options.args ?? [], {
      cwd: options.cwd,
      env: baseEnv(profile, { ...options.env, BRIVEL_TEST_CONTROL: control }),
      stdio: ['ignore', 'inherit', 'pipe'],
    })
    const exit = exited(child)
    let ended: Exit | undefined
    void exit.then((result) => (ended = result))
    // A first start on a fresh machine fills the caches of GTK, fontconfig and WebKit: give it time.
    for (let attempt = 0; !existsSync(control); attempt++) {
      if (ended) {
        // Exit status 0 before listening: the launch found another instance and handed its arguments over.
        const why = ended.code === 0 ? runningInstances() : ''
        throw new Error(`brivel-design exited with ${ended.code} before it listened: ${ended.stderr}${why}`)
      }
      if (attempt > 1600) throw new Error(`brivel-design never opened its test control socket${runningInstances()}`)
      await new Promise((wake) => setTimeout(wake, 50))
    }
    const socket = await new Promise<Socket>((done, fail) => {
      const client = connect(control, () => done(client))
      client.on('error', fail)
    })
    const app = new DesktopApp(child, socket, exit, profile)
    await app.until('document.readyState === "complete" && !!document.querySelector("[data-testid=host-kind]")', 1200)
    return app
  }

  private request(message: object): Promise<unknown> {
    return new Promise((done, fail) => {
      this.pending.push((line) => {
        const answer = JSON.parse(line) as { ok?: unknown; error?: string }
        if ('error' in answer) fail(new Error(answer.error))
        else done(answer.ok)
      })
      this.socket.write(JSON.stringify(message) + '\n')
    })
  }

  /** Evaluates `code` in the page (promises awaited) and answers its JSON value. */
  eval<T = unknown>(code: string): Promise<T> {
    return this.request({ eval: code }) as Promise<T>
  }

  /** Runs a native command from the page: its value, or the value it was rejected with. */
  invoke<T = unknown>(command: string, args: object = {}): Promise<{ value: T } | { error: unknown }> {
    return this.eval(`window.__BRIVEL_HOST__.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)})
      .then((value) => ({ value }), (error) => ({ error }))`)
  }

  window(): Promise<WindowState> {
    return this.request({ window: true }) as Promise<WindowState>
  }

  /** Waits until `condition` (page code) is truthy; page reloads in between are tolerated. */
  async until(condition: string, attempts = 400): Promise<void> {
    for (let attempt = 0; attempt < attempts; attempt++) {
      if (await this.eval<boolean>(`!!(${condition})`).catch(() => false)) return
      await new Promise((wake) => setTimeout(wake, 50))
    }
    throw new Error(`never true in the page: ${condition}${lastLines(this.exit.printed())}`)
  }

  /** The paths the page received from the host's open-file queue, in order. */
  listedPaths(): Promise<string[]> {
    return this.eval<string[]>('window.zavezaDudove.openWithPaths()')
  }

  /** The exit status once the program ends by itself. */
  ended(): Promise<Exit> {
    return this.exit
  }

  /** Where the program listens for test control; a fresh start of the same process listens there again. */
  get controlSocket(): string {
    return join(this.profile, 'control.sock')
  }

  /** The folder holding this launch's data; a later launch may reuse it. */
  get profileFolder(): string {
    return this.profile
  }

  /** Activates a native menu item as a click on it does (a check item toggles). */
  clickMenu(id: string): Promise<unknown> {
    return this.request({ menu: id })
  }

  /** Asks window main to close, as its close button does. */
  requestClose(): Promise<unknown> {
    return this.request({ close: true })
  }

  /** SIGKILL, as a crash ends the program: nothing runs on the way out, the profile is kept. */
  async kill(): Promise<void> {
    this.socket.destroy()
    this.child.kill('SIGKILL')
    await this.exit
  }

  removeProfile(): void {
    removeProfile(this.profile)
  }

  /**
   * SIGTERM, then the exit status. A program still running after the grace time is killed and the stop fails: left
   * running it would keep the single-instance name, and every later launch would hand itself over to it.
   */
  async stop(): Promise<Exit> {
    this.socket.destroy()
    this.child.kill('SIGTERM')
    let timer: NodeJS.Timeout | undefined
    const late = new Promise<'late'>((done) => (timer = setTimeout(() => done('late'), STOP_GRACE_MS)))
    const result = await Promise.race([this.exit, late]).finally(() => clearTimeout(timer))
    if (result === 'late') {
      this.child.kill('SIGKILL')
      await this.exit
      removeProfile(this.profile)
      throw new Error(`brivel-design did not end within ${STOP_GRACE_MS / 1000} s of SIGTERM${lastLines(this.exit.printed())}`)
    }
    removeProfile(this.profile)
    return result
  }
}
