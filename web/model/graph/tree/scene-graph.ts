import { createNanoEvents, type Emitter } from 'nanoevents'
import type { Point, ReadonlyDict, Rect } from '../nodes/basic-types'
import { pruneListBindings } from '../variables/binding-prune'
import { copyNodeFields } from '../copying/copy-node'
import { CONTAINER_TYPES, createSceneNode } from '../nodes/create-node'
import { setOwn } from '../copying/deep-copy'
import { copyDict, hasKey } from '../nodes/dict'
import type { NodeEventHandlers, SceneGraphEvents } from './graph-events'
import { IdGenerator } from '../nodes/id-generator'
import { ImageTable } from '../nodes/image-table'
import { LAYOUT_AFFECTING_KEYS, PREVIEW_POSITION_KEYS, STRUCTURAL_KEYS, touchesAny } from '../nodes/key-groups'
import { invert, multiply } from '../geometry/matrix'
import type { NodeChanges, SceneNode, SceneNodeType } from '../nodes/node-types'
import { detachOverriddenStyleLinks } from '../nodes/style-links'
import { dropStaleTextCaches } from '../nodes/text-caches'
import { absoluteTransform } from './transform'
import type { Variable, VariableCollection } from '../variables/variable-types'
import { normalizeVectorNetwork } from '../geometry/vector-network'
import { ownOverridesIfInstance } from '../components/instance-overrides'

export interface LibraryState {
  libraryId: string
  revisionId: string
  enabled: boolean
}

export interface FlatTreeEntry {
  node: SceneNode
  depth: number
}

/** Lays the changes over `target`, leaving out structural keys and undefined values. */
function assignClean(target: object, changes: NodeChanges): void {
  if (typeof changes !== 'object' || changes === null) return
  for (const key of Object.keys(changes)) {
    const value = (changes as Record<string, unknown>)[key]
    if (value !== undefined && !STRUCTURAL_KEYS.has(key)) setOwn(target as Record<string, unknown>, key, value)
  }
}

/** The changes without structural keys and undefined values, as a new record. */
function cleanChanges(changes: NodeChanges): NodeChanges {
  const clean: NodeChanges = {}
  assignClean(clean, changes)
  return clean
}

function assign(node: SceneNode, changes: NodeChanges): void {
  const record = node as unknown as Record<string, unknown>
  for (const key of Object.keys(changes)) setOwn(record, key, (changes as Record<string, unknown>)[key])
}

/**
 * One document in memory: its nodes, images, variables and the values kept for writing a `.fig`
 * file back. Every structural change goes through these operations, which keep the tree consistent
 * and announce the change with a graph event.
 */
export class SceneGraph {
  readonly nodes = new Map<string, SceneNode>()
  /** Image bytes by key; a key once stored is never given other bytes. */
  readonly images = new ImageTable()
  readonly variables = new Map<string, Variable>()
  readonly variableCollections = new Map<string, VariableCollection>()
  readonly activeMode = new Map<string, string>()
  readonly enabledLibraries = new Map<string, LibraryState>()
  readonly instanceIndex = new Map<string, Set<string>>()
  readonly absPosCache = new Map<string, Point>()
  readonly emitter: Emitter<SceneGraphEvents> = createNanoEvents<SceneGraphEvents>()
  /** Hands out every id of this graph: nodes, variables, collections and modes. */
  readonly ids = new IdGenerator((id) => this.isIdInUse(id))
  rootId: string
  figKiwiVersion: number | null = null
  figSchemaDeflated: Uint8Array | null = null
  documentColorSpace: 'display-p3' | 'srgb' = 'display-p3'
  previewMutationDepth = 0
  sourceMetadataPreservationDepth = 0
  layoutMutationDepth = 0
  unseenBuildDepth = 0
  positionPreviewVersion = 0
  /** Raised whenever a node may have moved. */
  geometryVersion = 0
  /** Raised by every change of a node, announced or not (a build of nodes nobody has seen yet). */
  mutationCount = 0

  constructor() {
    const root = createSceneNode(() => this.ids.next(), 'FRAME', { name: 'Document', width: 0, height: 0 })
    this.nodes.set(root.id, root)
    this.rootId = root.id
    this.addPage('Page 1')
  }

  /** True when any record of the graph (node, variable, collection, mode, indexed component) has the id. */
  isIdInUse(id: string): boolean {
    // A component id still listed in the index (its component is gone, its instances are not)
    // stays taken, so that no new node becomes those instances' component.
    if (this.nodes.has(id) || this.variables.has(id) || this.variableCollections.has(id) || this.instanceIndex.has(id)) return true
    for (const collection of this.variableCollections.values()) {
      if (collection.modes.some((mode) => mode.modeId === id)) return true
    }
    return false
  }

