// Copy and paste of layers in the real window, through the X clipboard and real key presses.
import { execFileSync, spawn, spawnSync, type ChildProcess } from 'node:child_process'
import { createHash } from 'node:crypto'
import { existsSync, readFileSync } from 'node:fs'
import { createServer } from 'node:http'
import type { AddressInfo } from 'node:net'
import { fileURLToPath } from 'node:url'
import { afterAll, afterEach, beforeAll, beforeEach, expect, test } from 'vitest'
import { encodeFigmaClipboardHTML } from '../../web/files/clipboard/figma-html'
import { SceneGraph } from '../../web/model/graph/tree/scene-graph'
import { DesktopApp } from './desktop-app'

const FIGMA_FRAME = fileURLToPath(new URL('../../../shared/fixtures/clipboard/frame-with-r-g-b-rect.clipboard.html', import.meta.url))
const STORE = 'window.zavezaDudove.getStore()'

let app: DesktopApp
let owner: ChildProcess | undefined

const keys = (...names: string[]) => execFileSync('xdotool', ['key', '--delay', '60', ...names])
const clipboard = (target: string) => execFileSync('xclip', ['-o', '-selection', 'clipboard', '-t', target], { encoding: 'utf8', timeout: 10_000 })

/** Another program owns the clipboard with `text` as `target` until the next call or the end of the test. */
async function offer(target: string, text: string): Promise<void> {
  owner?.kill()
  owner = spawn('xclip', ['-i', '-selection', 'clipboard', '-t', target, '-quiet'], { stdio: ['pipe', 'ignore', 'ignore'] })
  owner.stdin!.end(text)
  await new Promise((settled) => owner!.on('spawn', settled))
  await app.until(`window.__BRIVEL_HOST__.invoke('plugin:clipboard-manager|${target === 'text/html' ? 'read_html' : 'read_text'}').then((read) => read === ${JSON.stringify(text)})`)
}

/** Waits until the X clipboard offers HTML holding `marker`: the copy encodes before it writes. */
async function offered(marker: string): Promise<void> {
  for (let attempt = 0; attempt < 100; attempt++) {
    const read = spawnSync('xclip', ['-o', '-selection', 'clipboard', '-t', 'text/html'], { encoding: 'utf8', timeout: 10_000 })
    if (read.status === 0 && read.stdout.includes(marker)) return
    await app.eval('new Promise((done) => setTimeout(done, 100))')
  }
  throw new Error(`the clipboard never offered HTML with ${marker}`)
}

/** Every layer on the page, depth first, as "TYPE name". */
const layers = () =>
  app.eval<string[]>(`(() => {
    const store = ${STORE}
    const walk = (id) => store.graph.getNode(id).childIds.flatMap((child) => [store.graph.getNode(child).type + ' ' + store.graph.getNode(child).name, ...walk(child)])
    return walk(store.state.currentPageId)
  })()`)

/** Lets the page finish what a key started (clipboard reads answer within a few frames). */
const settle = () => app.eval('new Promise((done) => setTimeout(done, 500))')

beforeAll(async () => {
  app = await DesktopApp.launch()
  const [window] = execFileSync('xdotool', ['search', '--onlyvisible', '--name', '^Brivel Design$']).toString().trim().split('\n')
  execFileSync('xdotool', ['windowfocus', '--sync', window!])
  await app.until('typeof window.zavezaDudove?.getTabs === "function"', 1200)
  await app.clickMenu('new')
  await app.until('document.querySelector("[data-test-id=canvas-element]")?.dataset.ready === "1"', 1200)
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
})

beforeEach(async () => {
  await app.eval(`(() => {
    const store = ${STORE}
    for (const id of [...store.graph.getNode(store.state.currentPageId).childIds]) store.graph.deleteNode(id)
    const card = store.graph.createNode('FRAME', store.state.currentPageId, { name: 'Card', x: 40, y: 40, width: 120, height: 80 })
    store.setSelectedIds(new Set([card.id]))
    document.querySelector('[data-test-id=canvas-element]').focus()
    return true
  })()`)
})
afterEach(() => {
  owner?.kill()
  owner = undefined
})

