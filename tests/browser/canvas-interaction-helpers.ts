// Shared steps of the canvas interaction tests: a new document at zoom 1 with a known pan, store access
// from the page, and canvas points turned into window points for the real mouse.
import { expect } from 'vitest'
import type { Page } from 'playwright-core'
import type { Browser } from './chromium'
import { openApp } from './app-page'

export const PAN = { x: 200, y: 150 }
/** The canvas element's top-left corner in the window, read when the page opens. */
let origin = { x: 0, y: 0 }

/** The window point of a canvas point at zoom 1 (whole pixels: the pan takes the canvas's fractional offset). */
export const screen = (x: number, y: number) => ({ x: Math.round(origin.x) + x + PAN.x, y: Math.round(origin.y) + y + PAN.y })

/** The canvas element's top-left corner in the window. */
export const canvasOrigin = () => ({ ...origin })

/** The window point of a point given relative to the canvas element (the rulers lie along its edges). */
export const onElement = (x: number, y: number) => ({ x: origin.x + x, y: origin.y + y })

// Recovery stays off, so that snapshots of the file's earlier pages offer no dialog over the canvas.
const PREFERENCES = {
  version: 1,
  recovery: { enabled: false },
  editing: { snapping: { geometry: false, objects: false, pixelGrid: false } },
  rendering: { canvasMode: 'retained' },
}

/** A new document, snapping and recovery off, zoom 1, the page origin at `PAN` from the canvas's corner. */
export async function openCanvas(browser: Browser): Promise<Page> {
  const page = await openApp(browser, '/', (opened) =>
    opened.addInitScript((preferences) => localStorage.setItem('brivel-design:preferences:v1', preferences), JSON.stringify(PREFERENCES)),
  )
  const canvas = page.locator('[data-test-id="canvas-element"]')
  await expect.poll(() => canvas.getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
  const box = await canvas.boundingBox()
  origin = { x: box?.x ?? 0, y: box?.y ?? 0 }
  await page.evaluate(([x, y]) => {
    const store = (window as unknown as { zavezaDudove: { getStore(): unknown } }).zavezaDudove.getStore() as {
      state: { zoom: number; panX: number; panY: number; snappingPreferences: object }
      requestRepaint(): void
    }
    Object.assign(store.state, { zoom: 1, panX: x, panY: y, snappingPreferences: { geometry: false, objects: false, pixelGrid: false } })
    store.requestRepaint()
  }, [PAN.x + Math.round(origin.x) - origin.x, PAN.y + Math.round(origin.y) - origin.y])
  await nextFrames(page)
  return page
}

/**
 * Runs a function body in the page with `store` (the active editor store) and `args` in scope; the body's
 * return value comes back. Written as text so that the page needs none of the test's modules.
 */
export function inStore<T>(page: Page, body: string, args: unknown = null): Promise<T> {
  return page.evaluate(({ body, args }) => {
    const store = (window as unknown as { zavezaDudove: { getStore(): unknown } }).zavezaDudove.getStore()
    return new Function('store', 'args', body)(store, args) as T
  }, { body, args }) as Promise<T>
}

export const undoLabels = (page: Page) => inStore<string[]>(page, 'return store.undo.undoStack.map((entry) => entry.label)')

/** Creates a node on the current page (or in `parentId`) and answers its id once a frame drew it (hit tests read what was drawn). */
export async function createNode(page: Page, type: string, fields: object, parentId?: string): Promise<string> {
  const id = await inStore<string>(page, 'return store.graph.createNode(args.type, args.parentId ?? store.state.currentPageId, args.fields).id', { type, fields, parentId })
  await nextFrames(page)
  return id
}

const WHITE = { type: 'SOLID', color: { r: 1, g: 1, b: 1, a: 1 }, opacity: 1, visible: true }

/** A white frame, so that a press anywhere inside lands on it, made outside the undo history. */
export const createFrame = (page: Page, fields: object, parentId?: string) => createNode(page, 'FRAME', { fills: [WHITE], ...fields }, parentId)

export const nodeOf = (page: Page, id: string) =>
  inStore<{ x: number; y: number; width: number; height: number; rotation: number; parentId: string; name: string }>(page, 'const n = store.graph.getNode(args); return n && { x: n.x, y: n.y, width: n.width, height: n.height, rotation: n.rotation, parentId: n.parentId, name: n.name }', id)

/** A real drag with the mouse between two canvas points. */
export async function dragOnCanvas(page: Page, from: [number, number], to: [number, number], steps = 8): Promise<void> {
  const start = screen(...from)
  const end = screen(...to)
  await page.mouse.move(start.x, start.y)
  await page.mouse.down()
  await page.mouse.move(end.x, end.y, { steps })
  await page.mouse.up()
}

/** Chrome hands mouse moves to the page with the next animation frame; reads after moves wait for it. */
export const nextFrames = (page: Page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))))
