// The object scripts see as `figma`: a thin plugin-API-shaped layer over one scene graph.
import { decodeBase64, encodeBase64 } from '../graph/nodes/base64'
import { assertLibraryEditable } from '../graph/components/library-guard'
import type { SceneNodeType } from '../graph/nodes/node-types'
import type { SceneGraph } from '../graph/tree/scene-graph'
import type { Variable, VariableCollection, VariableType, VariableValue } from '../graph/variables/variable-types'
import { hashImageBytes } from '../graph/nodes/hash-image-bytes'
import { notSupportedYet } from './errors'
import type { FacadeHost } from './facade-host'
import type { FacadeServices, FontStatus } from './services/facade-services'
import { NodeProxy } from './proxy-members'
import { booleanOperation, componentFromNode, dissolve, flattenNodes, wrapNodes, type BooleanOperationKind } from './structure-operations'
import { viewportAround, type ViewportValue } from './viewport'
import { combineAsVariants, exposeInstanceSwap } from './variant-operations'
import { createCollection, createVariable, removeCollection, removeVariable } from '../graph/variables/variables'
import { bindVariable, unbindVariable } from '../graph/variables/variable-binding'

const CREATED_TYPES = {
  createFrame: 'FRAME',
  createRectangle: 'RECTANGLE',
  createEllipse: 'ELLIPSE',
  createText: 'TEXT',
  createLine: 'LINE',
  createPolygon: 'POLYGON',
  createStar: 'STAR',
  createVector: 'VECTOR',
  createComponent: 'COMPONENT',
  createSection: 'SECTION',
} as const satisfies Record<string, SceneNodeType>

export interface FontListing {
  fontName: { family: string; style: string }
}

export interface ExportImageOptions {
  scale?: number
  format?: string
}

export class PluginFacade implements FacadeHost {
  readonly mixed: symbol = Symbol('mixed')
  #currentPageId: string
  #selection: NodeProxy[] = []
  readonly #proxies = new Map<string, NodeProxy>()
  readonly #pageMarks = new WeakSet<NodeProxy>()
  #renderer: unknown = null
  #viewport: ViewportValue = { x: 0, y: 0, zoom: 1 }
  exportImage?: (nodeIds: string[], options: ExportImageOptions) => Promise<Uint8Array>
  listAvailableFontsAsync: () => Promise<FontListing[]> = () => Promise.resolve([])

  declare createFrame: () => NodeProxy
  declare createRectangle: () => NodeProxy
  declare createEllipse: () => NodeProxy
  declare createText: () => NodeProxy
  declare createLine: () => NodeProxy
  declare createPolygon: () => NodeProxy
  declare createStar: () => NodeProxy
  declare createVector: () => NodeProxy
  declare createComponent: () => NodeProxy
  declare createSection: () => NodeProxy

  constructor(
    readonly graph: SceneGraph,
    readonly services: FacadeServices,
  ) {
    this.#currentPageId = graph.getPages()[0]?.id ?? graph.rootId
  }

  get currentPageId(): string {
    return this.#currentPageId
  }

  get root(): NodeProxy {
    return this.wrapNode(this.graph.rootId)
  }

