import type { NodeChanges } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { CanvasRendererInvalidation } from '../services/renderer-invalidation'
import type { EditorEvents } from '../editor-events'
import type { IsolatedEmitter } from '../event-emitter'

/** A change of these drops the node's cached vector path. */
export const GEOMETRY_KEYS: ReadonlySet<string> = new Set(['vectorNetwork', 'fillGeometry', 'strokeGeometry'])
/** A change of these rebuilds the whole tiled scene structure instead of the node's entry. */
export const STRUCTURE_KEYS: ReadonlySet<string> = new Set(['type', 'visible', 'isMask', 'maskType'])
/** A preview touching only these keeps the node's cached picture. */
export const TRANSFORM_ONLY_KEYS: ReadonlySet<string> = new Set(['x', 'y', 'rotation', 'flipX', 'flipY', 'parentId'])

export interface GraphSubscriptionContext {
  getGraph(): SceneGraph
  renderers(): readonly CanvasRendererInvalidation[]
  scheduleComponentSync(id: string): void
  requestRender(): void
  emitEditorEvent: IsolatedEmitter<EditorEvents>['emit']
  reportError(message: string, error: unknown): void
}

export interface GraphSubscription {
  subscribeToGraph(): void
  unsubscribeFromGraph(): void
}

/**
 * The bridge from the graph's node events to the renderers' caches, the editor's events, component
 * synchronisation and render requests. Each renderer's invalidation is isolated, so a renderer fault
 * is reported and never aborts the edit that caused the event.
 */
export function createGraphSubscription(ctx: GraphSubscriptionContext): GraphSubscription {
  let unsubscribe: (() => void) | null = null

  const eachRenderer = (invalidate: (renderer: CanvasRendererInvalidation) => void): void => {
    for (const renderer of ctx.renderers()) {
      try {
        invalidate(renderer)
      } catch (error) {
        ctx.reportError('Renderer invalidation failed:', error)
      }
    }
  }

  const invalidateChanged = (graph: SceneGraph, id: string, changes: NodeChanges, keepPictureForTransforms: boolean): void => {
    const keys = Object.keys(changes)
    const geometry = keys.some((key) => GEOMETRY_KEYS.has(key))
    const structure = keys.some((key) => STRUCTURE_KEYS.has(key))
    const dropPicture = !keepPictureForTransforms || keys.some((key) => !TRANSFORM_ONLY_KEYS.has(key))
    eachRenderer((renderer) => {
      if (geometry) renderer.invalidateVectorPath(id)
      if (dropPicture) renderer.invalidateNodePicture(id)
      else renderer.nodePreviewed(id)
      if (structure) renderer.tiledScene.invalidateStructure()
      else renderer.tiledScene.invalidateNode(id, graph)
    })
  }

  /**
   * The node's picture and those of the parents it left or joined (a page's children are drawn one by one,
   * so a page is left out: its own picture changes only with its own fields).
   */
  const invalidateStructure = (graph: SceneGraph, id: string, parentIds: readonly (string | null)[]): void => {
    const parents = parentIds.filter((parentId): parentId is string => parentId !== null && graph.getNode(parentId)?.type !== 'CANVAS')
    eachRenderer((renderer) => {
      renderer.invalidateNodePicture(id)
      for (const parentId of parents) renderer.invalidateNodePicture(parentId)
      renderer.tiledScene.invalidateStructure()
    })
  }

  /** A structural event: announced first, then caches, synchronisation of every component it reaches, render. */
  const structural = (graph: SceneGraph, id: string, parentIds: readonly (string | null)[], syncIds: readonly (string | null)[]): void => {
    invalidateStructure(graph, id, parentIds)
    for (const syncId of syncIds) if (syncId !== null) ctx.scheduleComponentSync(syncId)
    ctx.requestRender()
  }

  return {
    subscribeToGraph() {
      unsubscribe?.()
      const graph = ctx.getGraph()
      unsubscribe = graph.onNodeEvents({
        updated: (id, changes) => {
          invalidateChanged(graph, id, changes, false)
          ctx.emitEditorEvent('node:updated', id, changes)
          ctx.scheduleComponentSync(id)
          ctx.requestRender()
        },
        previewUpdated: (id, changes) => invalidateChanged(graph, id, changes, true),
        created: (node) => {
          ctx.emitEditorEvent('node:created', node)
          structural(graph, node.id, [node.parentId], [node.id])
        },
        // A deleted node no longer leads to its component, so its former parent is synchronised too:
        // removing a child of a main component reaches the instances at once.
        deleted: (id, parentId) => {
          ctx.emitEditorEvent('node:deleted', id, parentId)
          structural(graph, id, [parentId], [id, parentId])
        },
        reparented: (id, oldParentId, newParentId) => {
          ctx.emitEditorEvent('node:reparented', id, oldParentId, newParentId)
          structural(graph, id, [oldParentId, newParentId], [id, oldParentId])
        },
        reordered: (id, parentId, index, oldParentId) => {
          ctx.emitEditorEvent('node:reordered', id, parentId, index, oldParentId)
          structural(graph, id, [parentId, oldParentId], oldParentId !== parentId ? [id, oldParentId] : [id])
        },
      })
    },
    unsubscribeFromGraph() {
      unsubscribe?.()
      unsubscribe = null
    },
  }
}
