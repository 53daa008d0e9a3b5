import { describe, expect, it } from 'vitest'
import { SceneGraph } from './scene-graph'

function pageOf(graph: SceneGraph): string {
  return graph.getPages()[0]?.id as string
}

describe('a new SceneGraph', () => {
  it('holds exactly the root "Document" and the page "Page 1", both 0 × 0', () => {
    const graph = new SceneGraph()
    const root = graph.getNode(graph.rootId)
    const [page] = graph.getPages()
    expect(graph.nodes.size).toBe(2)
    expect(root).toMatchObject({ type: 'FRAME', name: 'Document', width: 0, height: 0, parentId: null })
    expect(page).toMatchObject({ type: 'CANVAS', name: 'Page 1', width: 0, height: 0, parentId: graph.rootId })
    expect(root?.childIds).toEqual([page?.id])
  })

  it('lists pages in order and leaves internal ones out unless asked', () => {
    const graph = new SceneGraph()
    const second = graph.addPage('Second')
    const internal = graph.addPage('Internal')
    graph.updateNode(internal.id, { internalOnly: true })
    graph.createNode('FRAME', graph.rootId)
    expect(graph.getPages().map((page) => page.name)).toEqual(['Page 1', 'Second'])
    expect(graph.getPages(true).map((page) => page.id)).toContain(internal.id)
    expect(second).toMatchObject({ width: 0, height: 0 })
  })
})

describe('ids', () => {
  it('never hands out the same id in two graphs', () => {
    const a = new SceneGraph()
    const b = new SceneGraph()
    const idsA = new Set([...a.nodes.keys(), a.createNode('FRAME', pageOf(a)).id])
    for (const id of [...b.nodes.keys(), b.createNode('FRAME', pageOf(b)).id]) expect(idsA.has(id)).toBe(false)
  })

  it('skips ids in use by nodes, variables, collections and modes', () => {
    const graph = new SceneGraph()
    const probe = Number(graph.generateNodeId().split(':')[1])
    const taken = [`0:${probe + 1}`, `0:${probe + 2}`, `0:${probe + 3}`, `0:${probe + 4}`]
    graph.createNodeWithId(taken[0] as string, 'RECTANGLE', pageOf(graph))
    graph.variables.set(taken[1] as string, {
      id: taken[1] as string,
      name: 'v',
      type: 'FLOAT',
      collectionId: taken[2] as string,
      valuesByMode: Object.create(null),
      description: '',
      hiddenFromPublishing: false,
    })
    graph.variableCollections.set(taken[2] as string, {
      id: taken[2] as string,
      name: 'c',
      modes: [{ modeId: taken[3] as string, name: 'Mode 1' }],
      defaultModeId: taken[3] as string,
      variableIds: [],
    })
    expect(graph.generateNodeId()).toBe(`0:${probe + 5}`)
    expect(graph.ids.next()).toBe(`0:${probe + 6}`)
  })
})

describe('queries', () => {
  function tree() {
    const graph = new SceneGraph()
    const page = pageOf(graph)
    const frame = graph.createNode('FRAME', page, { x: 100, y: 100 })
    const a = graph.createNode('GROUP', frame.id, { x: 10, y: 10 })
    const a1 = graph.createNode('RECTANGLE', a.id, { x: 5, y: 5 })
    const b = graph.createNode('TEXT', frame.id)
    return { graph, page, frame, a, a1, b }
  }

  it('walks children, descendants and the flattened tree', () => {
    const { graph, page, frame, a, a1, b } = tree()
    frame.childIds.push('9:404')
    expect(graph.getChildren(frame.id).map((n) => n.id)).toEqual([a.id, b.id])
    expect(graph.getChildren('nope')).toEqual([])
    expect(graph.countDescendants(frame.id)).toBe(4)
    expect(graph.countDescendants('nope')).toBe(0)
    expect(graph.flattenTree(page).map((e) => [e.node.id, e.depth])).toEqual([
      [frame.id, 0],
      [a.id, 1],
      [a1.id, 2],
      [b.id, 1],
    ])
    expect(graph.flattenTree('nope')).toEqual([])
  })

  it('answers containment and ancestry', () => {
    const { graph, frame, a, a1, b } = tree()
    expect(graph.isContainer(frame.id)).toBe(true)
    expect(graph.isContainer(b.id)).toBe(false)
    expect(graph.isContainer('nope')).toBe(false)
    expect(graph.isDescendant(a1.id, frame.id)).toBe(true)
    expect(graph.isDescendant(frame.id, frame.id)).toBe(true)
    expect(graph.isDescendant(frame.id, a.id)).toBe(false)
  })

  it('gives absolute positions and bounds, and {0, 0} for an unknown id', () => {
    const { graph, a1 } = tree()
    expect(graph.getAbsolutePosition(a1.id)).toEqual({ x: 115, y: 115 })
    expect(graph.getAbsoluteBounds(a1.id)).toEqual({ x: 115, y: 115, width: 100, height: 100 })
    expect(graph.getAbsolutePosition('nope')).toEqual({ x: 0, y: 0 })
    expect(graph.absPosCache.has('nope')).toBe(false)
  })

  it('forgets memoised positions when a node is registered, moved or deleted', () => {
    const { graph, page, frame, a, a1 } = tree()
    expect(graph.getAbsolutePosition(a1.id)).toEqual({ x: 115, y: 115 })
    graph.updateNodePreview(frame.id, { x: 0 })
    expect(graph.getAbsolutePosition(a1.id)).toEqual({ x: 15, y: 115 })

    graph.updateNode(frame.id, { rotation: 90 })
    const turned = graph.getAbsolutePosition(a1.id)
    graph.reparentNode(a.id, page)
    const moved = graph.getAbsolutePosition(a1.id)
    expect(moved).not.toEqual(turned)
    expect(moved.x).toBeCloseTo(graph.getAbsolutePosition(a.id).x + 5)
    expect(moved.y).toBeCloseTo(graph.getAbsolutePosition(a.id).y + 5)

    graph.getAbsolutePosition(a.id)
    graph.deleteNode(a.id)
    graph.createNodeWithId(a.id, 'GROUP', page, { x: 1, y: 1 })
    expect(graph.getAbsolutePosition(a.id)).toEqual({ x: 1, y: 1 })
  })
})

