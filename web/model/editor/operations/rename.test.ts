import { describe, expect, it } from 'vitest'
import { headlessEditor } from '../test-support'
import { MAX_RENAME_PATTERN_LENGTH } from './rename-pattern'
import { MAX_RENAME_PREVIEW } from './rename'

function layers(names: string[]) {
  const editor = headlessEditor()
  const nodes = names.map((name) => editor.graph.createNode('RECTANGLE', editor.page.id, { name }))
  editor.core.setSelectedIds(new Set(nodes.map((node) => node.id)))
  return { ...editor, nodes }
}

describe('renaming the selection', () => {
  it.each([
    ['numbered up', { match: '', replacement: 'Item $nn' }, ['Item 01', 'Item 02', 'Item 03']],
    ['numbered down from the start', { match: '', replacement: '$N', startNumber: 1 }, ['3', '2', '1']],
    ['capture groups', { match: '(\\w+) (\\d+)', replacement: '$2-$1' }, ['7-Card', 'Box', 'Rectangle']],
    ['an empty result takes the type name', { match: 'Box', replacement: '  ' }, ['Card 7', 'Rectangle', 'Rectangle']],
  ])('%s', (_name, rule, expected) => {
    const { core, nodes } = layers(['Card 7', 'Box', ' '])
    expect([...core.structure.previewRenameSelected(rule).names.values()]).toEqual(expected)
    core.structure.renameSelected(rule)
    expect(nodes.map((node) => node.name)).toEqual(expected)
    core.undo.undo()
    expect(nodes.map((node) => node.name)).toEqual(['Card 7', 'Box', ' '])
  })

  it.each([
    ['(', 'invalid-pattern'],
    ['a'.repeat(MAX_RENAME_PATTERN_LENGTH + 1), 'pattern-too-long'],
  ])('the pattern %# is refused and changes nothing', (match, error) => {
    const { core, nodes } = layers(['A', 'B'])
    expect(core.structure.previewRenameSelected({ match, replacement: 'x' })).toEqual({ names: new Map(), error })
    core.structure.renameSelected({ match, replacement: 'x' })
    expect(nodes.map((node) => node.name)).toEqual(['A', 'B'])
    expect(core.undo.canUndo).toBe(false)
  })

  it('previews a bounded number of names but numbers them as the whole batch would', () => {
    const { core } = layers(Array.from({ length: MAX_RENAME_PREVIEW + 5 }, () => 'L'))
    const { names } = core.structure.previewRenameSelected({ match: '', replacement: '$N' })
    expect(names.size).toBe(MAX_RENAME_PREVIEW)
    expect([...names.values()][0]).toBe(String(MAX_RENAME_PREVIEW + 5))
  })

  it('renameNode trims, and a blank name gives the type name', () => {
    const { core, graph, page } = layers([])
    const node = graph.createNode('BOOLEAN_OPERATION', page.id)
    core.structure.renameNode(node.id, '   ')
    expect(node.name).toBe('Boolean operation')
    core.structure.renameNode(node.id, ' Shape ')
    expect(node.name).toBe('Shape')
    expect(core.undo.canUndo).toBe(false)
  })
})
