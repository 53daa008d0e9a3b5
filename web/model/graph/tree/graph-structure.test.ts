import { describe, expect, it } from 'vitest'
import { SceneGraph } from './scene-graph'

function setup() {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]?.id as string
  const events: unknown[][] = []
  graph.onNodeEvents({
    created: (node) => events.push(['created', node.id, node.parentId]),
    updated: (id) => events.push(['updated', id]),
    reparented: (...args) => events.push(['reparented', ...args]),
    reordered: (...args) => events.push(['reordered', ...args]),
    deleted: (...args) => events.push(['deleted', ...args]),
  })
  return { graph, page, events }
}

describe('reparentNode', () => {
  it('keeps an unrotated node in place and puts it on top of the new parent', () => {
    const { graph, page, events } = setup()
    const frame = graph.createNode('FRAME', page, { x: 100, y: 100 })
    const sibling = graph.createNode('RECTANGLE', frame.id)
    const node = graph.createNode('RECTANGLE', page, { x: 150, y: 120 })
    events.length = 0
    graph.reparentNode(node.id, frame.id)
    expect(node).toMatchObject({ x: 50, y: 20, parentId: frame.id })
    expect(frame.childIds).toEqual([sibling.id, node.id])
    expect(graph.getNode(page)?.childIds).not.toContain(node.id)
    expect(events).toEqual([['reparented', node.id, page, frame.id]])
    graph.reparentNode(node.id, page)
    expect(node).toMatchObject({ x: 150, y: 120 })
  })

  it('keeps the centre of a rotated node where it was', () => {
    const { graph, page } = setup()
    const frame = graph.createNode('FRAME', page, { x: 100, y: 100, rotation: 30 })
    const node = graph.createNode('RECTANGLE', frame.id, { x: 20, y: 10, width: 60, height: 20, rotation: 45 })
    const centre = (): { x: number; y: number } => {
      const p = graph.getAbsolutePosition(node.id)
      const r = ((30 + 45) * Math.PI) / 180
      return { x: p.x + 30 * Math.cos(r) - 10 * Math.sin(r), y: p.y + 30 * Math.sin(r) + 10 * Math.cos(r) }
    }
    const before = centre()
    graph.reparentNode(node.id, page)
    const after = graph.getAbsolutePosition(node.id)
    const r = (45 * Math.PI) / 180
    expect(after.x + 30 * Math.cos(r) - 10 * Math.sin(r)).toBeCloseTo(before.x)
    expect(after.y + 30 * Math.sin(r) + 10 * Math.cos(r)).toBeCloseTo(before.y)
  })
})

describe('refused moves', () => {
  it('change nothing and emit nothing', () => {
    const { graph, page, events } = setup()
    const frame = graph.createNode('FRAME', page)
    const child = graph.createNode('FRAME', frame.id)
    events.length = 0
    const before = JSON.stringify([...graph.nodes.values()].map((n) => [n.id, n.parentId, n.childIds]))
    graph.reparentNode(frame.id, child.id)
    graph.reparentNode(frame.id, frame.id)
    graph.reparentNode(frame.id, page)
    graph.reparentNode(graph.rootId, page)
    graph.reparentNode('nope', page)
    graph.reorderChild(frame.id, frame.id, 0)
    graph.reorderChild(frame.id, child.id, 0)
    graph.reorderChild(graph.rootId, page, 0)
    graph.insertChildAt(frame.id, child.id, 0)
    graph.insertChildAt(graph.rootId, page, 0)
    graph.insertChildAt('nope', page, 0)
    graph.deleteNode(graph.rootId)
    graph.deleteNode('nope')
    expect(JSON.stringify([...graph.nodes.values()].map((n) => [n.id, n.parentId, n.childIds]))).toBe(before)
    expect(events).toEqual([])
  })
})

describe('reorderChild and insertChildAt', () => {
  function children() {
    const { graph, page, events } = setup()
    const [a, id, b, c] = ['a', 'id', 'b', 'c'].map((name) => graph.createNode('RECTANGLE', page, { name, x: 7 }))
    events.length = 0
    const names = (): string[] => graph.getChildren(page).map((n) => n.name)
    return { graph, page, events, a, id: id?.id as string, b, c, names }
  }

  it.each([
    [2, ['a', 'b', 'id', 'c'], 2],
    [0, ['id', 'a', 'b', 'c'], 0],
    [99, ['a', 'b', 'c', 'id'], 3],
  ])('reorderChild to %s counts after removal and reports the clamped index', (index, order, reported) => {
    const { graph, page, events, id, names } = children()
    graph.reorderChild(id, page, index)
    expect(names()).toEqual(order)
    expect(events).toEqual([['reordered', id, page, reported, page]])
  })

  it('moves to another parent keeping x and y, and reports the old parent', () => {
    const { graph, page, events, id, a } = children()
    graph.reorderChild(id, a?.id as string, 0)
    expect(graph.getNode(id)).toMatchObject({ parentId: a?.id, x: 7 })
    expect(events).toEqual([['reordered', id, a?.id, 0, page]])
  })

  it('insertChildAt appends past the end and reports the caller index', () => {
    const { graph, page, events, id, names } = children()
    graph.insertChildAt(id, page, 42)
    expect(names()).toEqual(['a', 'b', 'c', 'id'])
    expect(events).toEqual([['reordered', id, page, 42, page]])
  })
})

