// What the component and variant operations need of the editor.
import { randomHex } from '../../graph/nodes/random-ids'
import type { SceneNode } from '../../graph/nodes/node-types'
import type { EditorContext } from '../editor-context'
import type { StructureContext } from '../operations/structure-rules'

export type ComponentContext = StructureContext & Pick<EditorContext, 'getViewportSize' | 'emitEditorEvent'>

/** "prop:" and 16 lower-case hexadecimal characters. */
export function newPropertyId(): string {
  return `prop:${randomHex(8)}`
}

/** The component set a variant sits in, when it is a component directly inside one. */
export function parentSetOf(ctx: Pick<ComponentContext, 'graph'>, node: SceneNode | undefined): SceneNode | undefined {
  if (node?.type !== 'COMPONENT' || node.parentId === null) return undefined
  const parent = ctx.graph.getNode(node.parentId)
  return parent?.type === 'COMPONENT_SET' ? parent : undefined
}
