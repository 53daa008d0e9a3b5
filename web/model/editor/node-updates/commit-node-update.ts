// The end of a live edit: one history step from the values before the edit to the node's current ones.
import { assertLibraryEditable } from '../../graph/components/library-guard'
import { STRUCTURAL_KEYS } from '../../graph/nodes/key-groups'
import type { NodeChanges } from '../../graph/nodes/node-types'
import type { EditorContext } from '../editor-context'
import { pickOwnFields } from '../utilities/pick-own-fields'
import { textSizeChanges } from './derive-node-changes'
import { measureWith, recordNodeStep } from './node-updates'
import { uniformCornerChanges } from './uniform-corners'
import { vectorSizeChanges } from './vector-size'

type CommitContext = Pick<EditorContext, 'graph' | 'undo' | 'layout' | 'layoutNodeIn' | 'requestRender'>

/**
 * Records the step without changing the node: the caller already wrote the new values live. The
 * values before also carry the corners, outlines and text size they imply, so undo restores a uniform
 * radius on every corner, a vector's outlines and a self-sizing text's box.
 */
export function createCommitNodeUpdate(ctx: CommitContext) {
  const measure = measureWith(ctx)
  return function commitNodeUpdate(id: string, starting: NodeChanges, label = 'Update'): void {
    const node = ctx.graph.getNode(id)
    if (!node) return
    const given = Object.fromEntries(Object.entries(starting).filter(([key, value]) => !STRUCTURAL_KEYS.has(key) && value !== undefined)) as NodeChanges
    try {
      assertLibraryEditable(ctx.graph, id)
    } catch (error) {
      // The live edit is taken back before the refusal is reported.
      ctx.graph.updateNode(id, given)
      ctx.requestRender()
      throw error
    }
    const before = { ...given, ...uniformCornerChanges(node, given), ...vectorSizeChanges(node, given), ...textSizeChanges(node, given, measure) } as NodeChanges
    const keys = Object.keys(before)
    if (keys.length === 0) return
    recordNodeStep(ctx, id, before, pickOwnFields(node, keys) as NodeChanges, label)
  }
}
