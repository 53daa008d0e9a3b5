import { fileURLToPath } from 'node:url'
import type { Page } from 'playwright-core'
import { createServer, type ViteDevServer } from 'vite'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { launchChromium, type Browser } from './chromium'

// A page extracted from a document with nested instances, images and variables goes to a real
// worker in Chromium in its transfer form, is rebuilt into a graph there, and comes back equal.

const root = fileURLToPath(new URL('../..', import.meta.url))
let server: ViteDevServer
let browser: Browser
let baseUrl: string

beforeAll(async () => {
  // The model's modules served as they are, so the page and the worker import the same code.
  server = await createServer({
    configFile: false,
    root,
    logLevel: 'error',
    server: { host: '127.0.0.1', port: 0, strictPort: false, hmr: false },
    optimizeDeps: { noDiscovery: true, include: [] },
  })
  await server.listen()
  baseUrl = server.resolvedUrls!.local[0]!.replace(/\/$/, '')
  browser = await launchChromium()
}, 120_000)

afterAll(async () => {
  await browser?.close()
  await server?.close()
})

/** Runs in the worker: rebuilds the graph from its transfer form and sends the rebuilt graph back. */
const WORKER = (origin: string) => `
  import { deserializeSceneGraph, serializeSceneGraph } from '${origin}/web/files/fig/serialized-graph.ts'
  self.onmessage = (event) => {
    const graph = deserializeSceneGraph(event.data)
    self.postMessage({ data: serializeSceneGraph(graph), nodes: graph.nodes.size })
  }
`

