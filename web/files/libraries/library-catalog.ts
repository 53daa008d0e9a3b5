// The one library facade of panels, dialogs and agent tools: the catalogue's libraries and
// components, enabling and inserting them into the bound document, updates with their impact, and
// publishing from a document.
import { shallowRef } from 'vue'
import { findVariant } from '../../model/editor/components/variant-sets'
import type { EditorCore } from '../../model/editor/editor-core'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { assignAssetKeys } from './asset-keys'
import type { CachingLibrarySource, CatalogSource } from './caching-library-source'
import { planInstanceSwaps, type InstanceSwap } from './instance-swaps'
import { recordLibraryEdit } from './library-edits'
import { validateAssetKey, validateLibraryId, validateRevisionId } from './library-ids'
import { readLibraryPreferences, writeLibraryPreferences, type LibraryPreferences } from './library-preferences'
import type { LibraryAsset, LibraryRevision, LibrarySummary, PublishInput, RevisionStore } from './library-types'
import type { LocalLibraryStore } from './local-library-store'
import { compareRevisions, type LibraryUpdate } from './manifest-diff'
import { findMaterialized, materializeAsset, type MaterializedAsset } from './materialize-asset'
import { findUpdateGroups, planGroupUpdates, type UpdateGroup } from './update-groups'
import { discoverPublicationChanges, republishGraph, type PublicationChanges } from './publication-changes'
import { writePublicationRecord } from './publication-record'

export interface CatalogComponent {
  libraryId: string
  libraryName: string
  revisionId: string
  asset: LibraryAsset
  enabled: boolean
  priority: number
}

export interface UpdateImpact {
  libraryId: string
  affectedInstanceCount: number
  fallbackInstanceCount: number
}

export interface InsertRequest {
  libraryId: string
  revisionId?: string
  assetKey: string
  parentId?: string
  x?: number
  y?: number
  variantValues?: Readonly<Record<string, string>>
}

export interface CatalogDeps {
  source: CachingLibrarySource
  local: LocalLibraryStore
  /** The bucket's library store; throws "Storage is not configured" or "Storage libraries are unavailable". */
  storageStore(): Promise<RevisionStore>
  preferences?: { read(): LibraryPreferences; write(preferences: LibraryPreferences): void }
}

const definitionNode = (graph: SceneGraph, materialized: MaterializedAsset) => graph.getNode(materialized.componentSetId ?? materialized.componentId) as SceneNode

export class LibraryCatalog {
  readonly summaries = shallowRef<LibrarySummary[]>([])
  readonly enabledAssets = shallowRef<CatalogComponent[]>([])
  readonly updates = shallowRef<LibraryUpdate[]>([])
  readonly updateImpacts = shallowRef<UpdateImpact[]>([])
  private editor: EditorCore | null = null
  private readonly revisions = new Map<string, LibraryRevision>()
  private readonly preferences: NonNullable<CatalogDeps['preferences']>

  constructor(private readonly deps: CatalogDeps) {
    this.preferences = deps.preferences ?? { read: readLibraryPreferences, write: writeLibraryPreferences }
  }

  get catalogSource(): CatalogSource {
    return this.deps.source.source
  }

  useLocalCatalog(): Promise<LibrarySummary[]> {
    this.deps.source.useLocal()
    this.saveSource('local')
    return this.listLibraries()
  }

  async useStorageCatalog(): Promise<LibrarySummary[]> {
    this.deps.source.useStorage(await this.deps.storageStore())
    this.saveSource('storage')
    return this.listLibraries()
  }

  private saveSource(catalogSource: CatalogSource): void {
    this.preferences.write({ ...this.preferences.read(), catalogSource })
  }

  async listLibraries(): Promise<LibrarySummary[]> {
    this.summaries.value = await this.deps.source.listLibraries()
    return this.summaries.value
  }