  // Pages

  addPage(name: string): SceneNode {
    return this.createNode('CANVAS', this.rootId, { name, width: 0, height: 0 })
  }

  getPages(includeInternal = false): SceneNode[] {
    return this.getChildren(this.rootId).filter((node) => node.type === 'CANVAS' && (includeInternal || !node.internalOnly))
  }

  // Queries

  getNode(id: string): SceneNode | undefined {
    return this.nodes.get(id)
  }

  getAllNodes(): IterableIterator<SceneNode> {
    return this.nodes.values()
  }

  getChildren(id: string): SceneNode[] {
    const children: SceneNode[] = []
    for (const childId of this.nodes.get(id)?.childIds ?? []) {
      const child = this.nodes.get(childId)
      if (child) children.push(child)
    }
    return children
  }

  isContainer(id: string): boolean {
    const node = this.nodes.get(id)
    return node !== undefined && CONTAINER_TYPES.has(node.type)
  }

  /** True when `ancestorId` is the node itself or one of its ancestors. */
  isDescendant(id: string, ancestorId: string): boolean {
    const seen = new Set<string>()
    for (let current: string | null = id; current !== null && !seen.has(current); ) {
      if (current === ancestorId) return true
      seen.add(current)
      current = this.nodes.get(current)?.parentId ?? null
    }
    return false
  }

  /** Ids reachable below the node; a child id that does not resolve still counts once. */
  countDescendants(id: string): number {
    const start = this.nodes.get(id)
    if (!start) return 0
    let count = 0
    const seen = new Set([id])
    const stack = [...start.childIds]
    while (stack.length > 0) {
      const childId = stack.pop() as string
      if (seen.has(childId)) continue
      seen.add(childId)
      count += 1
      stack.push(...(this.nodes.get(childId)?.childIds ?? []))
    }
    return count
  }

  /** Every descendant in depth-first pre-order; the children of `rootId` have `depth`. */
  flattenTree(rootId: string = this.rootId, depth = 0): FlatTreeEntry[] {
    const entries: FlatTreeEntry[] = []
    const seen = new Set([rootId])
    const pushChildren = (node: SceneNode | undefined, level: number): void => {
      const childIds = node?.childIds ?? []
      for (let k = childIds.length - 1; k >= 0; k--) stack.push({ id: childIds[k] as string, depth: level })
    }
    const stack: { id: string; depth: number }[] = []
    pushChildren(this.nodes.get(rootId), depth)
    while (stack.length > 0) {
      const entry = stack.pop() as { id: string; depth: number }
      const node = this.nodes.get(entry.id)
      if (!node || seen.has(entry.id)) continue
      seen.add(entry.id)
      entries.push({ node, depth: entry.depth })
      pushChildren(node, entry.depth + 1)
    }
    return entries
  }

  /** The absolute position of the node's local origin, memoised; {0, 0} for an unknown id. */
  getAbsolutePosition(id: string): Point {
    const cached = this.absPosCache.get(id)
    if (cached) return cached
    const node = this.nodes.get(id)
    if (!node) return { x: 0, y: 0 }
    const m = absoluteTransform(node, this)
    const position = { x: m[2] ?? 0, y: m[5] ?? 0 }
    this.absPosCache.set(id, position)
    return position
  }

  /** The absolute position with the node's own size; rotation not accounted for. */
  getAbsoluteBounds(id: string): Rect {
    const node = this.nodes.get(id)
    return { ...this.getAbsolutePosition(id), width: node?.width ?? 0, height: node?.height ?? 0 }
  }

  /** Forgets every memoised position; `geometryVersion` tells other memos of placement to do the same. */
  clearAbsPosCache(): void {
    // Clearing a map allocates a new table: building a document would do so for every node.
    if (this.absPosCache.size > 0) this.absPosCache.clear()
    this.geometryVersion += 1
  }

  // Creating nodes

  generateNodeId(): string {
    return this.ids.next()
  }

  /** A new node under the parent, on top of its siblings. Structural keys in `overrides` are ignored. */
  createNode(type: SceneNodeType, parentId: string | null, overrides: NodeChanges = {}): SceneNode {
    const node = createSceneNode(() => this.generateNodeId(), type)
    assignClean(node, overrides)
    const parent = parentId === null ? undefined : this.nodes.get(parentId)
    parent?.childIds.push(node.id)
    return this.registerNode(node, parentId)
  }

