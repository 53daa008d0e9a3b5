import { describe, expect, it, vi } from 'vitest'
import { FakeRendererInvalidation } from '../services/fake-renderer-invalidation'
import { headlessEditor } from '../test-support'

function withNodes() {
  const setup = headlessEditor()
  const [a, b, c] = ['a', 'b', 'c'].map((name, k) => setup.graph.createNode('RECTANGLE', setup.page.id, { name, x: k * 200, width: 100, height: 100 }).id) as [string, string, string]
  return { ...setup, a, b, c }
}

describe('selection', () => {
  it('keeps order, toggles additively, and selects all or the inverse in child order', () => {
    const { core, a, b, c } = withNodes()
    core.select([a, b])
    core.select([b, c], true)
    expect([...core.state.selectedIds]).toEqual([a, c])
    core.clearSelection()
    core.select([a, a], true)
    expect(core.state.selectedIds.size).toBe(0)
    core.selectAll()
    expect([...core.state.selectedIds]).toEqual([a, b, c])
    core.select([a])
    core.selectInverse()
    expect([...core.state.selectedIds]).toEqual([b, c])
    expect(core.getSelectedNodes().map((n) => n.name)).toEqual(['b', 'c'])
  })

  it('hit tests nothing without a renderer, and picks inside the entered container once one is attached', () => {
    const { core, graph, page, a } = withNodes()
    expect(core.hitTestAtPoint(50, 50)).toBeNull()
    core.setCanvasKit({}, new FakeRendererInvalidation())
    expect(core.hitTestAtPoint(50, 50)?.id).toBe(a)
    const frame = graph.createNode('FRAME', page.id, { x: 1000, y: 0, width: 100, height: 100 })
    core.enterContainer(frame.id)
    expect(core.hitTestAtPoint(50, 50)).toBeNull()
    graph.deleteNode(frame.id)
    expect(core.hitTestAtPoint(50, 50)?.id).toBe(a)
    expect(core.state.enteredContainerId).toBeNull()
  })

  it('keeps a multiple selection when its member is clicked and clears it on empty canvas', () => {
    const { core, a, b } = withNodes()
    core.setCanvasKit({}, new FakeRendererInvalidation())
    core.select([a, b])
    core.selectAtPoint(50, 50)
    expect([...core.state.selectedIds]).toEqual([a, b])
    core.selectAtPoint(150, 50)
    expect(core.state.selectedIds.size).toBe(0)
  })

  it('leaving a container enters its parent below the page and selects the container left', () => {
    const { core, graph, page } = withNodes()
    const frame = graph.createNode('FRAME', page.id)
    const group = graph.createNode('GROUP', frame.id)
    core.enterContainer(group.id)
    core.exitContainer()
    expect([core.state.enteredContainerId, [...core.state.selectedIds]]).toEqual([frame.id, [group.id]])
    core.exitContainer()
    expect([core.state.enteredContainerId, [...core.state.selectedIds]]).toEqual([null, [frame.id]])
  })
})

describe('overlay setters', () => {
  it('hover-like setters repaint only on change; dragged feedback always repaints', () => {
    const { core } = withNodes()
    const repaint = vi.fn()
    core.onEditorEvent('repaint:requested', repaint)
    core.setHoveredNode('x')
    core.setHoveredNode('x')
    core.setAutoLayoutHover({ nodeId: 'n', kind: 'padding', index: 0, side: 'top' })
    core.setAutoLayoutHover({ nodeId: 'n', kind: 'padding', index: 0, side: 'top' })
    core.setHoveredGuide(null)
    expect(repaint).toHaveBeenCalledTimes(2)
    const rect = { x: 0, y: 0, width: 5, height: 5 }
    core.setMarquee(rect)
    core.setMarquee(rect)
    expect(repaint).toHaveBeenCalledTimes(4)
  })

  it('selecting a guide clears the node selection; clearing the guide keeps it', () => {
    const { core, a } = withNodes()
    const changes = vi.fn()
    core.onEditorEvent('selection:changed', changes)
    core.select([a])
    core.setSelectedGuide(null)
    expect(core.state.selectedIds.size).toBe(1)
    core.setSelectedGuide({ ownerId: 'p', guideId: 'g' })
    expect(core.state.selectedIds.size).toBe(0)
    expect(changes).toHaveBeenCalledTimes(2)
  })
})
