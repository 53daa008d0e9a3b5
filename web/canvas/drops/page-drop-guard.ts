// A file dropped anywhere on the page outside a drop target must not make the browser (or the desktop web
// view) open the file in place of the application.
let holders = 0

const refuse = (event: DragEvent) => {
  if (![...(event.dataTransfer?.types ?? [])].includes('Files') || event.defaultPrevented) return
  event.preventDefault()
  if (event.dataTransfer) event.dataTransfer.dropEffect = 'none'
}

/** Installs the window's guard while at least one holder keeps it; the answer releases this holder. */
export function guardPageAgainstFileDrops(target: Pick<Window, 'addEventListener' | 'removeEventListener'> | undefined = typeof window === 'undefined' ? undefined : window): () => void {
  if (!target) return () => {}
  if (holders++ === 0) {
    target.addEventListener('dragover', refuse)
    target.addEventListener('drop', refuse)
  }
  let released = false
  return () => {
    if (released) return
    released = true
    if (--holders === 0) {
      target.removeEventListener('dragover', refuse)
      target.removeEventListener('drop', refuse)
    }
  }
}
