import type { NodeChange } from './kiwi-records'
import { RecordGuidIndex } from './record-guid-index'

/** Node records by GUID, the first record of a GUID counting. */
class GuidIndex {
  private readonly places = new RecordGuidIndex()
  size = 0

  /** The record's index, or -1 when its GUID is missing or already taken. */
  add(guid: unknown): number {
    const { sessionID, localID } = (guid ?? {}) as { sessionID?: unknown; localID?: unknown }
    if (typeof sessionID !== 'number' || typeof localID !== 'number' || this.places.findIds(sessionID, localID) >= 0) return -1
    this.places.set(sessionID, localID, this.size)
    return this.size++
  }

  get(guid: unknown): number {
    const { sessionID, localID } = (guid ?? {}) as { sessionID?: unknown; localID?: unknown }
    return typeof sessionID === 'number' && typeof localID === 'number' ? this.places.findIds(sessionID, localID) : -1
  }
}

/**
 * How many layers a document holds once every instance without stored children is filled with a
 * copy of its component's content, counted on the node records before anything is built: a
 * component holding two instances of another, a few dozen times over, would fill to billions.
 * Counts stop a little past `limit`; a component met again inside itself adds nothing.
 */
export function filledLayerCount(nodeChanges: readonly NodeChange[], limit: number): number {
  const index = new GuidIndex()
  const records = nodeChanges.filter((change) => index.add(change.guid) >= 0)
  const count = records.length
  const parent = new Int32Array(count)
  const component = new Int32Array(count)
  const childCount = new Int32Array(count + 1)
  records.forEach((change, i) => {
    const up = index.get(change.parentIndex?.guid)
    parent[i] = up === i ? -1 : up
    if (up >= 0 && up !== i) childCount[up]!++
    component[i] = change.type === 'INSTANCE' ? index.get((change.symbolData as { symbolID?: unknown } | undefined)?.symbolID) : -1
  })
  // Children of each record, one after another: record i's are at [start[i], start[i + 1]).
  const start = new Int32Array(count + 1)
  for (let i = 0; i < count; i++) start[i + 1] = start[i]! + childCount[i]!
  const children = new Int32Array(start[count]!)
  const filled = start.slice(0, count)
  for (let i = 0; i < count; i++) if (parent[i]! >= 0) children[filled[parent[i]!]!++] = i
  // What a record holds: its own children, or those of its component when it is an empty instance.
  const contentOf = (i: number) => (start[i] === start[i + 1] && component[i]! >= 0 ? component[i]! : i)

  const cap = limit + 1
  const size = new Float64Array(count).fill(-1)
  const open = new Uint8Array(count)
  const stack: number[] = []
  let total = 0
  for (let root = 0; root < count; root++) {
    if (parent[root]! >= 0) continue
    // Post-order without recursion: a record's size is known once the sizes of its content are.
    stack.push(root)
    while (stack.length > 0) {
      const i = stack[stack.length - 1]!
      const from = contentOf(i)
      if (size[i]! >= 0) {
        stack.pop()
      } else if (!open[i]) {
        open[i] = 1
        for (let k = start[from]!; k < start[from + 1]!; k++) if (size[children[k]!]! < 0 && !open[children[k]!]) stack.push(children[k]!)
      } else {
        stack.pop()
        open[i] = 0
        let sum = 1
        for (let k = start[from]!; k < start[from + 1]!; k++) sum = Math.min(cap, sum + Math.max(0, size[children[k]!]!))
        size[i] = sum
      }
    }
    total = Math.min(cap, total + size[root]!)
  }
  return total
}
