import { assertLibraryEditable } from '../../graph/components/library-guard'
import type { GridTrack, LayoutMode, NodeChanges, SceneNode } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorContext } from '../editor-context'
import { pickOwnFields } from '../utilities/pick-own-fields'

/** What switching auto layout saves and restores. */
export const LAYOUT_SNAPSHOT_KEYS = [
  'layoutMode',
  'itemSpacing',
  'paddingTop',
  'paddingRight',
  'paddingBottom',
  'paddingLeft',
  'primaryAxisSizing',
  'counterAxisSizing',
  'primaryAxisAlign',
  'counterAxisAlign',
  'gridTemplateColumns',
  'gridTemplateRows',
  'gridColumnGap',
  'gridRowGap',
  'width',
  'height',
] as const

const LAYOUT_MODES: ReadonlySet<string> = new Set(['NONE', 'HORIZONTAL', 'VERTICAL', 'GRID'])
const SMALLEST_GRID_CELL = 100
const NO_PADDING = { paddingTop: 0, paddingRight: 0, paddingBottom: 0, paddingLeft: 0 }

function fractionTracks(count: number): GridTrack[] {
  return Array.from({ length: count }, () => ({ sizing: 'FR', value: 1 }))
}

/** A near-square grid for the frame's children; a frame that hugged its content gets cells that hold every child. */
export function gridSetup(frame: SceneNode, children: readonly SceneNode[]): NodeChanges {
  const columns = Math.max(2, Math.ceil(Math.sqrt(children.length)))
  const rows = Math.max(1, Math.ceil(children.length / columns))
  const changes: NodeChanges = {
    gridTemplateColumns: fractionTracks(columns),
    gridTemplateRows: fractionTracks(rows),
    gridColumnGap: 0,
    gridRowGap: 0,
    primaryAxisSizing: 'FIXED',
    counterAxisSizing: 'FIXED',
    ...NO_PADDING,
  }
  if (frame.primaryAxisSizing === 'HUG' || frame.counterAxisSizing === 'HUG') {
    const cellWidth = Math.max(SMALLEST_GRID_CELL, ...children.map((child) => child.width))
    const cellHeight = Math.max(SMALLEST_GRID_CELL, ...children.map((child) => child.height))
    changes.width = cellWidth * columns
    changes.height = cellHeight * rows
  }
  return changes
}

function modeChanges(graph: SceneGraph, frame: SceneNode, mode: LayoutMode): NodeChanges {
  if (mode === 'GRID') return { layoutMode: mode, ...gridSetup(frame, graph.getChildren(frame.id)) }
  if (frame.layoutMode === 'NONE' && mode !== 'NONE') {
    return {
      layoutMode: mode,
      itemSpacing: 0,
      ...NO_PADDING,
      primaryAxisSizing: 'HUG',
      counterAxisSizing: 'HUG',
      primaryAxisAlign: 'MIN',
      counterAxisAlign: 'MIN',
    }
  }
  return { layoutMode: mode }
}

export interface LayoutModeOperations {
  setLayoutMode(id: string, mode: LayoutMode): void
}

export function createLayoutModeOperations(ctx: Pick<EditorContext, 'graph' | 'undo' | 'layout' | 'layoutNodeIn'>): LayoutModeOperations {
  return {
    setLayoutMode(id, mode) {
      const graph = ctx.graph
      const frame = graph.getNode(id)
      // Switching to the mode the frame already has changes nothing and would leave an empty step.
      if (!frame || !LAYOUT_MODES.has(mode) || frame.layoutMode === mode) return
      assertLibraryEditable(graph, id)
      const before = pickOwnFields(frame, LAYOUT_SNAPSHOT_KEYS) as NodeChanges
      const apply = (values: NodeChanges) => {
        graph.updateNode(id, values)
        if (values.layoutMode !== 'NONE') ctx.layout.computeNodeLayout(graph, id)
        ctx.layoutNodeIn(graph, id)
      }
      apply(modeChanges(graph, frame, mode))
      const after = pickOwnFields(frame, LAYOUT_SNAPSHOT_KEYS) as NodeChanges
      ctx.undo.push({
        label: mode === 'NONE' ? 'Remove auto layout' : 'Add auto layout',
        forward: () => apply(after),
        inverse: () => {
          graph.updateNode(id, before)
          ctx.layoutNodeIn(graph, id)
        },
      })
    },
  }
}