  /**
   * A node under a given id (files, undo, collaboration). A node already stored under the id is
   * replaced in place: the new record keeps its children unless `overrides` lists others, and it
   * leaves its old parent's child list when it moves. A replacement that would put the node inside
   * its own subtree is refused and the stored node is returned unchanged.
   */
  createNodeWithId(id: string, type: SceneNodeType, parentId: string | null, overrides: NodeChanges = {}): SceneNode {
    const existing = this.nodes.get(id)
    if (existing && parentId !== null && this.isDescendant(parentId, id)) return existing
    if (parentId === id) parentId = null
    const fields = cleanChanges(overrides)
    const node = createSceneNode(() => id, type, fields)
    node.id = id
    const childIds = Array.isArray(overrides.childIds) ? overrides.childIds : existing?.childIds
    node.childIds = [...new Set(childIds ?? [])].filter((childId) => childId !== id)
    if (existing && existing.parentId !== parentId) this.detachFromParent(existing)
    const parent = parentId === null ? undefined : this.nodes.get(parentId)
    if (parent && !parent.childIds.includes(id)) parent.childIds.push(id)
    return this.registerNode(node, parentId)
  }

  /** Stores a record built elsewhere; the parent's child list is the caller's business. */
  registerNode(node: SceneNode, parentId: string | null): SceneNode {
    node.parentId = parentId
    const replaced = this.nodes.get(node.id)
    if (replaced) this.unindexInstance(replaced)
    this.nodes.set(node.id, node)
    this.indexInstance(node)
    this.clearAbsPosCache()
    this.announce('node:created', node)
    return node
  }

  // Changing nodes

  /** The committed change of a node's fields; `id`, `parentId` and `childIds` are never taken from it. */
  updateNode(id: string, changes: NodeChanges): void {
    if (this.previewMutationDepth > 0) {
      this.updateNodePreview(id, changes)
      return
    }
    const node = this.nodes.get(id)
    if (!node) return
    const applied = detachOverriddenStyleLinks(node, cleanChanges(changes))
    const keys = Object.keys(applied)
    if (touchesAny(keys, LAYOUT_AFFECTING_KEYS)) this.clearAbsPosCache()
    const reindex = hasKey(applied, 'componentId') || hasKey(applied, 'type')
    if (reindex) this.unindexInstance(node)
    if (node.type === 'TEXT') dropStaleTextCaches(node, applied)
    if (this.sourceMetadataPreservationDepth === 0) this.recordEditedFields(node, Object.keys(applied))
    if (applied.vectorNetwork) applied.vectorNetwork = normalizeVectorNetwork(applied.vectorNetwork)
    assign(node, applied)
    if (reindex) this.indexInstance(node)
    this.pruneBindings(node, applied)
    this.announce('node:updated', id, applied)
  }

  /**
   * Tells the listeners of fields already written on the node (an instance following its component): what
   * draws, lays out or saves the node learns of them, though they are not the user's edits of it.
   */
  announceWrittenInPlace(id: string, changes: NodeChanges): void {
    if (this.nodes.has(id)) this.announce('node:updated', id, changes)
  }

  /** A change made during a gesture or layout pass: no undo, no edited fields, nothing if nothing differs. */
  updateNodePreview(id: string, changes: NodeChanges): void {
    const node = this.nodes.get(id)
    if (!node) return
    const applied = cleanChanges(changes)
    const keys = Object.keys(applied)
    const record = node as unknown as Record<string, unknown>
    if (keys.every((key) => record[key] === (applied as Record<string, unknown>)[key])) return
    if (touchesAny(keys, PREVIEW_POSITION_KEYS)) this.clearAbsPosCache()
    if (node.type === 'TEXT') dropStaleTextCaches(node, applied)
    if (applied.vectorNetwork) applied.vectorNetwork = normalizeVectorNetwork(applied.vectorNetwork)
    this.positionPreviewVersion += 1
    assign(node, applied)
    this.announce('node:previewUpdated', id, applied)
  }

  updateNodePositionPreview(id: string, x: number, y: number): void {
    this.updateNodePreview(id, { x, y })
  }

