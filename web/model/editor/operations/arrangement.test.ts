import { describe, expect, it } from 'vitest'
import { headlessEditor } from '../test-support'

function row(xs: number[]) {
  const editor = headlessEditor()
  const nodes = xs.map((x) => editor.graph.createNode('RECTANGLE', editor.page.id, { x, y: 0, width: 10, height: 10 }))
  return { ...editor, nodes, ids: nodes.map((node) => node.id) }
}

describe('arrangement', () => {
  it('distributing x 0, 10, 100 moves only the middle one, to 50; undo gives 10', () => {
    const { core, nodes, ids } = row([0, 10, 100])
    expect(core.arrangement.canDistributeNodes(ids)).toBe(true)
    core.arrangement.distributeNodes(ids, 'horizontal')
    expect(nodes.map((node) => node.x)).toEqual([0, 50, 100])
    expect(core.undo.undoLabel).toBe('Distribute')
    core.undo.undo()
    expect(nodes.map((node) => node.x)).toEqual([0, 10, 100])
  })

  it('distribute is not offered for a child of an auto-layout frame, nor for two nodes', () => {
    const { core, graph, page, ids } = row([0, 10, 100])
    const frame = graph.createNode('FRAME', page.id, { layoutMode: 'HORIZONTAL' })
    const child = graph.createNode('RECTANGLE', frame.id, { width: 5, height: 5 })
    expect(core.arrangement.canDistributeNodes([...ids, child.id])).toBe(false)
    graph.updateNode(child.id, { layoutPositioning: 'ABSOLUTE' })
    expect(core.arrangement.canDistributeNodes([...ids, child.id])).toBe(true)
    expect(core.arrangement.canDistributeNodes(ids.slice(0, 2))).toBe(false)
  })

  it.each([
    [-90, 270],
    [450, 90],
    [360, 0],
  ])('rotating by %d stores %d', (degrees, expected) => {
    const { core, nodes } = row([0])
    core.arrangement.rotateNodes([nodes[0]!.id], degrees)
    expect(nodes[0]!.rotation).toBe(expected)
  })

  it('flip undo restores each node`s exact flags', () => {
    const { core, graph, nodes, ids } = row([0, 20])
    graph.updateNode(ids[1]!, { flipX: true, flipY: true })
    core.arrangement.flipNodes(ids, 'horizontal')
    expect(nodes.map((node) => node.flipX)).toEqual([true, false])
    core.undo.undo()
    expect(nodes.map((node) => [node.flipX, node.flipY])).toEqual([[false, false], [true, true]])
  })

  it('a lone node on a page is not aligned and nothing is recorded; inside a frame it is', () => {
    const { core, graph, page, nodes, ids } = row([30])
    core.arrangement.alignNodes(ids, 'horizontal', 'max')
    expect(nodes[0]!.x).toBe(30)
    expect(core.undo.canUndo).toBe(false)
    const frame = graph.createNode('FRAME', page.id, { width: 200, height: 100 })
    const child = graph.createNode('RECTANGLE', frame.id, { x: 3, width: 40, height: 10 })
    core.arrangement.alignNodes([child.id], 'horizontal', 'center')
    expect(child.x).toBe(80)
    core.undo.undo()
    expect(child.x).toBe(3)
  })

  it('several nodes align to their union', () => {
    const { core, nodes, ids } = row([0, 50, 100])
    core.arrangement.alignNodes(ids, 'horizontal', 'max')
    expect(nodes.map((node) => node.x)).toEqual([100, 100, 100])
  })

  it('new content goes into a selected frame, or the selected node`s parent', () => {
    const { core, graph, page, ids } = row([0])
    expect(core.arrangement.getInsertionParentId()).toBe(page.id)
    const frame = graph.createNode('FRAME', page.id)
    const child = graph.createNode('RECTANGLE', frame.id)
    core.setSelectedIds(new Set([child.id]))
    expect(core.arrangement.getInsertionParentId()).toBe(frame.id)
    core.setSelectedIds(new Set([frame.id]))
    expect(core.arrangement.getInsertionParentId()).toBe(frame.id)
    core.setSelectedIds(new Set([ids[0]!, frame.id]))
    expect(core.arrangement.getInsertionParentId()).toBe(page.id)
  })
})
