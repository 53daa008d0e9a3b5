// How node records and images in plain-data form from outside (clipboards, peers, storage buckets,
// agents) become part of a graph: nothing from outside chooses an id, a parent or a child list,
// carries a recorded picture, reaches an object prototype or grows without bound. Kiwi-encoded
// content (`.fig` files, fig-kiwi clipboard data) does not come through here: the `.fig` importer
// builds its nodes from the decoded records and applies its own checks.
import { createSceneNode, SCENE_NODE_TYPES } from '../nodes/create-node'
import { setOwn } from './deep-copy'
import { hashImageBytes } from '../nodes/hash-image-bytes'
import { deserializeInstanceOverrides } from '../components/instance-overrides'
import { isStringMapField, STRUCTURAL_KEYS } from '../nodes/key-groups'
import type { NodeChanges, SceneNodeType } from '../nodes/node-types'
import {
  boundedNumber,
  boundedString,
  DEFAULT_INPUT_LIMITS,
  isRecord,
  outsideBytes,
  outsideStringMap,
  plainData,
  type InputLimits,
} from './outside-values'
import type { SceneGraph } from '../tree/scene-graph'
import { validateVectorNetwork } from '../geometry/vector-network-validate'
import { normalizeVectorNetwork } from '../geometry/vector-network'
import type { VectorNetwork } from '../nodes/vector-types'

/** Every field a node has, with its default: the template that outside fields are checked against. */
const TEMPLATE = createSceneNode(() => '', 'FRAME') as unknown as Record<string, unknown>

/** Never taken from outside: structure, recorded pictures (only our renderer makes them), and where a node came from. */
const REFUSED_KEYS: ReadonlySet<string> = new Set([...STRUCTURAL_KEYS, 'textPicture', 'source'])

const SIZE_KEYS: ReadonlySet<string> = new Set(['width', 'height', 'minWidth', 'maxWidth', 'minHeight', 'maxHeight'])

/** What a field whose default is null holds when it is set. */
const NULLABLE: Record<string, 'number' | 'string' | 'record' | 'list'> = {
  derivedLayout: 'record',
  fillStyleId: 'string',
  strokeStyleId: 'string',
  textStyleId: 'string',
  effectStyleId: 'string',
  gridStyleId: 'string',
  sharedStyleType: 'string',
  gridPosition: 'record',
  minWidth: 'number',
  maxWidth: 'number',
  minHeight: 'number',
  maxHeight: 'number',
  textLanguage: 'string',
  lineHeight: 'number',
  textDecorationThickness: 'number',
  textUnderlineOffset: 'number',
  maxLines: 'number',
  derivedTextGlyphs: 'list',
  textPathData: 'record',
  textPathBox: 'record',
  vectorNetwork: 'record',
  arcData: 'record',
  componentId: 'string',
  componentKey: 'string',
  sourceLibraryKey: 'string',
  publishId: 'string',
  overrideKey: 'string',
  sharedSymbolVersion: 'string',
  publishedVersion: 'string',
  librarySource: 'record',
}

const BOOLEAN_OPERATIONS: ReadonlySet<unknown> = new Set(['UNION', 'SUBTRACT', 'INTERSECT', 'EXCLUDE'])
const NODE_TYPES: ReadonlySet<unknown> = new Set(SCENE_NODE_TYPES)

/** Geometry entries keep only those whose outline is real bytes. */
function geometryPaths(value: unknown, limits: InputLimits): unknown[] | undefined {
  if (!Array.isArray(value)) return undefined
  const paths: unknown[] = []
  for (const entry of value.slice(0, limits.maxEntries)) {
    const bytes = isRecord(entry) ? outsideBytes(entry.commandsBlob, limits) : undefined
    if (!bytes) continue
    const copy = plainData({ ...entry, commandsBlob: undefined }, limits) as Record<string, unknown>
    copy.commandsBlob = bytes
    paths.push(copy)
  }
  return paths
}

function vectorNetwork(value: unknown, limits: InputLimits): VectorNetwork | null | undefined {
  if (value === null) return null
  const data = plainData(value, limits)
  if (!isRecord(data) || validateVectorNetwork(data).length > 0) return undefined
  return normalizeVectorNetwork(data as unknown as VectorNetwork)
}