describe('creating nodes', () => {
  it('appends new nodes on top of their parent and announces each', () => {
    const graph = new SceneGraph()
    const created: string[] = []
    graph.onNodeEvents({ created: (node) => created.push(node.id) })
    const a = graph.createNode('RECTANGLE', pageOf(graph))
    const b = graph.createNode('ELLIPSE', pageOf(graph))
    expect(graph.getNode(pageOf(graph))?.childIds).toEqual([a.id, b.id])
    expect(created).toEqual([a.id, b.id])
  })

  it('ignores structural keys in the overrides of createNode', () => {
    const graph = new SceneGraph()
    const other = graph.createNode('FRAME', pageOf(graph))
    const node = graph.createNode('FRAME', pageOf(graph), { id: other.id, parentId: other.id, childIds: [other.id] })
    expect(node.id).not.toBe(other.id)
    expect(node.parentId).toBe(pageOf(graph))
    expect(node.childIds).toEqual([])
    expect(graph.getNode(other.id)).toBe(other)
  })

  it('creates a node under a given id without listing it twice', () => {
    const graph = new SceneGraph()
    const page = graph.getNode(pageOf(graph))
    page?.childIds.push('5:1')
    const node = graph.createNodeWithId('5:1', 'RECTANGLE', pageOf(graph), { id: 'ignored' })
    expect(node.id).toBe('5:1')
    expect(page?.childIds.filter((id) => id === '5:1')).toHaveLength(1)
  })

  it('replaces a node under an existing id without leaving a corrupt tree', () => {
    const graph = new SceneGraph()
    const page = pageOf(graph)
    const frame = graph.createNode('FRAME', page)
    const other = graph.createNode('FRAME', page)
    const child = graph.createNode('RECTANGLE', frame.id)
    const instance = graph.createNode('INSTANCE', page, { componentId: '8:1' })

    const replaced = graph.createNodeWithId(frame.id, 'SECTION', other.id)
    expect(graph.getNode(frame.id)).toBe(replaced)
    expect(replaced.childIds).toEqual([child.id])
    expect(graph.getNode(page)?.childIds).not.toContain(frame.id)
    expect(graph.getNode(other.id)?.childIds).toEqual([frame.id])

    graph.createNodeWithId(instance.id, 'INSTANCE', page, { componentId: '8:2' })
    expect(graph.instanceIndex.has('8:1')).toBe(false)
    expect([...(graph.instanceIndex.get('8:2') ?? [])]).toEqual([instance.id])
  })

  it('refuses a replacement that would put a node inside its own subtree', () => {
    const graph = new SceneGraph()
    const frame = graph.createNode('FRAME', pageOf(graph))
    const child = graph.createNode('FRAME', frame.id)
    expect(graph.createNodeWithId(frame.id, 'FRAME', child.id)).toBe(frame)
    expect(graph.createNodeWithId(graph.rootId, 'FRAME', pageOf(graph))).toBe(graph.getNode(graph.rootId))
    expect(frame.parentId).toBe(pageOf(graph))
    expect(graph.getNode(child.id)?.childIds).toEqual([])
  })
})
