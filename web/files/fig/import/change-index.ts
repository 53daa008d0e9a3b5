import { guidToText, type NodeChange } from '../kiwi-records'
import { num, rec } from './kiwi-values'

/** The live node changes of a document by GUID text, with their parents and ordered children. */
export interface ChangeIndex {
  changeMap: Map<string, NodeChange>
  parentOf: Map<string, string>
  childrenOf: Map<string, string[]>
}

function compareText(a: string, b: string) {
  return a < b ? -1 : a > b ? 1 : 0
}

export function indexChanges(nodeChanges: NodeChange[]): ChangeIndex {
  const changeMap = new Map<string, NodeChange>()
  for (const change of nodeChanges) {
    const guid = guidToText(change.guid)
    if (guid && change.phase !== 'REMOVED') changeMap.set(guid, change)
  }
  const parentOf = new Map<string, string>()
  const childrenOf = new Map<string, string[]>()
  for (const [guid, change] of changeMap) {
    const parent = guidToText(change.parentIndex?.guid)
    if (!parent) continue
    parentOf.set(guid, parent)
    const siblings = childrenOf.get(parent)
    if (siblings) siblings.push(guid)
    else childrenOf.set(parent, [guid])
  }
  for (const [parent, children] of childrenOf) {
    const stackMode = changeMap.get(parent)?.stackMode
    const axis = stackMode === 'HORIZONTAL' ? 'm02' : stackMode === 'VERTICAL' ? 'm12' : null
    const position = (guid: string) => changeMap.get(guid)?.parentIndex?.position ?? ''
    const along = (guid: string) => num(rec(changeMap.get(guid)?.transform)?.[axis ?? ''], 0)
    children.sort((a, b) => compareText(position(a), position(b)) || (axis ? along(a) - along(b) : 0))
  }
  return { changeMap, parentOf, childrenOf }
}