function nullable(kind: 'number' | 'string' | 'record' | 'list', key: string, value: unknown, limits: InputLimits): unknown {
  if (value === null) return null
  if (kind === 'number') return SIZE_KEYS.has(key) ? size(value, limits) : boundedNumber(value, limits)
  if (kind === 'string') return boundedString(value, limits)
  const data = plainData(value, limits)
  return (kind === 'list' ? Array.isArray(data) : isRecord(data)) ? data : undefined
}

function size(value: unknown, limits: InputLimits): number | undefined {
  const number = boundedNumber(value, limits)
  return number === undefined ? undefined : Math.max(0, number)
}

/** One field from outside, checked against the kind of its default; undefined leaves it out. */
function outsideField(key: string, value: unknown, limits: InputLimits): unknown {
  if (key === 'type') return NODE_TYPES.has(value) ? value : undefined
  if (key === 'booleanOperation') return BOOLEAN_OPERATIONS.has(value) ? value : undefined
  if (key === 'instanceOverrides') return deserializeInstanceOverrides(plainData(value, limits))
  if (key === 'vectorNetwork') return vectorNetwork(value, limits)
  if (key === 'fillGeometry' || key === 'strokeGeometry') return geometryPaths(value, limits)
  if (key === 'derivedTextGlyphs') return value === null ? null : geometryPaths(value, limits)
  if (isStringMapField(key)) return outsideStringMap(value, limits)
  const kind = NULLABLE[key]
  if (kind) return nullable(kind, key, value, limits)
  const template = TEMPLATE[key]
  if (typeof template === 'number') return SIZE_KEYS.has(key) ? size(value, limits) : boundedNumber(value, limits)
  if (typeof template === 'string') return boundedString(value, limits)
  if (typeof template === 'boolean') return typeof value === 'boolean' ? value : undefined
  if (Array.isArray(template)) {
    const data = plainData(value, limits)
    if (!Array.isArray(data)) return undefined
    // Dashes are numbers; every other list of a node holds records (paints, runs, guides, …).
    return key === 'dashPattern' ? data.filter((entry) => typeof entry === 'number') : data.filter(isRecord)
  }
  return undefined
}

/**
 * The node fields of one outside record: only fields nodes have, each of the right kind and
 * bounded in size; never `id`, `parentId`, `childIds`, `textPicture` or `source`. Maps keyed from
 * outside become null-prototype objects and overrides are read from their JSON form. Anything that
 * does not fit is left out, so the result can always be given to `createNode`.
 */
export function sanitizeNodeFields(input: unknown, limits: InputLimits = DEFAULT_INPUT_LIMITS): NodeChanges {
  const fields: Record<string, unknown> = {}
  if (!isRecord(input)) return fields
  for (const key of Object.keys(input)) {
    if (REFUSED_KEYS.has(key) || (!Object.prototype.hasOwnProperty.call(TEMPLATE, key) && key !== 'booleanOperation')) continue
    const value = outsideField(key, input[key], limits)
    if (value !== undefined) setOwn(fields, key, value)
  }
  return fields as NodeChanges
}

interface PlannedNode {
  outsideId: string | null
  fields: NodeChanges & { type: SceneNodeType }
  parent: number
}

/** Outside records with nested `children`, flattened parents first, within the node and depth limits. */
function planTree(input: unknown, limits: InputLimits): PlannedNode[] {
  const plan: PlannedNode[] = []
  const stack: { record: unknown; parent: number; depth: number }[] = []
  const push = (records: unknown, parent: number, depth: number) => {
    if (!Array.isArray(records) || depth >= limits.maxTreeDepth) return
    for (let k = Math.min(records.length, limits.maxNodes) - 1; k >= 0; k--) stack.push({ record: records[k], parent, depth })
  }
  push(input, -1, 0)
  while (stack.length > 0 && plan.length < limits.maxNodes) {
    const { record, parent, depth } = stack.pop() as { record: unknown; parent: number; depth: number }
    if (!isRecord(record)) continue
    const fields = sanitizeNodeFields(record, limits)
    if (!fields.type) continue
    const index = plan.push({ outsideId: typeof record.id === 'string' ? record.id : null, fields: fields as PlannedNode['fields'], parent }) - 1
    push(record.children, index, depth + 1)
  }
  return plan
}

