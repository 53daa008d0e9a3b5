import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import type { Variable, VariableType, VariableValue } from '../../../model/graph/variables/variable-types'
import { emptyDict } from '../../../model/graph/nodes/dict'
import { addCollection, addVariable, defaultVariableValue } from '../../../model/graph/variables/variables'
import type { NodeChange } from '../kiwi-records'
import { resolveReference } from './asset-refs'
import { guidText, kiwiColor, list, num, rec, text } from './kiwi-values'

const DEFAULT_MODE = { modeId: 'default', name: 'Default' }

/** VARIABLE_SET and VARIABLE changes become collections and variables of the graph. */
export function importVariables(graph: SceneGraph, changeMap: Map<string, NodeChange>, refs: Map<string, string>) {
  for (const [guid, change] of changeMap) {
    if (change.type !== 'VARIABLE_SET') continue
    const modes = list(change.variableSetModes).flatMap((value) => {
      const mode = rec(value)
      const modeId = guidText(mode?.id)
      return modeId ? [{ modeId, name: text(mode?.name) ?? '' }] : []
    })
    const all = modes.length > 0 ? modes : [DEFAULT_MODE]
    addCollection(graph, { id: guid, name: text(change.name) ?? 'Variables', modes: all, defaultModeId: all[0]!.modeId, variableIds: [] })
  }
  for (const [guid, change] of changeMap) {
    if (change.type !== 'VARIABLE') continue
    const setId = rec(change.variableSetID)
    const collectionId = guidText(setId?.guid) ?? resolveReference({ assetRef: setId?.assetRef }, refs) ?? guidText(change.parentIndex?.guid) ?? ''
    let collection = graph.variableCollections.get(collectionId)
    if (!collection) {
      collection = { id: collectionId, name: text(changeMap.get(collectionId)?.name) ?? 'Variables', modes: [DEFAULT_MODE], defaultModeId: 'default', variableIds: [] }
      addCollection(graph, collection)
    }
    const resolved = change.variableResolvedType
    const type: VariableType = resolved === 'COLOR' || resolved === 'BOOLEAN' || resolved === 'STRING' ? resolved : 'FLOAT'
    const valuesByMode = emptyDict<VariableValue>()
    for (const value of list(rec(change.variableDataValues)?.entries)) {
      const entry = rec(value)
      const modeId = guidText(entry?.modeID)
      const data = rec(entry?.variableData)
      const content = rec(data?.value)
      if (!modeId || !content) continue
      const dataType = data?.dataType ?? data?.resolvedDataType
      if (dataType === 'COLOR' && rec(content.colorValue)) valuesByMode[modeId] = kiwiColor(content.colorValue)
      else if (dataType === 'BOOLEAN') valuesByMode[modeId] = content.boolValue === true
      else if (dataType === 'STRING') valuesByMode[modeId] = text(content.textValue) ?? ''
      else if (dataType === 'ALIAS') {
        const aliasId = resolveReference(content.alias, refs)
        if (aliasId) valuesByMode[modeId] = { aliasId }
      } else valuesByMode[modeId] = num(content.floatValue, 0)
    }
    if (Object.keys(valuesByMode).length === 0) valuesByMode[collection.defaultModeId || 'default'] = defaultVariableValue(type)
    const variable: Variable = {
      id: guid,
      name: text(change.name) ?? 'Variable',
      type,
      collectionId,
      valuesByMode,
      description: '',
      hiddenFromPublishing: false,
    }
    if (text(change.key) !== null) variable.key = change.key as string
    if (text(change.version) !== null) variable.version = change.version as string
    addVariable(graph, variable)
  }
}
