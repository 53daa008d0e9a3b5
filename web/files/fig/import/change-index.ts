import { guidToText, type NodeChange } from '../kiwi-records'
import { num, rec } from './kiwi-values'

/** The live node changes of a document by GUID text, with their parents and ordered children. */
export interface ChangeIndex {
  changeMap: Map<string, NodeChange>
  childrenOf: Map<string, string[]>
}

/** The GUID text of a change's parent, read from the change itself. */
export function parentGuidOf(index: ChangeIndex, guid: string): string | null {
  return guidToText(index.changeMap.get(guid)?.parentIndex?.guid)
}

function compareText(a: string, b: string) {
  return a < b ? -1 : a > b ? 1 : 0
}

function positionOf(change: NodeChange | undefined): string {
  return change?.parentIndex?.position ?? ''
}

/** Children in strictly rising position order need no sort; files mostly store them so. */
function inPositionOrder(changeMap: Map<string, NodeChange>, children: string[]): boolean {
  let previous = positionOf(changeMap.get(children[0]!))
  for (let i = 1; i < children.length; i++) {
    const position = positionOf(changeMap.get(children[i]!))
    if (position <= previous) return false
    previous = position
  }
  return true
}

function sortChildren(changeMap: Map<string, NodeChange>, parent: string, children: string[]): void {
  const stackMode = changeMap.get(parent)?.stackMode
  const axis = stackMode === 'HORIZONTAL' ? 'm02' : stackMode === 'VERTICAL' ? 'm12' : null
  // Each child's keys read once, not at every comparison.
  const keyed = children.map((guid) => {
    const change = changeMap.get(guid)
    return { guid, position: positionOf(change), along: axis ? num(rec(change?.transform)?.[axis], 0) : 0 }
  })
  keyed.sort((a, b) => compareText(a.position, b.position) || a.along - b.along)
  for (let i = 0; i < keyed.length; i++) children[i] = keyed[i]!.guid
}

export function indexChanges(nodeChanges: NodeChange[]): ChangeIndex {
  const changeMap = new Map<string, NodeChange>()
  for (const change of nodeChanges) {
    const guid = guidToText(change.guid)
    if (guid && change.phase !== 'REMOVED') changeMap.set(guid, change)
  }
  const childrenOf = new Map<string, string[]>()
  for (const [guid, change] of changeMap) {
    const parent = guidToText(change.parentIndex?.guid)
    if (!parent) continue
    const siblings = childrenOf.get(parent)
    if (siblings) siblings.push(guid)
    else childrenOf.set(parent, [guid])
  }
  for (const [parent, children] of childrenOf) {
    if (children.length > 1 && !inPositionOrder(changeMap, children)) sortChildren(changeMap, parent, children)
  }
  return { changeMap, childrenOf }
}
