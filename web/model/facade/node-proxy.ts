// One script-side object per node id: every member reads or writes the current node record.
import { createInstance, markOverriddenFields } from '../graph/components/instances'
import { assertLibraryEditable } from '../graph/components/library-guard'
import type { SceneNode } from '../graph/nodes/node-types'
import type { SceneGraph } from '../graph/tree/scene-graph'
import { absoluteTransform, localTransform } from '../graph/tree/transform'
import { removedNodeError } from './errors'
import type { FacadeHost } from './facade-host'
import { absoluteRenderBounds } from './node-render-bounds'
import { checkBackgroundsWrite, readBackgrounds } from './page-backgrounds'
import { checkRescale, rescaleSubtree } from './rescale'
import { fillOklchAnnotation, setFillOklchColor, setStrokeOklchColor, strokeOklchAnnotation } from '../graph/nodes/oklch-annotations'
import type { OklchColor } from '../graph/nodes/oklch'
import { summarizeNode } from './node-summary'
import * as pluginData from './plugin-data'
import { deleteText, insertText } from './text-edits'
import { installVectorMembers } from './vector-members'
import { fontFields, keptFileTransform, readFontName, readRotation, rotationField, transformRows } from './value-mappings'

type Changes = Record<string, unknown>
type Predicate = (node: NodeProxy) => unknown

export class NodeProxy {
  // Field-mapped members are installed from a table (proxy-members.ts).
  [member: string]: unknown
  readonly #id: string
  readonly #graph: SceneGraph
  readonly #facade: FacadeHost

  constructor(id: string, graph: SceneGraph, facade: FacadeHost) {
    this.#id = id
    this.#graph = graph
    this.#facade = facade
    // Vector members belong to proxies made while their node is a vector.
    if (graph.getNode(id)?.type === 'VECTOR') installVectorMembers(this)
  }