describe('deleteNode', () => {
  it('emits one event per node, children before parents, siblings in order', () => {
    const { graph, page, events } = setup()
    const frame = graph.createNode('FRAME', page)
    const a = graph.createNode('GROUP', frame.id)
    const a1 = graph.createNode('RECTANGLE', a.id)
    const b = graph.createNode('INSTANCE', frame.id, { componentId: 'C:1' })
    events.length = 0
    graph.deleteNode(frame.id)
    expect(events).toEqual([
      ['deleted', a1.id, a.id],
      ['deleted', a.id, frame.id],
      ['deleted', b.id, frame.id],
      ['deleted', frame.id, page],
    ])
    expect(graph.nodes.size).toBe(2)
    expect(graph.getNode(page)?.childIds).toEqual([])
    expect(graph.instanceIndex.size).toBe(0)
  })

  // Recursion would overflow the stack long before this depth.
  it('removes a tree nested 25,000 deep without overflowing the stack', { timeout: 60_000 }, () => {
    const { graph, page } = setup()
    const top = graph.createNode('FRAME', page)
    let parent = top.id
    for (let k = 0; k < 25_000; k++) parent = graph.createNode('FRAME', parent).id
    expect(graph.countDescendants(top.id)).toBe(25_000)
    expect(graph.flattenTree(top.id)).toHaveLength(25_000)
    graph.deleteNode(top.id)
    expect(graph.nodes.size).toBe(2)
  })
})

describe('cloneTree', () => {
  it('copies a subtree on top of the new parent, parent first in pre-order, with fresh ids', () => {
    const { graph, page, events } = setup()
    const frame = graph.createNode('FRAME', page, { name: 'Card' })
    frame.source.id = '3:3'
    const a = graph.createNode('GROUP', frame.id, { name: 'a' })
    graph.createNode('RECTANGLE', a.id, { name: 'a1' })
    graph.createNode('TEXT', frame.id, { name: 'b' })
    events.length = 0
    const copy = graph.cloneTree(frame.id, page, { x: 300 }) as NonNullable<ReturnType<SceneGraph['cloneTree']>>
    expect(copy.id).not.toBe(frame.id)
    expect(copy).toMatchObject({ name: 'Card', x: 300, parentId: page })
    expect(copy.source.id).toBeNull()
    expect(graph.getNode(page)?.childIds.at(-1)).toBe(copy.id)
    expect(graph.flattenTree(copy.id).map((e) => e.node.name)).toEqual(['a', 'a1', 'b'])
    expect(events.map((e) => graph.getNode(e[1] as string)?.name)).toEqual(['Card', 'a', 'a1', 'b'])
    expect(graph.cloneTree('nope', page)).toBeNull()
  })

  it('copies a node into its own subtree exactly once', () => {
    const { graph, page } = setup()
    const frame = graph.createNode('FRAME', page)
    graph.createNode('RECTANGLE', frame.id)
    graph.cloneTree(frame.id, frame.id)
    expect(graph.countDescendants(frame.id)).toBe(3)
  })
})

describe('events', () => {
  it('call the handlers registered when the emit starts, in order, and stop after unsubscribing', () => {
    const { graph, page } = setup()
    const calls: string[] = []
    const off = graph.onNodeEvents({
      created: () => {
        calls.push('first')
        graph.emitter.on('node:created', () => calls.push('late'))
      },
    })
    graph.emitter.on('node:created', () => calls.push('second'))
    graph.createNode('RECTANGLE', page)
    expect(calls).toEqual(['first', 'second'])
    off()
    calls.length = 0
    graph.createNode('RECTANGLE', page)
    expect(calls).toEqual(['second', 'late'])
  })

  it('let a handler change the graph, its events arriving before the outer call returns', () => {
    const { graph, page, events } = setup()
    graph.emitter.on('node:created', (node) => {
      if (node.name === 'Trigger') graph.updateNode(node.id, { opacity: 0.5 })
    })
    const node = graph.createNode('RECTANGLE', page, { name: 'Trigger' })
    expect(events).toEqual([
      ['created', node.id, page],
      ['updated', node.id],
    ])
  })
})
