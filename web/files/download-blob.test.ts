// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest'
import { installFakeHost, type FakeHost } from '../platform/host/fake-host'
import { DOWNLOAD_FINISHED_EVENT, downloadBlob } from './download-blob'

let host: FakeHost | undefined
afterEach(() => {
  host?.uninstall()
  host = undefined
  vi.useRealTimers()
  vi.restoreAllMocks()
})

/** The download links clicked, with their address and name. */
function clickedLinks(): { href: string; download: string }[] {
  const clicked: { href: string; download: string }[] = []
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
    clicked.push({ href: this.href, download: this.download })
  })
  return clicked
}

describe('downloadBlob', () => {
  it('hands the bytes over under the name in a browser', async () => {
    const clicked = clickedLinks()
    await expect(downloadBlob(new Uint8Array([1, 2]), 'Poster.fig', 'application/octet-stream')).resolves.toBe(true)
    expect(clicked).toEqual([{ href: expect.stringMatching(/^blob:/), download: 'Poster.fig' }])
  })

  it('leaves no link behind and revokes the address only after the download has read it', async () => {
    vi.useFakeTimers()
    vi.spyOn(URL, 'createObjectURL').mockReturnValue('blob:download-1')
    const revoke = vi.spyOn(URL, 'revokeObjectURL').mockImplementation(() => {})
    clickedLinks()
    await downloadBlob(new Uint8Array([1, 2, 3]), 'Cover.fig', 'application/octet-stream')
    vi.advanceTimersByTime(99)
    expect(revoke).not.toHaveBeenCalled()
    vi.advanceTimersByTime(1)
    expect(revoke).toHaveBeenCalledWith('blob:download-1')
    expect(document.querySelectorAll('a[download="Cover.fig"]')).toHaveLength(0)
  })

  it.each([
    [true, true],
    [false, false],
  ])('on the desktop waits for its own report (ok %s) and answers %s', async (ok, answer) => {
    host = installFakeHost(window as never)
    const clicked = clickedLinks()
    const done = vi.fn()
    const download = downloadBlob('text', 'a.svg', 'image/svg+xml').then(done)
    await Promise.resolve()
    host.emit(DOWNLOAD_FINISHED_EVENT, { uri: 'blob:someone-else', ok: true })
    await new Promise((resolve) => setTimeout(resolve, 0))
    expect(done).not.toHaveBeenCalled()
    host.emit(DOWNLOAD_FINISHED_EVENT, { uri: clicked[0]?.href, ok, ...(ok ? { path: '/tmp/a.svg' } : { error: 'disk full' }) })
    await download
    expect(done).toHaveBeenCalledWith(answer)
  })
})