/** Runs in the page: builds the document, extracts a page, round-trips it and describes both graphs. */
const PAGE = `(async (workerSource) => {
  const { SceneGraph } = await import('/web/model/graph/tree/scene-graph.ts')
  const { extractSubgraph } = await import('/web/model/graph/extraction/extract-subgraph.ts')
  const { createInstance } = await import('/web/model/graph/components/instances.ts')
  const { setOverride } = await import('/web/model/graph/components/instance-overrides.ts')
  const { createCollection, createVariable } = await import('/web/model/graph/variables/variables.ts')
  const { bindVariable } = await import('/web/model/graph/variables/variable-binding.ts')
  const { serializeSceneGraph, deserializeSceneGraph } = await import('/web/files/fig/serialized-graph.ts')

  const image = (hash) => ({ type: 'IMAGE', color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true, imageHash: hash, imageScaleMode: 'FILL' })
  const graph = new SceneGraph()
  const screen = graph.getPages()[0]
  const library = graph.addPage('Library')
  const inner = graph.createNode('COMPONENT', library.id, { name: 'Avatar' })
  graph.createNode('ELLIPSE', inner.id, { fills: [image('b'.repeat(40))] })
  graph.createNode('TEXT', inner.id, { text: 'AB', styleRuns: [{ start: 0, length: 1, style: { fills: [image('c'.repeat(40))] } }] })
  const outer = graph.createNode('COMPONENT', library.id, { name: 'Row', layoutMode: 'HORIZONTAL' })
  createInstance(graph, inner.id, outer.id)
  const frame = graph.createNode('FRAME', screen.id, { name: 'Screen', rotation: 15 })
  graph.createNode('RECTANGLE', frame.id, { fills: [image('a'.repeat(40))], dashPattern: [4, 2] })
  const row = createInstance(graph, outer.id, frame.id, { x: 20, y: 40 })
  const nestedText = graph.flattenTree(row.id).map((entry) => entry.node).find((node) => node.type === 'TEXT')
  setOverride(row.instanceOverrides, row.id, nestedText.id, 'text', 'Hi')
  const colors = createCollection(graph, 'Colors')
  const base = createVariable(graph, 'Base', 'COLOR', colors.id, { r: 1, g: 0, b: 0, a: 1 })
  const brand = createVariable(graph, 'Brand', 'COLOR', colors.id, { aliasId: base.id })
  bindVariable(graph, frame.id, 'opacity', createVariable(graph, 'Fade', 'FLOAT', colors.id, 0.5).id)
  bindVariable(graph, graph.getChildren(frame.id)[0].id, 'fills/0/color', brand.id)
  for (const [key, byte] of [['a', 1], ['b', 2], ['c', 3], ['d', 4]]) graph.images.set(key.repeat(40), new Uint8Array([byte, byte, byte]))

  const extracted = extractSubgraph(graph, { scope: 'page', pageId: screen.id }).graph
  const worker = new Worker(URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' })), { type: 'module' })
  const answer = await new Promise((resolve, reject) => {
    worker.onmessage = (event) => resolve(event.data)
    worker.onerror = (event) => reject(new Error(event.message || 'worker failed'))
    worker.postMessage(serializeSceneGraph(extracted))
  })
  worker.terminate()
  const back = deserializeSceneGraph(answer.data)

  // Field by field, in a form that keeps what JSON would lose: maps, sets, byte arrays, undefined.
  const plain = (value) => {
    if (value instanceof Uint8Array) return { bytes: Array.from(value) }
    if (value instanceof Map) return { map: [...value].map(([k, v]) => [k, plain(v)]) }
    if (value instanceof Set) return { set: [...value] }
    if (Array.isArray(value)) return value.map(plain)
    if (value && typeof value === 'object') {
      const out = {}
      for (const key of Object.keys(value)) out['.' + key] = plain(value[key])
      return out
    }
    return value === undefined ? { undefined: true } : value
  }
  // Maps keyed from outside must come back without a prototype.
  const dicts = (g) => [
    ...[...g.nodes.values()].flatMap((node) => [node.boundVariables, node.variableModes, node.componentPropertyAssignments, node.componentPropertyValues]),
    ...[...g.variables.values()].map((variable) => variable.valuesByMode),
  ]
  const describe = (g) => plain({
    rootId: g.rootId,
    nodes: g.nodes,
    images: g.images,
    variables: g.variables,
    variableCollections: g.variableCollections,
    activeMode: g.activeMode,
    instanceIndex: g.instanceIndex,
    documentColorSpace: g.documentColorSpace,
    figKiwiVersion: g.figKiwiVersion,
  })
  return {
    original: describe(extracted),
    back: describe(back),
    nodesInWorker: answer.nodes,
    dictsWithoutPrototype: dicts(back).every((dict) => Object.getPrototypeOf(dict) === null),
    counts: {
      nodes: extracted.nodes.size,
      instances: [...extracted.nodes.values()].filter((node) => node.type === 'INSTANCE').length,
      images: [...extracted.images.keys()].sort(),
      variables: extracted.variables.size,
      indexed: [...extracted.instanceIndex.values()].reduce((sum, ids) => sum + ids.size, 0),
    },
  }
})`

async function run(page: Page) {
  await page.route(`${baseUrl}/extraction.html`, (route) => route.fulfill({ body: '<!doctype html><title>extraction</title>', contentType: 'text/html' }))
  await page.goto(`${baseUrl}/extraction.html`)
  return page.evaluate(`${PAGE}(${JSON.stringify(WORKER(baseUrl))})`) as Promise<{
    original: unknown
    back: unknown
    nodesInWorker: number
    dictsWithoutPrototype: boolean
    counts: { nodes: number; instances: number; images: string[]; variables: number; indexed: number }
  }>
}

test('an extracted page with nested instances and images crosses a worker and back unchanged', async () => {
  const page = await browser.context.newPage()
  const errors: string[] = []
  page.on('pageerror', (error) => errors.push(error.message))
  const report = await run(page)
  expect(errors).toEqual([])
  expect(report.counts.instances).toBeGreaterThanOrEqual(3)
  expect(report.counts.indexed).toBe(report.counts.instances)
  expect(report.counts.images).toEqual(['a', 'b', 'c'].map((c) => c.repeat(40)))
  expect(report.counts.variables).toBe(3)
  expect(report.nodesInWorker).toBe(report.counts.nodes)
  expect(report.back).toEqual(report.original)
  expect(report.dictsWithoutPrototype).toBe(true)
  await page.close()
})