test("Ctrl+C offers Figma's form as text/html with the names as text; Ctrl+V pastes a copy", async () => {
  keys('ctrl+c')
  await offered('(figma)')
  expect(clipboard('text/html')).toContain('(figmeta)')
  expect(clipboard('UTF8_STRING')).toBe('Card')
  keys('ctrl+v')
  await app.until(`${STORE}.graph.getNode(${STORE}.state.currentPageId).childIds.length + ${STORE}.graph.getNode(${STORE}.graph.getNode(${STORE}.state.currentPageId).childIds[0]).childIds.length === 2`)
  expect(await layers()).toEqual(['FRAME Card', 'FRAME Card'])
})

test.skipIf(!existsSync(FIGMA_FRAME))('a Figma payload another program offers pastes as layers; plain text pastes nothing', async () => {
  await app.eval(`${STORE}.setSelectedIds(new Set())`)
  await offer('UTF8_STRING', 'foreign words')
  keys('ctrl+v')
  await settle()
  expect(await layers()).toEqual(['FRAME Card'])
  await offer('text/html', readFileSync(FIGMA_FRAME, 'utf8'))
  keys('ctrl+v')
  await app.until(`${STORE}.graph.getNode(${STORE}.state.currentPageId).childIds.length === 2`)
  const pasted = (await layers()).slice(1)
  expect(pasted[0]).toMatch(/^FRAME /)
  expect(pasted.slice(1).map((layer) => layer.split(' ')[0])).toEqual(['ROUNDED_RECTANGLE', 'ROUNDED_RECTANGLE', 'ROUNDED_RECTANGLE'])
})

test('Delete and Backspace typed in a page text field delete no layer', async () => {
  // The layer tree's in-place rename field of the selected frame.
  await app.eval(`(() => { const store = ${STORE}; store.state.renameNodeId = [...store.state.selectedIds][0]; return true })()`)
  await app.until(`[...document.querySelectorAll('input')].some((field) => field.value === 'Card')`)
  const focused = await app.eval<boolean>(`(() => {
    const field = [...document.querySelectorAll('input')].find((input) => input.value === 'Card')
    field.focus()
    return document.activeElement === field
  })()`)
  expect(focused).toBe(true)
  keys('End', 'BackSpace', 'Delete')
  await settle()
  expect(await app.eval(`document.activeElement.value`)).toBe('Car')
  expect((await layers()).map((layer) => layer.split(' ')[0])).toEqual(['FRAME'])
})

test('a Figma paste fetches its images from the image service: the matching one is kept, the other reported', async () => {
  const good = new Uint8Array([1, 2, 3, 4])
  const wanted = new Uint8Array([5, 6, 7, 8])
  const sha1 = (bytes: Uint8Array) => createHash('sha1').update(bytes).digest('hex')
  // The stand-in for the image service: the second image answers with other bytes than its key names.
  const server = createServer((request, response) => {
    if (request.method === 'POST') {
      response.setHeader('content-type', 'application/json')
      response.end(JSON.stringify({ status: 200, error: false, meta: { s3_urls: { [sha1(good)]: `${base}/good`, [sha1(wanted)]: `${base}/wrong` } } }))
    } else response.end(Buffer.from(request.url === '/good' ? good : [9, 9]))
  })
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done))
  const base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`
  try {
    const source = new SceneGraph()
    const page = source.getPages()[0]!.id
    for (const bytes of [good, wanted]) {
      source.createNode('RECTANGLE', page, {
        fills: [{ type: 'IMAGE', imageHash: sha1(bytes), imageScaleMode: 'FILL', opacity: 1, visible: true, color: { r: 0, g: 0, b: 0, a: 1 }, blendMode: 'NORMAL' }],
      })
    }
    const html = await encodeFigmaClipboardHTML(source.getChildren(page).map((node) => node.id), source)
    await app.eval(`localStorage.setItem('brivel-design:figma-image-service-url', ${JSON.stringify(base)}); ${STORE}.setSelectedIds(new Set()); true`)
    await offer('text/html', html)
    keys('ctrl+v')
    await app.until(`${STORE}.graph.images.has(${JSON.stringify(sha1(good))})`)
    await app.until(
      `[...document.querySelectorAll('[data-toast-message]')].some((toast) => toast.textContent.includes('Failed to fetch 1 image from Figma. Check that the source file is accessible and try again.'))`,
    )
    expect(await app.eval(`${STORE}.graph.images.has(${JSON.stringify(sha1(wanted))})`)).toBe(false)
    expect((await layers()).map((layer) => layer.split(' ')[0])).toEqual(['FRAME', 'RECTANGLE', 'RECTANGLE'])
  } finally {
    await app.eval(`localStorage.removeItem('brivel-design:figma-image-service-url'); true`)
    server.close()
  }
})
