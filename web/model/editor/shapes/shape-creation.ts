// Creating nodes by type with their default paints, and frames from device presets.
import { assertLibraryEditable } from '../../graph/components/library-guard'
import { deepCopy } from '../../graph/copying/deep-copy'
import { CONTAINER_TYPES, SCENE_NODE_TYPES } from '../../graph/nodes/create-node'
import type { NodeChanges, SceneNodeType } from '../../graph/nodes/node-types'
import type { EditorContext } from '../editor-context'
import { recreateNode } from '../operations/node-restore'
import { creationValues } from './shape-defaults'

export type ShapeContext = Pick<EditorContext, 'graph' | 'undo' | 'state' | 'setSelectedIds' | 'setActiveTool' | 'requestRender' | 'getViewportSize'>

export interface FramePreset {
  name: string
  width: number
  height: number
}

const UNCREATABLE: ReadonlySet<string> = new Set(['DOCUMENT', 'CANVAS'])

function withoutId(ids: ReadonlySet<string>, id: string): Set<string> {
  const next = new Set(ids)
  next.delete(id)
  return next
}

export function createShapeOperations(ctx: ShapeContext) {
  /**
   * A node of the type under the parent (the current page by default), recorded as one step. The
   * parent must be an existing page or container: ids come from outside (agent tools), and a node
   * under a missing parent would be an orphan no one can reach.
   */
  function createShape(type: SceneNodeType, x: number, y: number, width: number, height: number, parentId?: string, name?: string): string {
    const graph = ctx.graph
    if (!SCENE_NODE_TYPES.includes(type) || UNCREATABLE.has(type)) throw new Error(`Cannot create a node of type ${String(type)}`)
    const parent = graph.getNode(parentId ?? ctx.state.currentPageId)
    if (!parent || !CONTAINER_TYPES.has(parent.type)) throw new Error('Parent not found')
    assertLibraryEditable(graph, parent.id)
    const values: NodeChanges = { x, y, width, height, ...creationValues(type) }
    if (name !== undefined) values.name = name
    const copy = deepCopy(graph.createNode(type, parent.id, values))
    ctx.undo.push({
      label: `Create ${type.toLowerCase()}`,
      forward: () => void recreateNode(graph, copy, copy.parentId),
      inverse: () => {
        graph.deleteNode(copy.id)
        if (ctx.state.selectedIds.has(copy.id)) ctx.setSelectedIds(withoutId(ctx.state.selectedIds, copy.id))
      },
    })
    return copy.id
  }

  /** A frame of the preset's size centred in the view and selected; undo also restores the earlier selection. */
  function createFrameFromPreset(preset: FramePreset): string {
    if (!(preset.width > 0 && preset.height > 0 && Number.isFinite(preset.width) && Number.isFinite(preset.height))) {
      throw new Error('A frame preset needs a positive width and height')
    }
    const { width, height } = ctx.getViewportSize()
    const { panX, panY, zoom } = ctx.state
    const cx = (width / 2 - panX) / zoom
    const cy = (height / 2 - panY) / zoom
    const previous = new Set(ctx.state.selectedIds)
    const id = ctx.undo.runBatch('Create frame', () => {
      const frameId = createShape('FRAME', cx - preset.width / 2, cy - preset.height / 2, preset.width, preset.height, ctx.state.currentPageId, preset.name)
      ctx.setSelectedIds(new Set([frameId]))
      ctx.undo.push({
        label: 'Select created frame',
        forward: () => ctx.setSelectedIds(new Set([frameId])),
        inverse: () => ctx.setSelectedIds(new Set(previous)),
      })
      return frameId
    })
    ctx.setActiveTool('SELECT')
    ctx.requestRender()
    return id
  }

  return { createShape, createFrameFromPreset }
}

export type ShapeOperations = ReturnType<typeof createShapeOperations>
