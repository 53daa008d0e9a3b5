import { describe, expect, it, test } from 'vitest'
import { extractSubgraph, pageOfNode } from './extract-subgraph'
import type { Fill } from '../nodes/paint-types'
import { SceneGraph } from '../tree/scene-graph'
import { createInstance, getInstances } from '../components/instances'
import { createCollection, createVariable } from '../variables/variables'
import { bindVariable } from '../variables/variable-binding'

const image = (hash: string): Fill => ({ type: 'IMAGE', color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true, imageHash: hash })
const hash = (c: string) => c.repeat(40)

/**
 * Page P holds frame F (with rectangle R and text T) and an instance of an instance-holding
 * component; page Q holds the components: Outer (with an instance of Inner) and Inner.
 */
function document() {
  const graph = new SceneGraph()
  const p = graph.getPages()[0]!
  const q = graph.addPage('Components')
  const f = graph.createNode('FRAME', p.id, { name: 'F' })
  const r = graph.createNode('RECTANGLE', f.id, { name: 'R', fills: [image(hash('a'))] })
  const t = graph.createNode('TEXT', f.id, { name: 'T' })
  const holder = graph.createNode('FRAME', q.id, { name: 'Holder' })
  const inner = graph.createNode('COMPONENT', holder.id, { name: 'Inner' })
  graph.createNode('ELLIPSE', inner.id, { fills: [image(hash('b'))] })
  const outer = graph.createNode('COMPONENT', q.id, { name: 'Outer' })
  createInstance(graph, inner.id, outer.id)
  const instance = createInstance(graph, outer.id, p.id)!
  for (const c of 'abc') graph.images.set(hash(c), new Uint8Array([c.charCodeAt(0)]))
  return { graph, p, q, f, r, t, holder, inner, outer, instance }
}