  /**
   * Moves a node on top of another parent's children. Its centre stays where it is on the canvas,
   * so an unrotated node under unrotated parents keeps its exact place, and a rotated one does not jump.
   */
  reparentNode(id: string, newParentId: string): void {
    const node = this.nodes.get(id)
    const parent = this.nodes.get(newParentId)
    if (!node || !parent || id === this.rootId || node.parentId === newParentId) return
    if (this.isDescendant(newParentId, id)) return
    const parentInverse = invert(absoluteTransform(parent, this))
    if (!parentInverse) return
    // The node's transform expressed in the new parent: its translation and linear part give the
    // position that keeps the box centre in place.
    const local = multiply(parentInverse, absoluteTransform(node, this))
    const [a = 1, b = 0, tx = 0, c = 0, d = 1, ty = 0] = local
    const hw = node.width / 2
    const hh = node.height / 2
    const oldParentId = node.parentId
    this.detachFromParent(node)
    node.parentId = newParentId
    parent.childIds.push(id)
    node.x = tx + (a * hw + b * hh - hw)
    node.y = ty + (c * hw + d * hh - hh)
    this.clearAbsPosCache()
    this.announce('node:reparented', id, oldParentId, newParentId)
  }

  /** Moves a node to a position among a parent's children; the index counts after its removal and is clamped. */
  reorderChild(id: string, parentId: string, index: number): void {
    const node = this.nodes.get(id)
    const parent = this.nodes.get(parentId)
    if (!node || !parent || this.isDescendant(parentId, id)) return
    const oldParentId = node.parentId
    this.detachFromParent(node)
    node.parentId = parentId
    this.clearAbsPosCache()
    const clamped = Math.max(0, Math.min(Number.isFinite(index) ? Math.trunc(index) : 0, parent.childIds.length))
    parent.childIds.splice(clamped, 0, id)
    this.announce('node:reordered', id, parentId, clamped, oldParentId)
  }

  /** Like `reorderChild`, but an index past the end appends and the event carries the caller's index. */
  insertChildAt(id: string, parentId: string, index: number): void {
    const node = this.nodes.get(id)
    const parent = this.nodes.get(parentId)
    if (!node || !parent || this.isDescendant(parentId, id)) return
    const oldParentId = node.parentId
    this.detachFromParent(node)
    parent.childIds = parent.childIds.filter((childId) => childId !== id)
    parent.childIds.splice(Math.max(0, Number.isFinite(index) ? Math.trunc(index) : 0), 0, id)
    node.parentId = parentId
    this.clearAbsPosCache()
    this.announce('node:reordered', id, parentId, index, oldParentId)
  }

  /**
   * Removes a node and its whole subtree, children before their parent and siblings in order, one
   * `node:deleted` each. Iterative, so that no depth of nesting can overflow the stack.
   */
  deleteNode(id: string): void {
    const top = this.nodes.get(id)
    if (!top || id === this.rootId) return
    this.detachFromParent(top)
    const stack = [{ node: top, next: 0 }]
    const seen = new Set([id])
    while (stack.length > 0) {
      const frame = stack[stack.length - 1] as { node: SceneNode; next: number }
      const childId = frame.node.childIds[frame.next]
      if (childId !== undefined) {
        frame.next += 1
        const child = this.nodes.get(childId)
        if (child && !seen.has(childId) && child.parentId === frame.node.id) {
          seen.add(childId)
          stack.push({ node: child, next: 0 })
        }
        continue
      }
      stack.pop()
      const node = frame.node
      node.childIds = []
      this.unindexInstance(node)
      this.nodes.delete(node.id)
      this.clearAbsPosCache()
      this.announce('node:deleted', node.id, node.parentId)
    }
  }

  /**
   * A deep copy of a subtree under a new parent, events parent first in pre-order. The subtree is
   * read before anything is created, so copying a node into itself copies it once.
   */
  cloneTree(id: string, newParentId: string, overrides: NodeChanges = {}): SceneNode | null {
    const plan: { node: SceneNode; parent: number }[] = []
    const seen = new Set<string>()
    const stack = [{ id, parent: -1 }]
    while (stack.length > 0) {
      const entry = stack.pop() as { id: string; parent: number }
      const node = this.nodes.get(entry.id)
      if (!node || seen.has(entry.id)) continue
      seen.add(entry.id)
      const index = plan.push({ node, parent: entry.parent }) - 1
      for (let k = node.childIds.length - 1; k >= 0; k--) stack.push({ id: node.childIds[k] as string, parent: index })
    }
    const copies: SceneNode[] = []
    plan.forEach(({ node, parent }, k) => {
      const fields = copyNodeFields(node, null)
      if (fields.source) {
        fields.source.id = null
        fields.source.orderKey = null
      }
      const parentId = parent < 0 ? newParentId : (copies[parent] as SceneNode).id
      copies.push(this.createNode(node.type, parentId, k === 0 ? { ...fields, ...overrides } : fields))
    })
    return copies[0] ?? null
  }

