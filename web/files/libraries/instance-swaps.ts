// Moving a document's instances from one materialised revision of an asset to another: each old
// component maps to the new one with the same variant values, else to the first new one (a fallback).
import { getInstances, swapInstanceComponent } from '../../model/graph/components/instances'
import { checkLibraryEditability } from '../../model/graph/components/library-guard'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { definitionComponents } from './materialize-asset'

export interface InstanceSwap {
  instanceId: string
  from: string
  to: string
  fallback: boolean
}

function sameValues(a: Readonly<Record<string, string>>, b: Readonly<Record<string, string>>): boolean {
  const keys = Object.keys(a)
  return keys.length === Object.keys(b).length && keys.every((key) => Object.hasOwn(b, key) && a[key] === b[key])
}

/** The component of `candidates` with the same variant values, else the first (a fallback). */
export function matchComponent(component: SceneNode, candidates: readonly SceneNode[]): { target: SceneNode; fallback: boolean } | null {
  const match = candidates.find((candidate) => sameValues(candidate.componentPropertyValues, component.componentPropertyValues))
  if (match) return { target: match, fallback: false }
  return candidates[0] ? { target: candidates[0], fallback: true } : null
}

/**
 * The swaps that moving from the old definition to the new one makes; library copies are left
 * alone. The new definition may still lie in its revision's graph (to count an update's impact).
 */
export function planInstanceSwaps(graph: SceneGraph, oldDefinition: SceneNode, newDefinition: SceneNode, newGraph: SceneGraph = graph): InstanceSwap[] {
  const targets = definitionComponents(newGraph, newDefinition)
  const swaps: InstanceSwap[] = []
  for (const component of definitionComponents(graph, oldDefinition)) {
    const mapped = matchComponent(component, targets)
    if (!mapped) continue
    for (const instance of getInstances(graph, component.id)) {
      if (instance.type !== 'INSTANCE' || !checkLibraryEditability(graph, instance.id).editable) continue
      swaps.push({ instanceId: instance.id, from: component.id, to: mapped.target.id, fallback: mapped.fallback })
    }
  }
  return swaps
}

export function applySwaps(graph: SceneGraph, swaps: readonly InstanceSwap[]): InstanceSwap[] {
  return swaps.filter((swap) => swapInstanceComponent(graph, swap.instanceId, swap.to))
}
