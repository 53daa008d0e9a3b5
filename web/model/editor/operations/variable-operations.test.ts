import { describe, expect, it } from 'vitest'
import { createCollection, createVariable } from '../../graph/variables/variables'
import { headlessEditor } from '../test-support'

function withCollection() {
  const editor = headlessEditor()
  const collection = createCollection(editor.graph, 'Theme')
  const variable = createVariable(editor.graph, 'Gap', 'FLOAT', collection.id, 4)
  return { ...editor, collection, variable }
}

describe('modes in the editor', () => {
  it('adds "Mode 2" under a random mode id; undo removes it, redo brings the same one back', () => {
    const { core, collection, variable } = withCollection()
    const id = core.variables.addMode(collection.id)!
    expect(id).toMatch(/^mode:[0-9a-f]{16}$/)
    expect(collection.modes.map((mode) => mode.name)).toEqual(['Mode 1', 'Mode 2'])
    expect(variable.valuesByMode[id]).toBe(4)
    core.undo.undo()
    expect(collection.modes).toHaveLength(1)
    core.undo.redo()
    expect(collection.modes[1]).toEqual({ modeId: id, name: 'Mode 2' })
  })

  it.each([false, true])('removing the second of three and undoing puts it back second with its values (default: %s)', (isDefault) => {
    const { core, collection, variable } = withCollection()
    const second = core.variables.addMode(collection.id, 'Dark')!
    core.variables.addMode(collection.id, 'Dim')
    core.variables.updateVariableValue(variable.id, second, 12)
    if (isDefault) core.variables.setDefaultMode(collection.id, second)
    const modesBefore = collection.modes.map((mode) => mode.modeId)
    core.variables.removeMode(collection.id, second)
    expect(variable.valuesByMode[second]).toBeUndefined()
    core.undo.undo()
    expect(collection.modes.map((mode) => mode.modeId)).toEqual(modesBefore)
    expect(variable.valuesByMode[second]).toBe(12)
    expect(collection.defaultModeId === second).toBe(isDefault)
  })

  it('records nothing for a mode the collection lacks or for its last mode', () => {
    const { core, collection } = withCollection()
    core.variables.removeMode(collection.id, 'mode:0000000000000000')
    core.variables.removeMode(collection.id, collection.defaultModeId)
    expect(core.undo.canUndo).toBe(false)
  })

  it('duplicates a mode with its values and " copy" in its name', () => {
    const { core, collection, variable } = withCollection()
    core.variables.renameMode(collection.id, collection.defaultModeId, 'Dark')
    const id = core.variables.duplicateMode(collection.id, collection.defaultModeId)!
    expect(collection.modes[1]!.name).toBe('Dark copy')
    expect(variable.valuesByMode[id]).toBe(4)
  })
})

describe('variables and collections in the editor', () => {
  it('renames and value edits advance the scene clock on do, undo and redo', () => {
    const { core, collection, variable } = withCollection()
    const renders: number[] = []
    core.onEditorEvent('render:requested', ({ sceneVersion }) => void renders.push(sceneVersion))
    core.variables.renameCollection(collection.id, 'Brand')
    core.variables.renameVariable(variable.id, 'Space')
    core.variables.updateVariableValue(variable.id, collection.defaultModeId, 8)
    expect([collection.name, variable.name, variable.valuesByMode[collection.defaultModeId]]).toEqual(['Brand', 'Space', 8])
    core.undo.undo()
    core.undo.undo()
    core.undo.undo()
    expect([collection.name, variable.name, variable.valuesByMode[collection.defaultModeId]]).toEqual(['Theme', 'Gap', 4])
    core.undo.redo()
    expect(renders).toHaveLength(7)
    expect(renders).toEqual([...renders].sort((a, b) => a - b))
  })

  it('a value for a mode that had none is taken back to none', () => {
    const { core, graph, collection, variable } = withCollection()
    const mode = core.variables.addMode(collection.id)!
    delete variable.valuesByMode[mode]
    core.variables.updateVariableValue(variable.id, mode, 1)
    core.undo.undo()
    expect(Object.keys(graph.variables.get(variable.id)!.valuesByMode)).not.toContain(mode)
  })

  it('removing a collection and undoing brings back it and its variables, not their bindings', () => {
    const { core, graph, page, collection, variable } = withCollection()
    const node = graph.createNode('FRAME', page.id, { boundVariables: { itemSpacing: variable.id } as never })
    core.variables.removeCollection(collection.id)
    expect(core.variables.getCollectionCount()).toBe(0)
    core.undo.undo()
    expect(core.variables.getCollection(collection.id)?.variableIds).toEqual([variable.id])
    expect(graph.variables.get(variable.id)?.name).toBe('Gap')
    expect(Object.keys(graph.getNode(node.id)!.boundVariables)).toEqual([])
  })
})