  /** The page proxy carries the facade's selection list, shared by every page. */
  get currentPage(): NodeProxy {
    const page = this.wrapNode(this.#currentPageId)
    if (!this.#pageMarks.has(page)) {
      this.#pageMarks.add(page)
      Object.defineProperty(page, 'selection', {
        get: () => this.#selection,
        set: (value: unknown) => {
          if (!Array.isArray(value) || !value.every((entry) => entry instanceof NodeProxy)) throw new TypeError('selection expects a list of nodes')
          this.#selection = value
        },
        enumerable: true,
        configurable: true,
      })
    }
    return page
  }

  set currentPage(page: NodeProxy) {
    if (!(page instanceof NodeProxy)) throw new TypeError('currentPage expects a node')
    this.#currentPageId = page.id
  }

  setRenderer(renderer: unknown): void {
    this.#renderer = renderer
  }

  wrapNode(id: string): NodeProxy {
    let proxy = this.#proxies.get(id)
    if (!proxy) {
      proxy = new NodeProxy(id, this.graph, this)
      this.#proxies.set(id, proxy)
    }
    return proxy
  }

  getNodeById(id: string): NodeProxy | null {
    return this.graph.getNode(id) ? this.wrapNode(id) : null
  }

  createPage(): NodeProxy {
    return this.wrapNode(this.graph.addPage('Page').id)
  }

  group(nodes: readonly NodeProxy[], parent: NodeProxy, index?: number): NodeProxy {
    return this.wrapNode(wrapNodes(this.graph, 'GROUP', nodes, parent.id, index))
  }

  ungroup(node: NodeProxy): NodeProxy[] {
    return dissolve(this.graph, node.id, this.#currentPageId).map((id) => this.wrapNode(id))
  }

  createComponentFromNode(node: NodeProxy): NodeProxy {
    return this.wrapNode(componentFromNode(this.graph, node, this.#currentPageId))
  }

  combineAsVariants(nodes: readonly NodeProxy[], parent: NodeProxy, index?: number): NodeProxy {
    return this.wrapNode(combineAsVariants(this.graph, nodes, parent, index))
  }

  exposeInstanceSwap(instances: readonly NodeProxy[], candidates: readonly NodeProxy[], name = 'Instance'): NodeProxy {
    return this.wrapNode(exposeInstanceSwap(this.graph, instances, candidates, name))
  }

  union(nodes: readonly NodeProxy[], parent: NodeProxy, index?: number): NodeProxy {
    return this.wrapNode(booleanOperation(this.graph, 'UNION', nodes, parent.id, index))
  }

  subtract(nodes: readonly NodeProxy[], parent: NodeProxy, index?: number): NodeProxy {
    return this.wrapNode(booleanOperation(this.graph, 'SUBTRACT', nodes, parent.id, index))
  }

  intersect(nodes: readonly NodeProxy[], parent: NodeProxy, index?: number): NodeProxy {
    return this.wrapNode(booleanOperation(this.graph, 'INTERSECT', nodes, parent.id, index))
  }

  exclude(nodes: readonly NodeProxy[], parent: NodeProxy, index?: number): NodeProxy {
    return this.wrapNode(booleanOperation(this.graph, 'EXCLUDE', nodes, parent.id, index))
  }

  /** The proxies of the ids and their shared parent: the first node's parent, else the current page. */
  private nodesFromIds(ids: readonly string[]): { nodes: NodeProxy[]; parentId: string } {
    const nodes = ids.map((id) => {
      if (!this.graph.getNode(id)) throw new Error(`Node ${id} not found`)
      return this.wrapNode(id)
    })
    const parentId = this.graph.getNode(ids[0] ?? '')?.parentId ?? this.#currentPageId
    return { nodes, parentId }
  }

  booleanOperation(operation: BooleanOperationKind, ids: readonly string[]): NodeProxy {
    const { nodes, parentId } = this.nodesFromIds(ids)
    return this.wrapNode(booleanOperation(this.graph, operation, nodes, parentId))
  }

  /**
   * Outlining nodes needs vector flattening, which this build does not have yet; with a renderer set
   * (a live editor) it refuses rather than replace the nodes by an empty placeholder.
   */
  flatten(nodes: readonly NodeProxy[], parent: NodeProxy = this.currentPage, index?: number): NodeProxy {
    if (this.#renderer !== null) throw notSupportedYet('flatten with a renderer')
    return this.wrapNode(flattenNodes(this.graph, nodes, parent.id, index))
  }

  flattenNode(ids: readonly string[]): NodeProxy {
    const { nodes, parentId } = this.nodesFromIds(ids)
    return this.flatten(nodes, this.wrapNode(parentId))
  }

  getVariableById(id: string): Variable | null {
    return this.graph.variables.get(id) ?? null
  }

  getLocalVariables(type?: VariableType): Variable[] {
    return [...this.graph.variables.values()].filter((variable) => type === undefined || variable.type === type)
  }

  getLocalVariableCollections(): VariableCollection[] {
    return [...this.graph.variableCollections.values()]
  }

  getVariableCollectionById(id: string): VariableCollection | null {
    return this.graph.variableCollections.get(id) ?? null
  }

  createVariable(name: string, type: VariableType, collectionId: string, value?: VariableValue): Variable {
    return createVariable(this.graph, name, type, collectionId, value)
  }

  setVariableValue(variableId: string, modeId: string, value: VariableValue): void {
    const variable = this.graph.variables.get(variableId)
    if (!variable) throw new Error(`Variable "${variableId}" not found`)
    variable.valuesByMode[modeId] = value
  }

  deleteVariable(id: string): void {
    removeVariable(this.graph, id)
  }

  createVariableCollection(name: string): VariableCollection {
    return createCollection(this.graph, name)
  }

  deleteVariableCollection(id: string): void {
    removeCollection(this.graph, id)
  }

  bindVariable(nodeId: string, field: string, variableId: string): void {
    bindVariable(this.graph, nodeId, field, variableId)
  }

  unbindVariable(nodeId: string, field: string): void {
    unbindVariable(this.graph, nodeId, field)
  }

  get viewport(): { center: { x: number; y: number }; zoom: number; scrollAndZoomIntoView: (nodes: readonly NodeProxy[]) => void } {
    return {
      center: { x: this.#viewport.x, y: this.#viewport.y },
      zoom: this.#viewport.zoom,
      scrollAndZoomIntoView: (nodes) => {
        const rects = nodes.filter((node) => !node.removed).map((node) => this.graph.getAbsoluteBounds(node.id))
        this.#viewport = viewportAround(rects, this.#viewport)
      },
    }
  }

  set viewport(value: { center: { x: number; y: number }; zoom: number }) {
    const { x, y } = value.center
    if (![x, y, value.zoom].every(Number.isFinite) || !(value.zoom > 0)) throw new TypeError('viewport needs a finite centre and a positive zoom')
    this.#viewport = { x, y, zoom: value.zoom }
  }

  /** Stores image bytes under their key; the table never gives a taken key other bytes. */
  createImage(bytes: Uint8Array): { hash: string } {
    if (!(bytes instanceof Uint8Array)) throw new TypeError('createImage expects bytes')
    const hash = hashImageBytes(bytes)
    if (!this.graph.images.insert(hash, bytes)) throw new Error(`Image key ${hash} already holds other bytes`)
    return { hash }
  }

  loadFontAsync(): Promise<void> {
    return Promise.resolve()
  }

  /** Which faces the current page's text uses and whether each can be drawn as asked. */
  getFontStatus(): FontStatus {
    return this.services.fontStatus(this.graph, [this.#currentPageId])
  }

  base64Encode(bytes: Uint8Array): string {
    return encodeBase64(bytes)
  }

  base64Decode(text: string): Uint8Array {
    try {
      return decodeBase64(text)
    } catch {
      throw new TypeError('Invalid Base64 string')
    }
  }

  notify(message: string): { cancel: () => void } {
    if (typeof console !== 'undefined') console.warn(`[figma.notify] ${String(message)}`)
    return { cancel: () => undefined }
  }

  commitUndo(): void {}

  triggerUndo(): void {}
}

for (const [member, type] of Object.entries(CREATED_TYPES)) {
  Object.defineProperty(PluginFacade.prototype, member, {
    value(this: PluginFacade): NodeProxy {
      assertLibraryEditable(this.graph, this.currentPageId)
      return this.wrapNode(this.graph.createNode(type, this.currentPageId).id)
    },
    writable: true,
    configurable: true,
  })
}
