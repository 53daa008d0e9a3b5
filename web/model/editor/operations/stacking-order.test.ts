import { describe, expect, it } from 'vitest'
import { ReadOnlyLibraryDefinitionError } from '../../graph/components/library-guard'
import { headlessEditor } from '../test-support'
import { restack, type StackingMove } from './stacking-order'

describe('stacking order', () => {
  it.each<[StackingMove, string[], string]>([
    ['bringForward', ['b', 'c'], 'adbc'],
    ['sendBackward', ['b', 'c'], 'bcad'],
    ['bringToFront', ['b', 'c'], 'adbc'],
    ['sendToBack', ['b', 'c'], 'bcad'],
    ['bringForward', ['d'], 'abcd'],
    ['sendBackward', ['a', 'c'], 'acbd'],
  ])('%s of %j', (move, selected, expected) => {
    expect(restack(['a', 'b', 'c', 'd'], new Set(selected), move).join('')).toBe(expected)
  })

  it('records one step per change and nothing when the order stays', () => {
    const { core, graph, page } = headlessEditor()
    const [a, b, c] = ['a', 'b', 'c'].map((name) => graph.createNode('RECTANGLE', page.id, { name }))
    core.setSelectedIds(new Set([c!.id]))
    core.structure.bringForward()
    expect(core.undo.canUndo).toBe(false)
    core.setSelectedIds(new Set([a!.id]))
    core.structure.bringToFront()
    expect(page.childIds).toEqual([b!.id, c!.id, a!.id])
    core.undo.undo()
    expect(page.childIds).toEqual([a!.id, b!.id, c!.id])
  })
})

describe('moving into a read-only library component', () => {
  function withLibrary() {
    const editor = headlessEditor()
    const { graph, page } = editor
    const library = graph.createNode('COMPONENT', page.id, { librarySource: { readOnly: true, identity: { libraryId: 'lib', assetKey: 'k' } } as never })
    const locked = graph.createNode('RECTANGLE', library.id)
    const free = graph.createNode('RECTANGLE', page.id)
    const other = graph.addPage('Page 2')
    return { ...editor, locked, free, other }
  }

  it('reparentNodes checks every node before moving any', () => {
    const { core, graph, page, locked, free, other } = withLibrary()
    expect(() => core.structure.reparentNodes([free.id, locked.id], other.id)).toThrow(ReadOnlyLibraryDefinitionError)
    expect(graph.getNode(free.id)!.parentId).toBe(page.id)
  })

  it('moveToPage checks every selected node before moving any, then moves and clears the selection', () => {
    const { core, graph, page, locked, free, other } = withLibrary()
    core.setSelectedIds(new Set([free.id, locked.id]))
    expect(() => core.structure.moveToPage(other.id)).toThrow(ReadOnlyLibraryDefinitionError)
    expect(graph.getNode(free.id)!.parentId).toBe(page.id)
    core.setSelectedIds(new Set([free.id]))
    core.structure.moveToPage(other.id)
    expect(graph.getNode(free.id)!.parentId).toBe(other.id)
    expect(core.state.selectedIds.size).toBe(0)
  })
})

describe('visibility and lock', () => {
  it('toggle each selected node on its own, outside the history', () => {
    const { core, graph, page } = headlessEditor()
    const a = graph.createNode('RECTANGLE', page.id)
    const b = graph.createNode('RECTANGLE', page.id, { visible: false, locked: true })
    core.setSelectedIds(new Set([a.id, b.id]))
    core.structure.toggleVisibility()
    core.structure.toggleLock()
    expect([a.visible, b.visible, a.locked, b.locked]).toEqual([false, true, true, false])
    expect(core.undo.canUndo).toBe(false)
  })
})
