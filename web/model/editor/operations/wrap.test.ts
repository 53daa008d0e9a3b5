import { describe, expect, it } from 'vitest'
import { headlessEditor } from '../test-support'

function scene() {
  const editor = headlessEditor()
  const { graph, page } = editor
  const a = graph.createNode('RECTANGLE', page.id, { x: 10, y: 10, width: 50, height: 50 })
  const b = graph.createNode('RECTANGLE', page.id, { x: 100, y: 40, width: 20, height: 20 })
  const top = graph.createNode('ELLIPSE', page.id, { x: 0, y: 0, width: 200, height: 200 })
  return { ...editor, a, b, top }
}

describe('wrapping nodes', () => {
  it('groups at the lowest stacking position; undo restores order and places, redo the same id', () => {
    const { core, graph, page, a, b, top } = scene()
    core.setSelectedIds(new Set([b.id, a.id]))
    const id = core.selectionActions.groupSelected()!
    expect(graph.getNode(id)).toMatchObject({ type: 'GROUP', name: 'Group', x: 10, y: 10, width: 110, height: 50 })
    expect(page.childIds).toEqual([id, top.id])
    // Picked in reverse, the children still keep their stacking order.
    expect(graph.getNode(id)!.childIds).toEqual([a.id, b.id])
    expect(graph.getAbsolutePosition(b.id)).toEqual({ x: 100, y: 40 })
    expect([...core.state.selectedIds]).toEqual([id])
    expect(core.undo.undoLabel).toBe('Create group')

    core.undo.undo()
    expect(page.childIds).toEqual([a.id, b.id, top.id])
    expect(graph.getNode(id)).toBeUndefined()
    expect(graph.getNode(b.id)).toMatchObject({ x: 100, y: 40, parentId: page.id })
    expect([...core.state.selectedIds]).toEqual([b.id, a.id])

    core.undo.redo()
    expect(page.childIds).toEqual([id, top.id])
    expect(graph.getNode(id)!.childIds).toEqual([a.id, b.id])
  })

  it('a frame gets a white fill; a component set is named from the first name with padding 40', () => {
    const { core, graph, a, b } = scene()
    graph.updateNode(a.id, { name: 'Button/Primary' })
    const frame = graph.getNode(core.structure.frameSelection([a])!)!
    expect(frame.fills).toEqual([{ type: 'SOLID', color: { r: 1, g: 1, b: 1, a: 1 }, opacity: 1, visible: true }])
    expect(core.undo.undoLabel).toBe('Create frame')
    core.undo.undo()
    const set = graph.getNode(core.structure.wrapSelectionInContainer('COMPONENT_SET', [graph.getNode(a.id)!, b])!)!
    expect(set).toMatchObject({ name: 'Button', x: -30, y: -30, width: 190, height: 130 })
    expect(core.undo.undoLabel).toBe('Create component set')
  })

  it('refuses nodes of different parents and records nothing', () => {
    const { core, graph, a, b } = scene()
    const group = graph.getNode(core.structure.groupSelected([a])!)!
    expect(core.structure.groupSelected([graph.getNode(a.id)!, b])).toBeNull()
    expect(group.childIds).toEqual([a.id])
    expect(core.undo.undoStack).toHaveLength(1)
  })

  it('auto layout orders children top to bottom; undo puts each back at its index, redo repeats', () => {
    const { core, graph, page, a, b, top } = scene()
    const id = core.structure.wrapInAutoLayout([top, a])!
    const frame = graph.getNode(id)!
    expect(frame).toMatchObject({ layoutMode: 'HORIZONTAL', primaryAxisSizing: 'HUG', name: 'Frame' })
    expect(frame.childIds).toEqual([top.id, a.id])
    core.undo.undo()
    expect(page.childIds).toEqual([a.id, b.id, top.id])
    expect(graph.getNode(a.id)).toMatchObject({ x: 10, y: 10 })
    core.undo.redo()
    expect(graph.getNode(id)!.childIds).toEqual([top.id, a.id])
  })

  it.each([
    ['a row whose tops differ', 'HORIZONTAL', [{ x: 0, y: 40 }, { x: 100, y: 0 }, { x: 200, y: 60 }]],
    ['a column whose left edges differ', 'VERTICAL', [{ x: 20, y: 0 }, { x: 0, y: 100 }, { x: 40, y: 200 }]],
  ])('auto layout keeps %s in order along its direction', (_name, direction, places) => {
    const editor = headlessEditor()
    const nodes = places.map((place, k) => editor.graph.createNode('RECTANGLE', editor.page.id, { name: `n${k}`, ...place, width: 50, height: 50 }))
    const frame = editor.graph.getNode(editor.core.structure.wrapInAutoLayout([nodes[2]!, nodes[0]!, nodes[1]!])!)!
    expect(frame.layoutMode).toBe(direction)
    expect(frame.childIds).toEqual(nodes.map((node) => node.id))
  })

  it('a single node wraps vertically', () => {
    const { core, graph, b } = scene()
    expect(graph.getNode(core.structure.wrapInAutoLayout([b])!)!.layoutMode).toBe('VERTICAL')
  })
})

describe('ungrouping', () => {
  it('puts the children at the group index with their places kept; undo restores the group id', () => {
    const { core, graph, page, a, b, top } = scene()
    const lowest = graph.createNode('RECTANGLE', page.id, { width: 1, height: 1 })
    graph.reorderChild(lowest.id, page.id, 0)
    const group = graph.getNode(core.structure.groupSelected([a, b])!)!
    graph.reorderChild(group.id, page.id, 1)
    graph.updateNode(group.id, { x: 20 })
    core.structure.ungroupSelected(group)
    expect(page.childIds).toEqual([lowest.id, a.id, b.id, top.id])
    expect(graph.getNode(a.id)!.x).toBe(20)
    core.undo.undo()
    expect(page.childIds).toEqual([lowest.id, group.id, top.id])
    expect(graph.getNode(group.id)!.childIds).toEqual([a.id, b.id])
    expect(graph.getNode(a.id)!.x).toBe(0)
  })
})