describe('extractSubgraph', () => {
  it('a selected rectangle brings its ancestors only, and the root lists only the page', () => {
    const { graph, p, f, r } = document()
    const { graph: copy, pageId, nodeIds } = extractSubgraph(graph, { scope: 'selection', nodeIds: [r.id] })
    expect([...copy.nodes.keys()]).toEqual([graph.rootId, p.id, f.id, r.id])
    expect(copy.getNode(graph.rootId)!.childIds).toEqual([p.id])
    expect(copy.getNode(p.id)!.childIds).toEqual([f.id])
    expect(copy.getNode(f.id)!.childIds).toEqual([r.id])
    expect({ pageId, nodeIds }).toEqual({ pageId: p.id, nodeIds: [r.id] })
    expect([...copy.images.keys()]).toEqual([hash('a')])
  })

  test.each([
    ['frame first', (d: ReturnType<typeof document>) => [d.f.id, d.r.id]],
    ['child first', (d: ReturnType<typeof document>) => [d.r.id, d.f.id]],
  ])('a frame selected with one of its children keeps all its descendants (%s)', (_name, ids) => {
    const d = document()
    const { graph: copy } = extractSubgraph(d.graph, { scope: 'selection', nodeIds: ids(d) })
    expect(copy.getNode(d.f.id)!.childIds).toEqual([d.r.id, d.t.id])
  })

  it('an instance of an instance-holding component brings both components, their pages, frames and images', () => {
    const { graph, q, holder, inner, outer, instance } = document()
    const { graph: copy, nodeIds } = extractSubgraph(graph, { scope: 'node', nodeId: instance.id })
    for (const node of [q, holder, inner, outer, ...graph.getChildren(inner.id)]) expect(copy.getNode(node.id)).toBeDefined()
    expect(copy.getNode(graph.rootId)!.childIds).toEqual(graph.getNode(graph.rootId)!.childIds)
    expect(nodeIds).toEqual([instance.id])
    expect([...copy.images.keys()].sort()).toEqual([hash('b')])
    expect(copy.images.get(hash('b'))).toBe(graph.images.get(hash('b')))
    expect(getInstances(copy, outer.id).map((node) => node.id)).toEqual([instance.id])
    expect(getInstances(copy, inner.id).length).toBe(getInstances(graph, inner.id).length)
  })

  it('keeps images of nested paint lists: style runs, decorations and geometry paths', () => {
    const { graph, p } = document()
    const text = graph.createNode('TEXT', p.id, {
      text: 'ab',
      styleRuns: [{ start: 0, length: 1, style: { fills: [image(hash('a'))] } }],
      textDecorationFills: [image(hash('b'))],
      fillGeometry: [{ windingRule: 'NONZERO', commandsBlob: new Uint8Array(), fills: [image(hash('c'))] }],
    })
    const { graph: copy } = extractSubgraph(graph, { scope: 'node', nodeId: text.id })
    expect([...copy.images.keys()].sort()).toEqual([hash('a'), hash('b'), hash('c')])
  })

  it('a style definition on another page comes along, under the root but not among its children', () => {
    const { graph, q, r } = document()
    const style = graph.createNode('RECTANGLE', q.id, { name: 'Brand', sharedStyleType: 'FILL' })
    style.source.id = 'S:brand'
    graph.updateNode(r.id, { fillStyleId: 'S:brand', fills: r.fills })
    const { graph: copy } = extractSubgraph(graph, { scope: 'node', nodeId: r.id })
    expect(copy.getNode(style.id)!.parentId).toBe(graph.rootId)
    expect(copy.getNode(graph.rootId)!.childIds).not.toContain(style.id)
    expect(copy.getNode(q.id)).toBeUndefined()
  })

  it('keeps the bound variables with their aliases, in the order found, and every active mode', () => {
    const { graph, r } = document()
    const colors = createCollection(graph, 'Colors')
    const spare = createCollection(graph, 'Spare')
    const b = createVariable(graph, 'B', 'COLOR', colors.id)
    const unused = createVariable(graph, 'Unused', 'COLOR', colors.id)
    const a = createVariable(graph, 'A', 'COLOR', colors.id, { aliasId: b.id })
    bindVariable(graph, r.id, 'fills/0/color', a.id)
    const { graph: copy } = extractSubgraph(graph, { scope: 'node', nodeId: r.id })
    expect([...copy.variables.keys()]).toEqual([a.id, b.id])
    expect(copy.variableCollections.get(colors.id)!.variableIds).toEqual([a.id, b.id])
    expect(copy.variables.has(unused.id)).toBe(false)
    expect(copy.variableCollections.has(spare.id)).toBe(false)
    expect([...copy.activeMode]).toEqual([...graph.activeMode])
    copy.variables.get(a.id)!.name = 'Changed'
    expect(a.name).toBe('A')
  })

  test.each([
    ['an unknown node', { scope: 'node', nodeId: 'nope' } as const, null, []],
    ['an unknown page', { scope: 'page', pageId: 'nope' } as const, null, []],
    ['a selection that is not a list', { scope: 'selection', nodeIds: 'x' as unknown as string[] } as const, null, []],
  ])('%s yields no page and no nodes', (_name, target, pageId, nodeIds) => {
    const { graph } = document()
    const result = extractSubgraph(graph, target)
    expect({ pageId: result.pageId, nodeIds: result.nodeIds }).toEqual({ pageId, nodeIds })
  })

  it('a page keeps everything on it, and the whole document keeps every node', () => {
    const { graph, p, f, instance } = document()
    const page = extractSubgraph(graph, { scope: 'page', pageId: p.id })
    expect(page.pageId).toBe(p.id)
    expect(page.nodeIds).toEqual([f.id, instance.id])
    const whole = extractSubgraph(graph, { scope: 'document' })
    expect([...whole.graph.nodes.keys()].sort()).toEqual([...graph.nodes.keys()].sort())
    expect(whole.pageId).toBe(p.id)
  })

  it('changing the copy leaves the document alone and emits nothing there', () => {
    const { graph, f, r } = document()
    const events: string[] = []
    graph.onNodeEvents({ updated: (id) => events.push(id), created: (node) => events.push(node.id) })
    const { graph: copy } = extractSubgraph(graph, { scope: 'node', nodeId: f.id })
    copy.updateNode(r.id, { name: 'Changed' })
    copy.getNode(r.id)!.fills[0]!.opacity = 0.5
    expect(graph.getNode(r.id)).toMatchObject({ name: 'R', fills: [{ opacity: 1 }] })
    expect(events).toEqual([])
  })
})

test.each([
  ['a node on a page', (d: ReturnType<typeof document>) => d.r.id, (d: ReturnType<typeof document>) => d.p.id],
  ['a page', (d: ReturnType<typeof document>) => d.p.id, () => null],
  ['the root', (d: ReturnType<typeof document>) => d.graph.rootId, () => null],
  ['an unknown id', () => 'nope', () => null],
])('pageOfNode of %s', (_name, id, expected) => {
  const d = document()
  expect(pageOfNode(d.graph, id(d))).toBe(expected(d))
})
