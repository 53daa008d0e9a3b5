import type { SceneGraphEvents } from '../graph/tree/graph-events'
import type { RulerGuide } from '../graph/nodes/node-types'
import type { SceneGraph } from '../graph/tree/scene-graph'
import type { NavigationState, ToolName } from './editor-state'

export interface RenderVersions {
  renderVersion: number
  sceneVersion: number
}

export interface ViewportValues {
  panX: number
  panY: number
  zoom: number
}

export type FontResolutionKind = 'started' | 'settled' | 'reset'

export interface ClipboardImagesMissing {
  total: number
  missing: number
  fetchAttempted: boolean
}

/** What the editor announces; node events are the graph's committed events, re-emitted. */
export type EditorEvents = {
  'render:requested': (versions: RenderVersions) => void
  'repaint:requested': (versions: RenderVersions) => void
  'viewport:changed': (current: ViewportValues, previous: ViewportValues) => void
  'navigation:changed': (current: NavigationState, previous: NavigationState) => void
  'selection:changed': (selectedIds: string[], previousIds: string[]) => void
  'tool:changed': (tool: ToolName, previousTool: ToolName) => void
  'page:changed': (pageId: string, previousPageId: string) => void
  'graph:replaced': (graph: SceneGraph) => void
  'guides:changed': (ownerId: string, guides: RulerGuide[]) => void
  'font:resolution-changed': (kind: FontResolutionKind, snapshot: unknown) => void
  'clipboard:images-missing': (report: ClipboardImagesMissing) => void
  'node:created': SceneGraphEvents['node:created']
  'node:updated': SceneGraphEvents['node:updated']
  'node:deleted': SceneGraphEvents['node:deleted']
  'node:reparented': SceneGraphEvents['node:reparented']
  'node:reordered': SceneGraphEvents['node:reordered']
}

export type EditorEventName = keyof EditorEvents
