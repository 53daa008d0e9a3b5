// The effects section: live scrubs of one effect committed as one step, type changes, the open entry.
import { ref } from 'vue'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Effect, EffectType } from '../../model/graph/nodes/paint-types'
import { useEditor } from '../../canvas/editor-injection'
import { createDefaultEffect, EFFECT_OPTIONS, expandedAfterRemove, isShadow, typeChanges } from './effect-options'

type UpdateEffect = (index: number, changes: Partial<Effect>) => void

const copyEffects = (effects: readonly Effect[]): Effect[] => effects.map((effect) => ({ ...effect, color: { ...effect.color }, offset: { ...effect.offset } }))

export function useEffectControls() {
  const store = useEditor()
  const expandedIndex = ref<number | null>(null)
  /** The node's effects and style link before the first live change of the running edit. */
  let saved: { nodeId: string; effects: Effect[]; effectStyleId: string | null } | null = null
  const remember = (node: SceneNode) => {
    const current = store.graph.getNode(node.id)
    if (current && saved?.nodeId !== node.id) saved = { nodeId: node.id, effects: copyEffects(current.effects), effectStyleId: current.effectStyleId }
  }

  function apply(node: SceneNode, index: number, changes: Partial<Effect>): void {
    const current = store.graph.getNode(node.id)
    const effect = current?.effects[index]
    if (!current || !effect) return
    store.updateNode(node.id, { effects: current.effects.map((entry, k) => (k === index ? { ...effect, ...changes } : entry)) })
    store.requestRender()
  }
  const adjustExpandedAfterRemove = (index: number) => void (expandedIndex.value = expandedAfterRemove(expandedIndex.value, index))

  return {
    expandedIndex,
    effectOptions: EFFECT_OPTIONS,
    createDefaultEffect,
    isShadow,
    scrubEffect(node: SceneNode, index: number, changes: Partial<Effect>): void {
      remember(node)
      apply(node, index, changes)
    },
    /** A commit without a scrub before it is recorded too: no change of the document escapes the history. */
    commitEffect(node: SceneNode, index: number, changes: Partial<Effect>): void {
      remember(node)
      apply(node, index, changes)
      const before = saved?.nodeId === node.id ? saved : null
      saved = null
      if (before) store.commitNodeUpdate(node.id, { effects: before.effects, effectStyleId: before.effectStyleId }, 'Change effect')
    },
    updateType(update: UpdateEffect, node: SceneNode, index: number, type: EffectType): void {
      const from = node.effects[index]?.type ?? type
      update(index, typeChanges(from, type))
    },
    updateColor: (update: UpdateEffect, index: number, color: Color) => update(index, { color }),
    handleRemove(remove: (index: number) => void, index: number): void {
      remove(index)
      adjustExpandedAfterRemove(index)
    },
    adjustExpandedAfterRemove,
    toggleExpand: (index: number) => void (expandedIndex.value = expandedIndex.value === index ? null : index),
  }
}
