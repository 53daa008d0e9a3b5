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
    if (children.length < 2) continue
    const stackMode = changeMap.get(parent)?.stackMode
    const axis = stackMode === 'HORIZONTAL' ? 'm02' : stackMode === 'VERTICAL' ? 'm12' : null
    // Each child's keys read once, not at every comparison.
    const keyed = children.map((guid) => {
      const change = changeMap.get(guid)
      return { guid, position: change?.parentIndex?.position ?? '', along: axis ? num(rec(change?.transform)?.[axis], 0) : 0 }
    })
    keyed.sort((a, b) => compareText(a.position, b.position) || a.along - b.along)
    for (let i = 0; i < keyed.length; i++) children[i] = keyed[i]!.guid
  }
  return { changeMap, parentOf, childrenOf }
}
