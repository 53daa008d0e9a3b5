import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { headlessEditor } from '../test-support'

beforeEach(() => void vi.useFakeTimers())
afterEach(() => void vi.useRealTimers())

function selectedBox() {
  const setup = headlessEditor()
  const box = setup.graph.createNode('RECTANGLE', setup.page.id, { x: 10, y: 20 })
  setup.core.setSelectedIds(new Set([box.id]))
  return { ...setup, box }
}

describe('nudge bursts', () => {
  it('three presses within the window are one step; a fourth after a pause is a second one', () => {
    const { core, graph, box } = selectedBox()
    core.nudgeSelected(1, 0)
    vi.advanceTimersByTime(100)
    core.nudgeSelected(1, 0)
    vi.advanceTimersByTime(100)
    core.nudgeSelected(1, 0)
    expect(core.undo.canUndo).toBe(false)
    vi.advanceTimersByTime(400)
    core.nudgeSelected(0, 10)
    vi.advanceTimersByTime(300)
    expect(core.undo.undoStack.map((entry) => entry.label)).toEqual(['Nudge', 'Nudge'])
    core.undo.undo()
    expect(graph.getNode(box.id)).toMatchObject({ x: 13, y: 20 })
    core.undo.undo()
    expect(graph.getNode(box.id)).toMatchObject({ x: 10, y: 20 })
    core.undo.redo()
    expect(graph.getNode(box.id)).toMatchObject({ x: 13, y: 20 })
  })

  it('an undo in the middle of a burst closes it first and then takes back the presses so far', () => {
    const { core, graph, box } = selectedBox()
    core.updateNodeWithUndo(box.id, { name: 'Box' }, 'Rename')
    core.nudgeSelected(1, 0)
    core.nudgeSelected(1, 0)
    expect(core.undo.undo()).toBe('Nudge')
    expect(graph.getNode(box.id)).toMatchObject({ x: 10, y: 20, name: 'Box' })
    expect(core.undo.undoLabel).toBe('Rename')
    vi.advanceTimersByTime(1000)
    expect(core.undo.redoLabel).toBe('Nudge')
  })

  it('an entry recorded during a burst comes after the burst', () => {
    const { core, box } = selectedBox()
    core.nudgeSelected(0, 1)
    core.updateNodeWithUndo(box.id, { opacity: 0.3 }, 'Set opacity')
    expect(core.undo.undoStack.map((entry) => entry.label)).toEqual(['Nudge', 'Set opacity'])
  })

  it('a burst closed by an assistant record is still the user\'s and lands in the user\'s open batch', () => {
    const { core, page, graph } = selectedBox()
    const other = graph.createNode('RECTANGLE', page.id)
    core.undo.beginBatch('Gesture')
    core.nudgeSelected(1, 0)
    core.undo.runAs('assistant', () => core.updateNodeWithUndo(other.id, { name: 'AI' }, 'AI: rename'))
    expect(core.undo.undoStack.map((entry) => entry.label)).toEqual(['AI: rename'])
    expect(core.undo.currentBatch?.entries.map((entry) => entry.label)).toEqual(['Nudge'])
  })

  it('a node that joins the selection during a burst is taken back with the others', () => {
    const { core, graph, page, box } = selectedBox()
    const other = graph.createNode('RECTANGLE', page.id, { x: 100, y: 100 })
    core.nudgeSelected(5, 0)
    core.setSelectedIds(new Set([box.id, other.id]))
    core.nudgeSelected(5, 0)
    core.flushNudge()
    core.undo.undo()
    expect(graph.getNode(box.id)?.x).toBe(10)
    expect(graph.getNode(other.id)?.x).toBe(100)
  })

  it('locked nodes stay put and an empty selection does nothing', () => {
    const { core, graph, box } = selectedBox()
    graph.updateNode(box.id, { locked: true })
    core.nudgeSelected(1, 1)
    expect(graph.getNode(box.id)).toMatchObject({ x: 10, y: 20 })
    core.setSelectedIds(new Set())
    core.nudgeSelected(1, 1)
    vi.advanceTimersByTime(1000)
    expect(core.undo.canUndo).toBe(false)
  })
})