  setPriority(libraryId: string, priority: number): void {
    if (!Number.isFinite(priority)) throw new Error('Library priority must be finite')
    const preferences = this.preferences.read()
    preferences.priorities.set(validateLibraryId(libraryId), priority)
    this.preferences.write(preferences)
  }

  /** The stored priorities by library id. */
  getPriorities(): ReadonlyMap<string, number> {
    return this.preferences.read().priorities
  }

  bindEditor(editor: EditorCore): void {
    this.editor = editor
  }

  async getRevision(libraryId: string, revisionId?: string): Promise<LibraryRevision> {
    validateLibraryId(libraryId)
    if (revisionId !== undefined) {
      const cached = this.revisions.get(`${libraryId}\u0000${validateRevisionId(revisionId)}`)
      if (cached) return cached
    }
    const revision = await this.deps.source.getRevision(libraryId, revisionId)
    this.revisions.set(`${libraryId}\u0000${revision.manifest.revisionId}`, revision)
    return revision
  }

  async listComponents(filter: { name?: string; libraryId?: string; enabledOnly?: boolean } = {}): Promise<CatalogComponent[]> {
    const priorities = this.preferences.read().priorities
    const pins = this.editor?.graph.enabledLibraries
    const needle = (filter.name ?? '').toLowerCase()
    const components: CatalogComponent[] = []
    for (const summary of this.summaries.value) {
      if (filter.libraryId !== undefined && summary.libraryId !== filter.libraryId) continue
      const enabled = pins?.get(summary.libraryId)?.enabled === true
      if (filter.enabledOnly && !enabled) continue
      const revision = await this.getRevision(summary.libraryId)
      for (const asset of revision.manifest.assets) {
        if (!asset.name.toLowerCase().includes(needle)) continue
        components.push({ libraryId: summary.libraryId, libraryName: summary.name, revisionId: revision.manifest.revisionId, asset, enabled, priority: priorities.get(summary.libraryId) ?? 0 })
      }
    }
    return components.sort((a, b) => b.priority - a.priority)
  }

  async materialize(editor: EditorCore, libraryId: string, revisionId: string, assetKey: string): Promise<MaterializedAsset> {
    const revision = await this.getRevision(validateLibraryId(libraryId), validateRevisionId(revisionId))
    const materialized = materializeAsset(editor.graph, revision, validateAssetKey(assetKey))
    editor.requestRender()
    return materialized
  }

  async insertComponent(request: InsertRequest): Promise<{ id: string; componentId: string }> {
    const editor = this.editor
    if (!editor) throw new Error('No active editor is bound to the library catalog')
    const revisionId = request.revisionId ?? editor.graph.enabledLibraries.get(request.libraryId)?.revisionId
    if (!revisionId) throw new Error(`Library is not enabled: ${request.libraryId}`)
    const materialized = await this.materialize(editor, request.libraryId, revisionId, request.assetKey)
    const variant =
      request.variantValues && materialized.componentSetId ? findVariant(editor.graph, materialized.componentSetId, request.variantValues) : undefined
    const componentId = variant?.id ?? materialized.componentId
    const id = editor.components.createInstanceFromComponent(componentId, request.x ?? 0, request.y ?? 0, request.parentId)
    if (!id) throw new Error(`Failed to insert library component: ${request.assetKey}`)
    editor.requestRender()
    return { id, componentId }
  }

  async enable(editor: EditorCore, libraryId: string, revisionId?: string): Promise<void> {
    const revision = await this.getRevision(libraryId, revisionId)
    editor.graph.enabledLibraries.set(libraryId, { libraryId, revisionId: revision.manifest.revisionId, enabled: true })
    await this.refresh(editor)
  }

  async disable(editor: EditorCore, libraryId: string): Promise<void> {
    const pin = editor.graph.enabledLibraries.get(validateLibraryId(libraryId))
    if (pin) editor.graph.enabledLibraries.set(libraryId, { ...pin, enabled: false })
    await this.refresh(editor)
  }

