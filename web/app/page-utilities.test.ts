// @vitest-environment happy-dom
import { afterEach, expect, test, vi } from 'vitest'
import { downloadBytes } from './page-utilities'

afterEach(() => {
  vi.useRealTimers()
  vi.restoreAllMocks()
})

test('a download clicks a hidden link once, leaves no link behind and revokes the address later', () => {
  vi.useFakeTimers()
  const create = vi.spyOn(URL, 'createObjectURL').mockReturnValue('blob:download-1')
  const revoke = vi.spyOn(URL, 'revokeObjectURL').mockImplementation(() => {})
  const clicked: { href: string; download: string }[] = []
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
    clicked.push({ href: this.href, download: this.download })
  })
  downloadBytes(new Uint8Array([1, 2, 3]), 'Cover.fig', 'application/octet-stream')
  const blob = create.mock.calls[0]![0] as Blob
  expect(blob.type).toBe('application/octet-stream')
  expect(blob.size).toBe(3)
  expect(clicked).toEqual([{ href: 'blob:download-1', download: 'Cover.fig' }])
  expect(document.querySelectorAll('a')).toHaveLength(0)
  vi.advanceTimersByTime(99)
  expect(revoke).not.toHaveBeenCalled()
  vi.advanceTimersByTime(1)
  expect(revoke).toHaveBeenCalledWith('blob:download-1')
})
