import type { NodeChanges, SceneNode } from '../nodes/node-types'

/** Events of a scene graph; handlers run synchronously after the change, in registration order. */
export type SceneGraphEvents = {
  'node:created': (node: SceneNode) => void
  'node:updated': (id: string, changes: NodeChanges) => void
  'node:previewUpdated': (id: string, changes: NodeChanges) => void
  'node:reparented': (id: string, oldParentId: string | null, newParentId: string) => void
  'node:reordered': (id: string, parentId: string, index: number, oldParentId: string | null) => void
  'node:deleted': (id: string, parentId: string | null) => void
}

export interface NodeEventHandlers {
  created?: SceneGraphEvents['node:created']
  updated?: SceneGraphEvents['node:updated']
  previewUpdated?: SceneGraphEvents['node:previewUpdated']
  deleted?: SceneGraphEvents['node:deleted']
  reparented?: SceneGraphEvents['node:reparented']
  reordered?: SceneGraphEvents['node:reordered']
}
