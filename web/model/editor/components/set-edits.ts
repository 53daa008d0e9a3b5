// The frame of every edit of a component set: guard, plan, write, and one undo entry between snapshots.
import { assertNodesEditable } from '../../graph/components/library-guard'
import type { ComponentPropertyDefinition } from '../../graph/components/component-types'
import { deepCopy } from '../../graph/copying/deep-copy'
import type { Dict } from '../../graph/nodes/basic-types'
import { copyDict } from '../../graph/nodes/dict'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { ComponentContext } from './component-context'
import { combinationKey, variantNameFor } from './variant-names'
import { recomputeOptions, variantsOf } from './variant-sets'

export interface ComponentSetSnapshot {
  definitions: ComponentPropertyDefinition[]
  variants: Map<string, { componentPropertyValues: Dict<string>; name: string }>
}

export function takeSetSnapshot(graph: SceneGraph, setId: string): ComponentSetSnapshot {
  const variants: ComponentSetSnapshot['variants'] = new Map()
  for (const variant of variantsOf(graph, setId)) {
    variants.set(variant.id, { componentPropertyValues: copyDict(variant.componentPropertyValues), name: variant.name })
  }
  return { definitions: deepCopy(graph.getNode(setId)?.componentPropertyDefinitions ?? []), variants }
}

/** Writes the definitions back, and the values and name of every variant of the snapshot that still exists. */
export function restoreSetSnapshot(graph: SceneGraph, setId: string, snapshot: ComponentSetSnapshot): void {
  graph.updateNode(setId, { componentPropertyDefinitions: deepCopy(snapshot.definitions) })
  for (const [id, variant] of snapshot.variants) {
    if (graph.getNode(id)) graph.updateNode(id, { componentPropertyValues: copyDict(variant.componentPropertyValues), name: variant.name })
  }
}

/** The set and every variant must be editable before anything changes. */
export function guardSet(graph: SceneGraph, setId: string): void {
  assertNodesEditable(graph, [setId, ...variantsOf(graph, setId).map((variant) => variant.id)])
}

/** A change being planned: copies of the definitions and of each variant's values. */
export interface SetPlan {
  definitions: ComponentPropertyDefinition[]
  values: Map<string, Dict<string>>
}

export function planFor(graph: SceneGraph, setId: string): SetPlan {
  const snapshot = takeSetSnapshot(graph, setId)
  const values = new Map([...snapshot.variants].map(([id, variant]) => [id, variant.componentPropertyValues]))
  return { definitions: snapshot.definitions, values }
}

/** Whether two variants of the plan share every value. */
export function planHasDuplicates(plan: SetPlan): boolean {
  const keys = [...plan.values.values()].map((values) => combinationKey(plan.definitions, values))
  return new Set(keys).size !== keys.length
}

/** Exactly the same items, each once, in any order. */
export function isPermutation(items: readonly string[], of: readonly string[]): boolean {
  return items.length === of.length && new Set(items).size === items.length && items.every((item) => of.includes(item))
}

export interface CommitOptions {
  /** Rebuild every variant's name, not only of those whose values changed. */
  renameAll?: boolean
  /** Recompute the options of the variant properties from the values in use. */
  recompute?: boolean
}

/**
 * Writes the plan: the definitions, and values and a rebuilt name for each variant that changed.
 * One entry restores the snapshot from before or after.
 */
export function commitSetEdit(ctx: ComponentContext, setId: string, label: string, plan: SetPlan, options: CommitOptions = {}): void {
  const graph = ctx.graph
  const before = takeSetSnapshot(graph, setId)
  const definitions = options.recompute ? recomputeOptions(plan.definitions, [...plan.values.values()]) : plan.definitions
  graph.updateNode(setId, { componentPropertyDefinitions: definitions })
  for (const [id, values] of plan.values) {
    const old = before.variants.get(id)
    const changed = !old || combinationKey(definitions, old.componentPropertyValues) !== combinationKey(definitions, values)
    const sameKeys = old && Object.keys(old.componentPropertyValues).join('\0') === Object.keys(values).join('\0')
    if (!changed && sameKeys && !options.renameAll) continue
    graph.updateNode(id, { componentPropertyValues: values, name: variantNameFor(definitions, values) })
  }
  const after = takeSetSnapshot(graph, setId)
  const restore = (snapshot: ComponentSetSnapshot) => () => {
    restoreSetSnapshot(graph, setId, snapshot)
    ctx.requestRender()
  }
  ctx.undo.push({ label, forward: restore(after), inverse: restore(before) })
  ctx.requestRender()
}
