import { guidToText, type KiwiGUID, type NodeChange } from '../kiwi-records'
import { num, rec } from './kiwi-values'

/** The live node changes of a document by GUID text, with their parents and ordered children. */
export interface ChangeIndex {
  changeMap: Map<string, NodeChange>
  childrenOf: Map<string, string[]>
  /**
   * The changes that have children, linked to them, to walk subtrees without looking each child up;
   * a change without children is reached as a child of its parent's entry.
   */
  parents: Map<string, ChangeEntry>
}

export interface ChangeEntry {
  guid: string
  change: NodeChange
  /** Where in the document's node list the change lies. */
  place: number
  /** In the order of `childrenOf`. */
  children: ChangeEntry[] | null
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

/** A field of the record at a place as read whole, where records may have been read without it. */
export type WholeField = (place: number, field: string) => unknown

function sortChildren(changeMap: Map<string, NodeChange>, parent: string, children: ChangeEntry[], wholeField: WholeField | undefined): void {
  const stackMode = changeMap.get(parent)?.stackMode
  const axis = stackMode === 'HORIZONTAL' ? 'm02' : stackMode === 'VERTICAL' ? 'm12' : null
  const transformOf = (entry: ChangeEntry) => (wholeField ? wholeField(entry.place, 'transform') : entry.change.transform)
  // Each child's keys read once, not at every comparison.
  const keyed = children.map((entry) => ({ entry, position: positionOf(entry.change), along: axis ? num(rec(transformOf(entry))?.[axis], 0) : 0 }))
  keyed.sort((a, b) => compareText(a.position, b.position) || a.along - b.along)
  for (let i = 0; i < keyed.length; i++) children[i] = keyed[i]!.entry
}

/** A parent's children as they are indexed, with whether they came in strictly rising position order. */
interface Siblings {
  entries: ChangeEntry[]
  lastPosition: string
  ordered: boolean
}

export function indexChanges(nodeChanges: NodeChange[], wholeField?: WholeField): ChangeIndex {
  const changeMap = new Map<string, NodeChange>()
  // One entry per GUID in the order of first appearance, as `changeMap` iterates: a second map of
  // every GUID text would cost as much as the first.
  const list: ChangeEntry[] = []
  const storedAgain = new Map<string, { change: NodeChange; place: number }>()
  nodeChanges.forEach((change, place) => {
    const guid = guidToText(change.guid)
    if (!guid || change.phase === 'REMOVED') return
    const size = changeMap.size
    // A GUID stored again keeps its first place in the order, with the later change and its place in
    // the list, as in `changeMap`.
    changeMap.set(guid, change)
    if (changeMap.size > size) list.push({ guid, change, place, children: null })
    else storedAgain.set(guid, { change, place })
  })
  if (storedAgain.size > 0) for (const entry of list) Object.assign(entry, storedAgain.get(entry.guid))
  const siblingsOf = new Map<string, Siblings>()
  // Siblings mostly lie one after another: the last parent's text and list serve the next child.
  let lastParent: KiwiGUID | undefined
  let siblings: Siblings | undefined
  for (const entry of list) {
    const parent = entry.change.parentIndex?.guid
    if (!siblings || !parent || parent.sessionID !== lastParent?.sessionID || parent.localID !== lastParent.localID) {
      const parentGuid = guidToText(parent)
      if (!parentGuid) continue
      lastParent = parent
      siblings = siblingsOf.get(parentGuid)
      if (!siblings) {
        siblings = { entries: [], lastPosition: '', ordered: true }
        siblingsOf.set(parentGuid, siblings)
      }
    }
    // Files mostly store children in strictly rising position order, which needs no sort.
    const position = positionOf(entry.change)
    if (siblings.entries.length > 0 && position <= siblings.lastPosition) siblings.ordered = false
    siblings.lastPosition = position
    siblings.entries.push(entry)
  }
  const childrenOf = new Map<string, string[]>()
  const parents = new Map<string, ChangeEntry>()
  for (const entry of list) {
    const siblings = siblingsOf.get(entry.guid)
    if (!siblings) continue
    if (!siblings.ordered) sortChildren(changeMap, entry.guid, siblings.entries, wholeField)
    entry.children = siblings.entries
    parents.set(entry.guid, entry)
  }
  for (const [parent, { entries: children, ordered }] of siblingsOf) {
    // Children of a parent no change stores are ordered as well: the document's own list is read by GUID.
    if (!ordered && !parents.has(parent)) sortChildren(changeMap, parent, children, wholeField)
    childrenOf.set(
      parent,
      children.map((child) => child.guid),
    )
  }
  return { changeMap, childrenOf, parents }
}
