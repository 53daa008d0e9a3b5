// @vitest-environment happy-dom
import { afterEach, beforeEach, expect, test, vi } from 'vitest'
import { installFakeHost, type FakeCommand, type FakeHost } from '../../platform/host/fake-host'
import { DOWNLOAD_PROGRESS_EVENT } from './desktop-updater'

let host: FakeHost | undefined

beforeEach(() => vi.resetModules())
afterEach(() => {
  host?.uninstall()
  host = undefined
  vi.useRealTimers()
})

async function load() {
  const { checkForUpdates, scheduleSilentUpdateCheck } = await import('./update-check')
  const { toast } = await import('../toasts/toast-queue')
  const { updatesMessages: messages } = await import('../../workspace/messages/namespaces/updates')
  const shown = () => toast.toasts.map(({ variant, message }) => `${variant}: ${message}`)
  return { checkForUpdates, scheduleSilentUpdateCheck, messages, shown }
}

function desktop(commands: Record<string, FakeCommand>): FakeHost {
  host = installFakeHost()
  for (const [name, fn] of Object.entries(commands)) host.handle(name, fn)
  return host
}

const unavailable = 'warning: Updates are not available yet. Publish a signed release with latest.json first.'

test('in a browser a check does nothing', async () => {
  const { checkForUpdates, messages, shown } = await load()
  await checkForUpdates({ messages })
  expect(shown()).toEqual([])
})

test.each<{ name: string; commands: Record<string, FakeCommand>; toast: string }>([
  { name: 'no updater configured', commands: { updater_available: () => false }, toast: unavailable },
  {
    name: 'no update available',
    commands: { updater_available: () => true, 'plugin:updater|check': () => null },
    toast: 'default: Brivel Design is up to date',
  },
  {
    name: 'a feed without a valid release',
    commands: {
      updater_available: () => true,
      'plugin:updater|check': () => {
        throw 'Could not fetch a VALID RELEASE JSON from the remote'
      },
    },
    toast: unavailable,
  },
  {
    name: 'a failing check',
    commands: {
      updater_available: () => true,
      'plugin:updater|check': () => {
        throw new Error('network down')
      },
    },
    toast: 'warning: Could not check for updates: network down',
  },
])('$name: reported to the user, silent when silent', async ({ commands, toast }) => {
  desktop(commands)
  const { checkForUpdates, messages, shown } = await load()
  await checkForUpdates({ silent: true, messages })
  expect(shown()).toEqual([])
  await checkForUpdates({ messages })
  expect(shown()).toEqual([toast])
})

test('an accepted update is downloaded, reported with its size and followed by a relaunch', async () => {
  const dialogs: unknown[] = []
  const fake = desktop({
    updater_available: () => true,
    'plugin:updater|check': () => ({ version: '0.15.0', body: 'Faster canvas.' }),
    'plugin:dialog|message': (args) => {
      dialogs.push(args)
      return true
    },
    'plugin:updater|download_and_install': () => {
      fake.emit(DOWNLOAD_PROGRESS_EVENT, { event: 'started', contentLength: 3_145_728 })
      fake.emit(DOWNLOAD_PROGRESS_EVENT, { event: 'progress', chunkLength: 1024 })
      fake.emit(DOWNLOAD_PROGRESS_EVENT, { event: 'progress', chunkLength: 512 })
      fake.emit(DOWNLOAD_PROGRESS_EVENT, { event: 'finished' })
    },
    'plugin:process|restart': () => null,
  })
  const { checkForUpdates, messages, shown } = await load()
  await checkForUpdates({ messages })
  expect(dialogs).toEqual([
    {
      title: 'Update Brivel Design',
      message:
        'Brivel Design 0.15.0 is available.\nFaster canvas.\nDownload and install it now? The app will restart after the update is installed.',
      kind: 'info',
      buttons: 'OkCancel',
    },
    {
      title: 'Update installed',
      message: 'Brivel Design 0.15.0 was installed (1.5 KiB of 3.0 MiB). Restarting now.',
      kind: 'info',
    },
  ])
  expect(shown()).toEqual(['default: Downloading Brivel Design 0.15.0'])
  expect(fake.calls.at(-1)?.command).toBe('plugin:process|restart')
})

test('a declined update downloads nothing', async () => {
  const fake = desktop({
    updater_available: () => true,
    'plugin:updater|check': () => ({ version: '0.15.0' }),
    'plugin:dialog|message': () => false,
  })
  const { checkForUpdates, messages, shown } = await load()
  await checkForUpdates({ messages })
  expect(fake.calls.map((call) => call.command)).toEqual(['updater_available', 'plugin:updater|check', 'plugin:dialog|message'])
  expect(shown()).toEqual([])
})

test('a check during a run shares it, with the first caller’s silent flag', async () => {
  let answer: (value: boolean) => void = () => {}
  const fake = desktop({ updater_available: () => new Promise<boolean>((resolve) => (answer = resolve)) })
  const { checkForUpdates, messages, shown } = await load()
  const first = checkForUpdates({ silent: true, messages })
  const second = checkForUpdates({ messages })
  expect(second).toBe(first)
  await vi.waitFor(() => expect(fake.calls).toHaveLength(1))
  answer(false)
  await second
  expect(shown()).toEqual([])
})

test('the silent check is scheduled once per page, on the desktop only', async () => {
  vi.useFakeTimers()
  const { scheduleSilentUpdateCheck, messages } = await load()
  scheduleSilentUpdateCheck(messages)
  const fake = desktop({ updater_available: () => false })
  scheduleSilentUpdateCheck(messages)
  scheduleSilentUpdateCheck(messages)
  await vi.advanceTimersByTimeAsync(2499)
  expect(fake.calls).toEqual([])
  await vi.advanceTimersByTimeAsync(1)
  await vi.waitFor(() => expect(fake.calls.map((call) => call.command)).toEqual(['updater_available']))
})
