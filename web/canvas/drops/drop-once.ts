// One drop of files may reach the page twice on the desktop: as the browser's own drop (where the web view
// passes files) and as the host's message. The second arrival of the same files soon after is ignored.

/** How long after one arrival the same files count as the same drop. */
const SAME_DROP_MS = 3000

export function createDropOnce(now: () => number = () => performance.now()) {
  let last: { key: string; at: number } | null = null
  /** True for the first arrival of these files; false for a repeat of the drop just placed. */
  return (files: readonly Pick<File, 'name' | 'size'>[]): boolean => {
    const key = files.map((file) => `${file.name}\u0000${file.size}`).sort().join('\u0001')
    const at = now()
    const repeat = last !== null && last.key === key && at - last.at < SAME_DROP_MS
    last = { key, at }
    return !repeat
  }
}
