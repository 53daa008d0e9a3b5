import type { Color } from '../../../model/graph/nodes/basic-types'
import type { NodeChange } from '../kiwi-records'
import { resolveReference } from './asset-refs'
import { guidText, list, rec, type Rec } from './kiwi-values'
import type { ColorVariableResolver } from './paints'

const MAX_ALIAS_STEPS = 10

function firstModeOf(variable: NodeChange, changeMap: Map<string, NodeChange>, refs: Map<string, string>): string | null {
  const setGuid = resolveReference(variable.variableSetID, refs) ?? guidText(variable.parentIndex?.guid)
  const set = setGuid ? changeMap.get(setGuid) : undefined
  return guidText(rec(list(set?.variableSetModes)[0])?.id)
}

/** Resolves colour-variable aliases of paints through the document's VARIABLE changes. */
export function colorVariableResolver(changeMap: Map<string, NodeChange>, refs: Map<string, string>): ColorVariableResolver {
  const resolve = (alias: Rec, mode: string | null, steps: number): Color | undefined => {
    if (steps > MAX_ALIAS_STEPS) return undefined
    const guid = resolveReference(alias, refs)
    const variable = guid ? changeMap.get(guid) : undefined
    if (!variable || variable.type !== 'VARIABLE') return undefined
    const entries = list(rec(variable.variableDataValues)?.entries).map(rec).filter((entry): entry is Rec => !!entry)
    const firstMode = firstModeOf(variable, changeMap, refs)
    const entry =
      entries.find((e) => mode !== null && guidText(e.modeID) === mode) ??
      entries.find((e) => firstMode !== null && guidText(e.modeID) === firstMode) ??
      entries[0]
    const value = rec(rec(entry?.variableData)?.value)
    const color = rec(value?.colorValue)
    if (color) {
      const channel = (key: string) => (typeof color[key] === 'number' ? (color[key] as number) : key === 'a' ? 1 : 0)
      return { r: channel('r'), g: channel('g'), b: channel('b'), a: channel('a') }
    }
    const next = rec(value?.alias)
    return next ? resolve(next, guidText(entry?.modeID), steps + 1) : undefined
  }
  return (alias) => resolve(alias, null, 0)
}
