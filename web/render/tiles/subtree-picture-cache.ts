// Pictures of the page's top-level children over their whole visible subtree, which backing builds and
// the page's picture replay. An edit records again only the children it reached: on a page of tens of
// thousands of nodes, recording every child again after each edit held the page for a second.
import type { Canvas, SkPicture } from 'canvaskit-wasm'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { EMPTY_OVERLAY, type SceneOverlayState } from '../renderer/overlay-state'
import type { ExactSpace } from '../renderer/moved-leaves'
import { renderNode } from '../renderer/render-node'
import { PictureCache } from './picture-cache'
import type { SceneVersions } from './scene-backing'
import { subtreeContent } from './scene-chunk'

/**
 * What every picture of the page was recorded under: a change of any of it records every child again.
 * Previews are not in it: the nodes they move are told of one by one.
 */
function sharedStamp(graph: SceneGraph, versions: SceneVersions): string {
  return `${versions.pageId}:${versions.fontGeneration}:${graph.documentColorSpace}:${graph.images.size}`
}

/** The variables as colours resolve them; no node event tells of their edits. */
function variablesState(graph: SceneGraph): string {
  if (graph.variables.size === 0 && graph.variableCollections.size === 0) return ''
  return JSON.stringify([[...graph.variables.values()], [...graph.variableCollections.values()], [...graph.activeMode]])
}

interface Made {
  shared: string
  sceneVersion: number
  variables: string
  /** The graph and its mutation count when the pictures were last checked. */
  graph: SceneGraph
  mutations: number
}

export class SubtreePictureCache extends PictureCache {
  private made: Made | null = null
  /** Nodes changed since the pictures were last checked, by their node events. */
  private readonly changed = new Set<string>()
  /** Children whose pictures read nodes outside their subtree (pattern fills' sources). */
  private readonly readingOthers = new Set<string>()
  /** Told of each child whose picture the scene's changes dropped, and of null when they may reach any. */
  onChildChanged: ((childId: string | null) => void) | null = null

  /** Notes a node whose picture may have changed: the child whose subtree holds it is recorded again. */
  nodeChanged(nodeId: string): void {
    this.changed.add(nodeId)
  }

  override clear(): void {
    super.clear()
    this.made = null
    this.changed.clear()
    this.readingOthers.clear()
    this.onChildChanged?.(null)
  }

  override delete(key: string): void {
    super.delete(key)
    this.readingOthers.delete(key)
  }

  /** Drops a child's picture because the scene's changes reached it. */
  private changedChild(childId: string): void {
    this.delete(childId)
    this.onChildChanged?.(childId)
  }

  /**
   * Drops the pictures the scene's changes since the last check reached. A new scene version that no
   * node event explains, where the graph changed all the same (nodes built unseen, another graph), or
   * where a variable changed, may reach any child; one asked for after changes already told (a
   * gesture's commit) reaches none.
   */
  settle(graph: SceneGraph, versions: SceneVersions): void {
    const shared = sharedStamp(graph, versions)
    const made = this.made
    const startAfresh = (variables = variablesState(graph)) => {
      this.clear()
      this.made = { shared, sceneVersion: versions.sceneVersion, variables, graph, mutations: graph.mutationCount }
    }
    if (made?.shared !== shared) return startAfresh()
    if (made.sceneVersion !== versions.sceneVersion) {
      made.sceneVersion = versions.sceneVersion
      if (this.changed.size === 0 && (made.graph !== graph || made.mutations !== graph.mutationCount)) return startAfresh()
      const variables = variablesState(graph)
      if (variables !== made.variables) return startAfresh(variables)
      for (const id of [...this.readingOthers]) this.changedChild(id)
    }
    made.mutations = graph.mutationCount
    for (const id of this.changed) {
      const child = topLevelChild(graph, id, versions.pageId)
      if (child === versions.pageId) return startAfresh()
      if (child) this.changedChild(child)
      // The node itself may have been a child of the page that is one no more (deleted, moved into a
      // frame or to another page): where it was drawn must be drawn again, and no event of the page
      // tells of it.
      if (child !== id) this.changedChild(id)
    }
    this.changed.clear()
  }

  /** The child's picture when it is still as the scene stands, without recording one. */
  keptPicture(nodeId: string): SkPicture | null {
    return this.made ? this.cached(nodeId, this.made.shared) : null
  }

  /** The child's picture in page space. */
  subtreePicture(r: CanvasRenderer, graph: SceneGraph, nodeId: string, versions: SceneVersions): SkPicture | null {
    this.settle(graph, versions)
    const node = graph.getNode(nodeId)
    if (!node) return null
    const stamp = this.made!.shared
    return this.picture(r.ck, nodeId, stamp, () => subtreeContent(node, graph).bounds, (canvas, bounds) => {
      const previous = r.worldViewport
      const reading = r.readsOtherNodes
      r.worldViewport = { x: bounds.minX, y: bounds.minY, w: bounds.maxX - bounds.minX, h: bounds.maxY - bounds.minY }
      r.readsOtherNodes = false
      try {
        renderNode(r, canvas, graph, nodeId, EMPTY_OVERLAY)
        if (r.readsOtherNodes) this.readingOthers.add(nodeId)
      } finally {
        r.worldViewport = previous
        r.readsOtherNodes = reading
      }
    })
  }
}