  async refresh(editor: EditorCore): Promise<void> {
    this.bindEditor(editor)
    await this.listLibraries()
    const names = new Map(this.summaries.value.map((summary) => [summary.libraryId, summary.name]))
    const priorities = this.preferences.read().priorities
    const assets: CatalogComponent[] = []
    for (const pin of editor.graph.enabledLibraries.values()) {
      if (!pin.enabled) continue
      const revision = await this.getRevision(pin.libraryId, pin.revisionId)
      for (const asset of revision.manifest.assets) {
        const libraryName = names.get(pin.libraryId) ?? revision.manifest.name
        assets.push({ libraryId: pin.libraryId, libraryName, revisionId: pin.revisionId, asset, enabled: true, priority: priorities.get(pin.libraryId) ?? 0 })
      }
    }
    this.enabledAssets.value = assets
    await this.refreshUpdates(editor)
  }

  async refreshUpdates(editor: EditorCore): Promise<void> {
    const updates: LibraryUpdate[] = []
    const impacts: UpdateImpact[] = []
    for (const pin of editor.graph.enabledLibraries.values()) {
      const summary = this.summaries.value.find((entry) => entry.libraryId === pin.libraryId)
      if (!pin.enabled || !summary || summary.latestRevisionId === pin.revisionId) continue
      const [current, latest] = await Promise.all([this.getRevision(pin.libraryId, pin.revisionId), this.getRevision(pin.libraryId, summary.latestRevisionId)])
      const update = compareRevisions(current.manifest, latest.manifest)
      if (!update) continue
      updates.push(update)
      const swaps = this.plannedSwaps(editor.graph, current, latest, (old, asset) => [latest.graph.getNode(asset.sourceNodeId), latest.graph])
      impacts.push({ libraryId: pin.libraryId, affectedInstanceCount: swaps.length, fallbackInstanceCount: swaps.filter((swap) => swap.fallback).length })
    }
    this.updates.value = updates
    this.updateImpacts.value = impacts
  }

  /** The swaps for every asset of `current` that `latest` still has and the document uses. */
  private plannedSwaps(
    graph: SceneGraph,
    current: LibraryRevision,
    latest: LibraryRevision,
    target: (old: SceneNode, asset: LibraryAsset) => [SceneNode | undefined, SceneGraph],
  ): InstanceSwap[] {
    const swaps: InstanceSwap[] = []
    for (const asset of current.manifest.assets) {
      const next = latest.manifest.assets.find((entry) => entry.key === asset.key)
      const old = findMaterialized(graph, current.manifest.libraryId, asset.key, current.manifest.revisionId)
      if (!next || !old) continue
      const [definition, definitionGraph] = target(old, next)
      if (definition) swaps.push(...planInstanceSwaps(graph, old, definition, definitionGraph))
    }
    return swaps
  }

  async applyUpdate(editor: EditorCore, libraryId: string): Promise<InstanceSwap[]> {
    const update = this.updates.value.find((entry) => entry.libraryId === libraryId)
    if (!update) return []
    const [current, latest] = await Promise.all([this.getRevision(libraryId, update.currentRevisionId), this.getRevision(libraryId, update.latestRevisionId)])
    const graph = editor.graph
    const swapped = recordLibraryEdit(editor, 'Update library', () => {
      const createdIds: string[] = []
      const swaps = this.plannedSwaps(graph, current, latest, (_old, asset) => {
        const materialized = materializeAsset(graph, latest, asset.key)
        createdIds.push(...materialized.createdIds)
        return [definitionNode(graph, materialized), graph]
      })
      graph.enabledLibraries.set(libraryId, { libraryId, revisionId: latest.manifest.revisionId, enabled: true })
      return { createdIds, swaps }
    })
    await this.refresh(editor)
    return swapped
  }