/** The ids that a list of outside records gives its top-level nodes. */
export function outsideTopLevelIds(records: unknown): Set<string> {
  const ids = new Set<string>()
  if (Array.isArray(records)) for (const record of records) if (isRecord(record) && typeof record.id === 'string') ids.add(record.id)
  return ids
}

/** Points references between the new nodes (instance sources, override keys) at their new ids. */
function remapReferences(fields: NodeChanges, newIds: ReadonlyMap<string, string>): void {
  if (fields.componentId && newIds.has(fields.componentId)) fields.componentId = newIds.get(fields.componentId) as string
  const overrides = fields.instanceOverrides
  if (!overrides) return
  const descendants = new Map<string, Map<string, unknown>>()
  for (const [nodeId, entries] of overrides.descendants) {
    const source = entries.get('sourceComponentId')
    if (typeof source === 'string' && newIds.has(source)) entries.set('sourceComponentId', newIds.get(source))
    descendants.set(newIds.get(nodeId) ?? nodeId, entries)
  }
  overrides.descendants = descendants
}

/**
 * Creates outside node records (a list, each with nested `children`) under the parent, with fresh
 * ids; the records' own ids only serve to keep references among them. Records without a valid
 * `type`, and nodes beyond the limits, are left out. Answers the ids of the new top-level nodes;
 * nothing is created when the parent does not exist.
 */
export function insertOutsideNodes(graph: SceneGraph, parentId: string, records: unknown, limits: InputLimits = DEFAULT_INPUT_LIMITS): string[] {
  if (!graph.getNode(parentId)) return []
  const plan = planTree(records, limits)
  const ids = plan.map(() => graph.generateNodeId())
  const newIds = new Map<string, string>()
  plan.forEach((entry, k) => entry.outsideId !== null && newIds.set(entry.outsideId, ids[k] as string))
  const top: string[] = []
  plan.forEach((entry, k) => {
    remapReferences(entry.fields, newIds)
    const id = ids[k] as string
    graph.createNodeWithId(id, entry.fields.type, entry.parent < 0 ? parentId : (ids[entry.parent] as string), entry.fields)
    if (entry.parent < 0) top.push(id)
  })
  return top
}

const IMAGE_KEY = /^[0-9a-f]{40}$/

/** The lower-case hexadecimal SHA-1 of the bytes, as files and Figma key images. */
export async function sha1Hex(bytes: Uint8Array): Promise<string> {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-1', bytes as Uint8Array<ArrayBuffer>))
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('')
}

/**
 * Adds outside images (a map, a record or a list of [key, bytes] pairs) to the graph's image
 * table. A key must be derived from its bytes, as files key them (SHA-1) or as this editor does
 * (`hashImageBytes`): otherwise a payload could claim the key of an image it does not hold, and the
 * table, which never replaces a key, would keep the wrong picture for good. Answers the keys that
 * were refused.
 */
export async function insertOutsideImages(graph: SceneGraph, images: unknown, limits: InputLimits = DEFAULT_INPUT_LIMITS): Promise<string[]> {
  const entries: [unknown, unknown][] =
    images instanceof Map ? [...images] : Array.isArray(images) ? images.filter(Array.isArray) as [unknown, unknown][] : isRecord(images) ? Object.entries(images) : []
  const refused: string[] = []
  for (const [key, value] of entries.slice(0, limits.maxEntries)) {
    const bytes = outsideBytes(value, limits)
    const valid =
      typeof key === 'string' &&
      IMAGE_KEY.test(key) &&
      bytes !== undefined &&
      (hashImageBytes(bytes) === key || (await sha1Hex(bytes)) === key)
    if (!valid || !graph.images.insert(key, bytes)) refused.push(String(key).slice(0, 64))
  }
  return refused
}