  /** The live record; throws once the node is gone. */
  node(): SceneNode {
    const node = this.#graph.getNode(this.#id)
    if (!node) throw removedNodeError(this.#id)
    return node
  }

  /**
   * The one write path: every member checks the library guard before changing anything, then
   * updates the node and, for marked members, records the fields as overrides of an enclosing instance.
   */
  write(changes: Changes, mark: boolean): void {
    this.node()
    const clean = Object.fromEntries(Object.entries(changes).filter(([, value]) => value !== undefined))
    const keys = Object.keys(clean)
    if (keys.length === 0) return
    assertLibraryEditable(this.#graph, this.#id)
    this.#graph.updateNode(this.#id, clean)
    if (mark) markOverriddenFields(this.#graph, this.#id, keys)
  }

  get facade(): FacadeHost {
    return this.#facade
  }

  private wrap(id: string): NodeProxy {
    return this.#facade.wrapNode(id)
  }

  get id(): string {
    return this.#id
  }

  get removed(): boolean {
    return !this.#graph.getNode(this.#id)
  }

  get type(): string {
    return this.node().type
  }

  get rotation(): number {
    return readRotation(this.node())
  }

  set rotation(value: number) {
    if (typeof value !== 'number' || !Number.isFinite(value)) throw new TypeError('rotation must be a finite number')
    this.write({ rotation: rotationField(value) }, false)
  }

  get relativeTransform(): number[][] {
    const node = this.node()
    const raw = keptFileTransform(node)
    return raw ? transformRows([raw.m00, raw.m01, raw.m02, raw.m10, raw.m11, raw.m12]) : transformRows(localTransform(node))
  }

  get absoluteTransform(): number[][] {
    return transformRows(absoluteTransform(this.node(), this.#graph))
  }

  get absoluteBoundingBox(): { x: number; y: number; width: number; height: number } {
    this.node()
    return this.#graph.getAbsoluteBounds(this.#id)
  }

  get absoluteRenderBounds(): { x: number; y: number; width: number; height: number } | null {
    this.node()
    return absoluteRenderBounds(this.#graph, this.#id)
  }

  resize(width: number, height: number): void {
    if (![width, height].every((v) => typeof v === 'number' && Number.isFinite(v) && v >= 0)) {
      throw new TypeError('resize needs two finite sizes of at least 0')
    }
    this.write({ width, height }, false)
  }

  resizeWithoutConstraints(width: number, height: number): void {
    this.resize(width, height)
  }

  rescale(scale: number): void {
    const node = this.#graph.getNode(this.#id)
    checkRescale(node, scale)
    assertLibraryEditable(this.#graph, node.id)
    rescaleSubtree(this.#graph, node, scale)
  }

  get backgrounds(): readonly unknown[] {
    return readBackgrounds(this.node(), this.#facade.services)
  }

  set backgrounds(paints: readonly unknown[]) {
    const node = this.node()
    assertLibraryEditable(this.#graph, node.id)
    checkBackgroundsWrite(node, paints)
  }

  // Colour model: OKLCH choices kept beside the sRGB paints

  getFillOkHCL(index = 0): OklchColor | null {
    return fillOklchAnnotation(this.node(), index)?.color ?? null
  }

  getStrokeOkHCL(index = 0): OklchColor | null {
    return strokeOklchAnnotation(this.node(), index)?.color ?? null
  }

  setFillOkHCL(color: OklchColor, index = 0): void {
    this.write(setFillOklchColor(this.node(), index, color), true)
  }

  setStrokeOkHCL(color: OklchColor, index = 0): void {
    this.write(setStrokeOklchColor(this.node(), index, color), true)
  }

  get fontName(): { family: string; style: string } {
    return readFontName(this.node())
  }

  set fontName(value: { family: string; style: string }) {
    const fields = fontFields(value)
    this.node()
    assertLibraryEditable(this.#graph, this.#id)
    this.#graph.updateNode(this.#id, fields)
    markOverriddenFields(this.#graph, this.#id, ['fontFamily', 'fontWeight'])
  }

  insertCharacters(start: number, characters: string): void {
    const node = this.node()
    this.write(insertText(node.text, node.styleRuns, start, characters) as unknown as Changes, true)
  }

  deleteCharacters(start: number, end: number): void {
    const node = this.node()
    this.write(deleteText(node.text, node.styleRuns, start, end) as unknown as Changes, true)
  }

  // Components and instances

  get mainComponent(): NodeProxy | null {
    const componentId = this.node().componentId
    return componentId && this.#graph.getNode(componentId) ? this.wrap(componentId) : null
  }

  createInstance(): NodeProxy {
    if (this.node().type !== 'COMPONENT') throw new Error('createInstance() can only be called on components')
    const instance = createInstance(this.#graph, this.#id, this.#facade.currentPageId)
    if (!instance) throw new Error('Failed to create instance')
    return this.wrap(instance.id)
  }

  // Tree

  get parent(): NodeProxy | null {
    const parentId = this.node().parentId
    return parentId === null ? null : this.wrap(parentId)
  }

  get children(): NodeProxy[] {
    return this.node().childIds.map((id) => this.wrap(id))
  }

  appendChild(child: NodeProxy): void {
    this.moveIn(child, null)
  }

  insertChild(index: number, child: NodeProxy): void {
    this.moveIn(child, index)
  }

  private moveIn(child: NodeProxy, index: number | null): void {
    if (!(child instanceof NodeProxy)) throw new TypeError('Expected a node')
    const moving = child.node()
    this.node()
    for (const id of [this.#id, moving.id, moving.parentId]) if (id !== null) assertLibraryEditable(this.#graph, id)
    this.#graph.reparentNode(moving.id, this.#id)
    if (index !== null) this.#graph.reorderChild(moving.id, this.#id, index)
  }

  clone(): NodeProxy {
    const parentId = this.node().parentId ?? this.#facade.currentPageId
    assertLibraryEditable(this.#graph, parentId)
    const copy = this.#graph.cloneTree(this.#id, parentId)
    if (!copy) throw new Error(`Failed to clone node ${this.#id}`)
    return this.wrap(copy.id)
  }

  remove(): void {
    const node = this.node()
    assertLibraryEditable(this.#graph, node.id)
    this.#graph.deleteNode(node.id)
  }

  // Search over descendants, depth-first, a node before its children

  private descendants(): NodeProxy[] {
    const found: NodeProxy[] = []
    const seen = new Set([this.#id])
    const stack = [...this.node().childIds].reverse()
    while (stack.length > 0) {
      const id = stack.pop() as string
      const node = this.#graph.getNode(id)
      if (!node || seen.has(id)) continue
      seen.add(id)
      found.push(this.wrap(id))
      for (let k = node.childIds.length - 1; k >= 0; k--) stack.push(node.childIds[k] as string)
    }
    return found
  }

  findAll(callback?: Predicate): NodeProxy[] {
    return this.descendants().filter((node) => !callback || callback(node))
  }

  findOne(callback: Predicate): NodeProxy | null {
    return this.descendants().find((node) => callback(node)) ?? null
  }

  findChild(callback: Predicate): NodeProxy | null {
    return this.children.find((node) => callback(node)) ?? null
  }

  findChildren(callback?: Predicate): NodeProxy[] {
    return this.children.filter((node) => !callback || callback(node))
  }

  findAllWithCriteria(criteria: { types?: readonly string[] } = {}): NodeProxy[] {
    const types = criteria.types
    return this.findAll(types ? (node) => types.includes(node.type) : undefined)
  }

  // Plugin data

  getPluginData(key: string): string {
    return pluginData.getPluginData(this.node().pluginData, key)
  }

  setPluginData(key: string, value: string): void {
    this.write({ pluginData: pluginData.setPluginData(this.node().pluginData, key, value) }, false)
  }

  getPluginDataKeys(): string[] {
    return pluginData.getPluginDataKeys(this.node().pluginData)
  }

  getSharedPluginData(namespace: string, key: string): string {
    return pluginData.getSharedPluginData(this.node().pluginData, namespace, key)
  }

  setSharedPluginData(namespace: string, key: string, value: string): void {
    this.write({ pluginData: pluginData.setSharedPluginData(this.node().pluginData, namespace, key, value) }, false)
  }

  getSharedPluginDataKeys(namespace: string): string[] {
    return pluginData.getSharedPluginDataKeys(this.node().pluginData, namespace)
  }

  // Summaries

  toJSON(maxDepth?: number, depth = 0): Record<string, unknown> {
    return summarizeNode(this.#graph, this.#id, maxDepth, depth)
  }

  toString(): string {
    const node = this.#graph.getNode(this.#id)
    return node ? `[${node.type} "${node.name}" ${node.id}]` : `[removed ${this.#id}]`
  }

  [Symbol.for('nodejs.util.inspect.custom')](): string {
    return this.toString()
  }
}
