import { guidToText, type KiwiGUID, type NodeChange } from '../kiwi-records'
import { num, rec } from './kiwi-values'

/** The live node changes of a document by GUID text, with their parents and ordered children. */
export interface ChangeIndex {
  changeMap: Map<string, NodeChange>
  childrenOf: Map<string, string[]>
  /** Where in the document's node list lies the change `changeMap` holds for a GUID text. */
  places: Map<string, number>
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

/** A parent's children as they are indexed, with whether they came in strictly rising position order. */
interface Siblings {
  guids: string[]
  lastPosition: string
  ordered: boolean
}

export function indexChanges(nodeChanges: NodeChange[]): ChangeIndex {
  const changeMap = new Map<string, NodeChange>()
  const places = new Map<string, number>()
  nodeChanges.forEach((change, place) => {
    const guid = guidToText(change.guid)
    if (!guid || change.phase === 'REMOVED') return
    changeMap.set(guid, change)
    places.set(guid, place)
  })
  const childrenOf = new Map<string, string[]>()
  const siblingsOf = new Map<string, Siblings>()
  // Siblings mostly lie one after another: the last parent's text and list serve the next child.
  let lastParent: KiwiGUID | undefined
  let siblings: Siblings | undefined
  for (const [guid, change] of changeMap) {
    const parent = change.parentIndex?.guid
    if (!siblings || !parent || parent.sessionID !== lastParent?.sessionID || parent.localID !== lastParent.localID) {
      const parentGuid = guidToText(parent)
      if (!parentGuid) continue
      lastParent = parent
      siblings = siblingsOf.get(parentGuid)
      if (!siblings) {
        siblings = { guids: [], lastPosition: '', ordered: true }
        siblingsOf.set(parentGuid, siblings)
        childrenOf.set(parentGuid, siblings.guids)
      }
    }
    // Files mostly store children in strictly rising position order, which needs no sort.
    const position = positionOf(change)
    if (siblings.guids.length > 0 && position <= siblings.lastPosition) siblings.ordered = false
    siblings.lastPosition = position
    siblings.guids.push(guid)
  }
  for (const [parent, { guids, ordered }] of siblingsOf) if (!ordered) sortChildren(changeMap, parent, guids)
  return { changeMap, childrenOf, places }
}