  getUpdateGroups(editor: EditorCore): Promise<UpdateGroup[]> {
    return findUpdateGroups(editor.graph, editor.state.currentPageId, {
      getRevision: (libraryId, revisionId) => this.getRevision(libraryId, revisionId),
      latestRevisionId: (libraryId) => this.summaries.value.find((summary) => summary.libraryId === libraryId)?.latestRevisionId,
    })
  }

  async applyInstanceUpdate(editor: EditorCore, instanceId: string): Promise<InstanceSwap[]> {
    const group = (await this.getUpdateGroups(editor)).find((entry) => entry.instanceIds.includes(instanceId))
    if (!group) return []
    const name = editor.graph.getNode(editor.graph.getNode(instanceId)?.componentId ?? '')?.name ?? group.name
    return this.applyUpdateGroups(editor, [{ ...group, instanceIds: [instanceId] }], `Update ${name}`)
  }

  async applyAllUpdates(editor: EditorCore): Promise<InstanceSwap[]> {
    return this.applyUpdateGroups(editor, await this.getUpdateGroups(editor), 'Update all library assets')
  }

  async applyAssetUpdate(editor: EditorCore, libraryId: string, assetKey: string): Promise<InstanceSwap[]> {
    const groups = (await this.getUpdateGroups(editor)).filter((group) => group.libraryId === libraryId && group.assetKey === assetKey)
    return this.applyUpdateGroups(editor, groups, 'Update library asset')
  }

  applyInstanceIdsUpdate(editor: EditorCore, libraryId: string, assetKey: string, instanceIds: readonly string[], label = 'Update library instances'): Promise<InstanceSwap[]> {
    return this.applyUpdateGroups(editor, [{ libraryId, assetKey, instanceIds }], label)
  }

  /** One undo entry for all the groups; nothing is recorded when no instance changes. */
  async applyUpdateGroups(
    editor: EditorCore,
    groups: readonly { libraryId: string; assetKey: string; instanceIds: readonly string[] }[],
    label = 'Update library assets',
  ): Promise<InstanceSwap[]> {
    const latest = new Map<string, LibraryRevision>()
    for (const { libraryId } of groups) if (!latest.has(libraryId)) latest.set(libraryId, await this.getRevision(libraryId))
    const swapped = recordLibraryEdit(editor, label, () => planGroupUpdates(editor.graph, groups, latest), true)
    await this.refresh(editor)
    return swapped
  }

  async publish(input: PublishInput): Promise<LibraryRevision> {
    const revision = await this.deps.source.publishRevision(input)
    await this.listLibraries()
    return revision
  }

  /** The document's publication record and what changed since that revision; none before the first publish. */
  discoverPublicationChanges(editor: EditorCore): Promise<PublicationChanges | null> {
    return discoverPublicationChanges(editor.graph, (libraryId, revisionId) => this.getRevision(libraryId, revisionId))
  }

  async publishSelected(
    editor: EditorCore,
    options: { selectedAssetKeys: readonly string[]; name: string; description?: string; libraryId: string },
  ): Promise<LibraryRevision> {
    const graph = editor.graph
    const discovered = await this.discoverPublicationChanges(editor)
    let revision: LibraryRevision
    if (!discovered) {
      const chosen = [...graph.getAllNodes()].filter((node) => options.selectedAssetKeys.includes(node.id) || options.selectedAssetKeys.includes(node.componentKey ?? ''))
      const assetNodeIds = assignAssetKeys(graph, chosen.map((node) => node.id))
      revision = await this.publish({ libraryId: options.libraryId, name: options.name, description: options.description, graph, assetNodeIds })
    } else {
      const merged = republishGraph(discovered, options.selectedAssetKeys)
      revision = await this.publish({ ...merged, libraryId: discovered.record.libraryId, name: options.name, description: options.description, previousRevisionId: discovered.record.revisionId })
    }
    const { libraryId, revisionId, name } = revision.manifest
    writePublicationRecord(graph, { libraryId, revisionId, name, catalogSource: this.catalogSource })
    await this.deps.local.cacheRevision(revision)
    await this.listLibraries()
    return revision
  }
}
