// A D-Bus session bus of a test's own, with no activatable services: only what the test starts
// on it is there. Optionally gnome-keyring's Secret Service, with a fresh unlocked login keyring.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process'
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'

export interface PrivateSessionBus {
  address: string
  /** The environment of a program that should use this bus. */
  env: Record<string, string>
  stop(): Promise<void>
}

const busConfig = (socketDir: string) => `<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=${socketDir}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`

function ended(child: ChildProcess): Promise<void> {
  return child.exitCode !== null || child.signalCode !== null
    ? Promise.resolve()
    : new Promise((done) => child.once('exit', () => done()))
}

function hasOwner(address: string, name: string): boolean {
  const reply = execFileSync('gdbus', ['call', '--address', address, '--dest', 'org.freedesktop.DBus',
    '--object-path', '/org/freedesktop/DBus', '--method', 'org.freedesktop.DBus.NameHasOwner', name], { timeout: 5_000 })
  return reply.toString().includes('true')
}

export async function startPrivateSessionBus(options: { secretService: boolean }): Promise<PrivateSessionBus> {
  const dir = mkdtempSync(join(tmpdir(), 'brivel-bus-'))
  const runtime = join(dir, 'runtime')
  mkdirSync(runtime, { mode: 0o700 })
  writeFileSync(join(dir, 'bus.conf'), busConfig(dir))
  const daemon = spawn('dbus-daemon', ['--config-file', join(dir, 'bus.conf'), '--print-address=1', '--nofork'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  })
  const address = await new Promise<string>((done, fail) => {
    let out = ''
    daemon.stdout!.on('data', (chunk: Buffer) => {
      out += chunk.toString()
      if (out.includes('\n')) done(out.split('\n')[0]!)
    })
    daemon.once('exit', (code) => fail(new Error(`dbus-daemon exited with ${code}`)))
  })
  const env = { DBUS_SESSION_BUS_ADDRESS: address }

  let keyring: ChildProcess | undefined
  if (options.secretService) {
    keyring = spawn('gnome-keyring-daemon', ['--foreground', '--unlock', '--components=secrets'], {
      env: { ...process.env, ...env, HOME: dir, XDG_DATA_HOME: join(dir, 'data'), XDG_RUNTIME_DIR: runtime },
      stdio: ['pipe', 'ignore', 'ignore'],
    })
    // The password of the new login keyring, which --unlock creates unlocked.
    keyring.stdin!.end('brivel-test-keyring')
    for (let attempt = 0; !hasOwner(address, 'org.freedesktop.secrets'); attempt++) {
      if (attempt > 200) throw new Error('gnome-keyring never offered the Secret Service')
      await new Promise((wake) => setTimeout(wake, 50))
    }
  }

  return {
    address,
    env,
    async stop() {
      keyring?.kill('SIGTERM')
      daemon.kill('SIGTERM')
      await Promise.all([keyring ? ended(keyring) : undefined, ended(daemon)])
      rmSync(dir, { recursive: true, force: true })
    },
  }
}