  // Mutation scopes

  /** Inside `fn`, `updateNode` makes previews. */
  runPreviewUpdates<T>(fn: () => T): T {
    return this.inScope('previewMutationDepth', fn)
  }

  /** Inside `fn`, updates do not record edited fields (decoded file data, remote changes, instance sync). */
  preserveSourceMetadataDuring<T>(fn: () => T): T {
    return this.inScope('sourceMetadataPreservationDepth', fn)
  }

  /** Marks the writes of the auto-layout engine. */
  withLayoutMutations<T>(fn: () => T): T {
    return this.inScope('layoutMutationDepth', fn)
  }

  /**
   * Builds nodes nobody has seen yet (a page of an opened document built when first needed): like
   * the open that built the rest, it announces no node events, so it is no edit and redraws nothing.
   */
  buildUnseen<T>(fn: () => T): T {
    return this.inScope('unseenBuildDepth', fn)
  }

  /** Scopes nest and end with their function, also when it throws. */
  private inScope<T>(depth: 'previewMutationDepth' | 'sourceMetadataPreservationDepth' | 'layoutMutationDepth' | 'unseenBuildDepth', fn: () => T): T {
    this[depth] += 1
    try {
      return fn()
    } finally {
      this[depth] -= 1
    }
  }

  get isApplyingLayout(): boolean {
    return this.layoutMutationDepth > 0
  }

  // Events

  private announce<K extends keyof SceneGraphEvents>(event: K, ...args: Parameters<SceneGraphEvents[K]>): void {
    this.mutationCount += 1
    if (this.unseenBuildDepth === 0) this.emitter.emit(event, ...args)
  }

  /** Subscribes the given handlers; the returned function removes them all. */
  onNodeEvents(handlers: NodeEventHandlers): () => void {
    const offs: (() => void)[] = []
    if (handlers.created) offs.push(this.emitter.on('node:created', handlers.created))
    if (handlers.updated) offs.push(this.emitter.on('node:updated', handlers.updated))
    if (handlers.previewUpdated) offs.push(this.emitter.on('node:previewUpdated', handlers.previewUpdated))
    if (handlers.deleted) offs.push(this.emitter.on('node:deleted', handlers.deleted))
    if (handlers.reparented) offs.push(this.emitter.on('node:reparented', handlers.reparented))
    if (handlers.reordered) offs.push(this.emitter.on('node:reordered', handlers.reordered))
    return () => offs.forEach((off) => off())
  }

  // Upkeep

  private detachFromParent(node: SceneNode): void {
    const parent = node.parentId === null ? undefined : this.nodes.get(node.parentId)
    if (!parent) return
    const index = parent.childIds.indexOf(node.id)
    if (index >= 0) parent.childIds.splice(index, 1)
  }

  private indexInstance(node: SceneNode): void {
    ownOverridesIfInstance(node)
    if (node.type !== 'INSTANCE' || !node.componentId) return
    let instances = this.instanceIndex.get(node.componentId)
    if (!instances) {
      instances = new Set()
      this.instanceIndex.set(node.componentId, instances)
    }
    instances.add(node.id)
  }

  /** Takes the node out of its component's entry of `instanceIndex`. */
  unindexInstance(node: SceneNode): void {
    if (!node.componentId) return
    const instances = this.instanceIndex.get(node.componentId)
    instances?.delete(node.id)
    if (instances?.size === 0) this.instanceIndex.delete(node.componentId)
  }

  private recordEditedFields(node: SceneNode, fields: readonly string[]): void {
    if (!node.source) return
    const edited = node.source.editedFields ?? []
    const added = fields.filter((field) => !edited.includes(field))
    if (added.length > 0) node.source.editedFields = [...edited, ...added]
  }

  /** Bindings of paint entries that a shorter list no longer has are dropped, and the change reports it. */
  private pruneBindings(node: SceneNode, applied: NodeChanges): void {
    let bindings: ReadonlyDict<string> = node.boundVariables
    let changed = false
    for (const list of ['fills', 'strokes'] as const) {
      if (!hasKey(applied, list)) continue
      const pruned = pruneListBindings(bindings, list, Array.isArray(node[list]) ? node[list].length : 0)
      if (pruned) {
        bindings = pruned
        changed = true
      }
    }
    if (!changed) return
    node.boundVariables = bindings
    applied.boundVariables = copyDict(bindings)
  }
}