/** The page's child whose subtree holds the node; the page itself for the page; null for a node that is gone or lies on another page. */
function topLevelChild(graph: SceneGraph, nodeId: string, pageId: string): string | null {
  if (nodeId === pageId) return pageId
  let node = graph.getNode(nodeId)
  for (let steps = 0; node && steps < 10_000; steps++) {
    if (node.parentId === pageId) return node.id
    node = node.parentId ? graph.getNode(node.parentId) : undefined
  }
  return null
}

/** The nodes an overlay draws otherwise than the scene does: a preview turns them, a mark or an editor shows on them. */
function overlayNodeIds(overlay: SceneOverlayState): unknown[] {
  return [overlay.dropTargetId, overlay.rotationPreview?.nodeId, overlay.editingTextId, overlay.nodeEditState?.nodeId]
}

/**
 * The page's children for a frame with previews or an editor's marks on some of them: the children
 * holding those nodes, or changed since their pictures were made, are drawn with the overlay; every
 * other from the picture it has. None is recorded: a frame like this is one of many in a gesture.
 */
export function drawChildrenAroundOverlay(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, overlay: SceneOverlayState, versions: SceneVersions, space: ExactSpace | undefined): void {
  // Pictures the scene's changes reached are dropped here, and so drawn directly too.
  r.subtreePictures.settle(graph, versions)
  const direct = overlayChildIds(graph, overlay, versions.pageId)
  drawChildrenWithOverlay(r, canvas, graph, graph.getNode(versions.pageId)?.childIds ?? [], direct, overlay, space)
}

/** The page's children holding the nodes an overlay draws otherwise than the scene does. */
export function overlayChildIds(graph: SceneGraph, overlay: SceneOverlayState, pageId: string): Set<string> {
  const direct = new Set<string>()
  for (const id of overlayNodeIds(overlay)) {
    const child = typeof id === 'string' ? topLevelChild(graph, id, pageId) : null
    if (child) direct.add(child)
  }
  return direct
}

/** Page children for a gesture's frame: those in `direct`, or without a picture as the scene stands, drawn directly with the overlay. */
export function drawChildrenWithOverlay(
  r: CanvasRenderer,
  canvas: Canvas,
  graph: SceneGraph,
  childIds: readonly string[],
  direct: ReadonlySet<string>,
  overlay: SceneOverlayState,
  space: ExactSpace | undefined,
): void {
  for (const id of childIds) {
    const picture = direct.has(id) ? null : r.subtreePictures.keptPicture(id)
    if (picture) canvas.drawPicture(picture)
    else renderNode(r, canvas, graph, id, overlay, 0, 0, false, space)
  }
}

/**
 * Nodes a child holds past which it gets a picture of its own: recording one costs more than drawing a
 * few nodes again, and a page of thousands of loose shapes would record thousands of pictures.
 */
const OWN_PICTURE_NODES = 16

/** Whether the node's subtree holds more than `limit` nodes below it; walks no further than that. */
export function holdsManyNodes(graph: SceneGraph, nodeId: string, limit = OWN_PICTURE_NODES): boolean {
  const stack = [...(graph.getNode(nodeId)?.childIds ?? [])]
  for (let seen = 0; stack.length > 0; seen++) {
    if (seen >= limit) return true
    const node = graph.getNode(stack.pop()!)
    if (node) for (const childId of node.childIds) stack.push(childId)
  }
  return false
}

/** Whether the node casts a shadow: such a child is drawn directly, so that its shadow stays exact. */
function isShadowed(graph: SceneGraph, id: string): boolean {
  return !!graph.getNode(id)?.effects.some((effect) => effect.visible && (effect.type === 'DROP_SHADOW' || effect.type === 'INNER_SHADOW'))
}

/** A top-level child from its subtree picture; shadowed children draw directly so their shadows stay exact. */
export function drawTopLevelChild(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, id: string, versions: SceneVersions): void {
  const picture = isShadowed(graph, id) ? null : r.subtreePictures.subtreePicture(r, graph, id, versions)
  if (picture) canvas.drawPicture(picture)
  else renderNode(r, canvas, graph, id, EMPTY_OVERLAY)
}

/** One of the page's children as the page's picture holds it: from its own picture when it holds many nodes. */
export function drawPageChild(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, id: string, versions: SceneVersions): void {
  if (holdsManyNodes(graph, id)) drawTopLevelChild(r, canvas, graph, id, versions)
  else renderNode(r, canvas, graph, id, EMPTY_OVERLAY)
}

/** Whether drawing the page's child as the page's picture holds it records a new picture of it (the pictures settled). */
export function recordsPicture(r: CanvasRenderer, graph: SceneGraph, id: string): boolean {
  return holdsManyNodes(graph, id) && !isShadowed(graph, id) && !r.subtreePictures.keptPicture(id)
}
