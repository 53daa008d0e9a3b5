// The appearance section of one or several nodes: corner radius and smoothing, opacity, blend mode, visibility.
import { computed } from 'vue'
import type { BlendMode } from '../../model/graph/nodes/paint-types'
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import { useEditor } from '../../canvas/editor-injection'
import { MIXED } from '../selection/mixed'
import { useLiveNodeEdit } from '../selection/use-live-node-edit'
import { useSelectedNodes } from '../selection/use-selected-nodes'
import { batchIfSeveral, userBatch } from '../undo/user-batch'
import { CORNER_KEYS, CORNER_RADIUS_TYPES, showsIndependentCorners } from './corner-radii'

export type CornerKey = 'cornerRadius' | 'cornerSmoothing' | (typeof CORNER_KEYS)[number]

const percent = (value: number | typeof MIXED) => (value === MIXED ? MIXED : Math.round(value * 100))
const clamp01 = (value: number) => Math.min(1, Math.max(0, value))

export function useAppearanceControls() {
  const store = useEditor()
  const { node, nodes, active, isMulti, merged } = useSelectedNodes(store)
  const targets = (): SceneNode[] => (isMulti.value ? nodes.value : node.value ? [node.value] : [])
  /** Per key, each target's value before the first live change of a corner edit. */
  const remembered = new Map<CornerKey, Map<string, number>>()

  const cornerSmoothing = computed(() => merged('cornerSmoothing'))
  const visible = computed(() => merged('visible'))

  return {
    nodes,
    node,
    active,
    isMulti,
    hasCornerRadius: computed(() => targets().length > 0 && targets().every((target) => CORNER_RADIUS_TYPES.has(target.type))),
    independentCorners: computed(() => (isMulti.value ? merged('independentCorners') : (node.value?.independentCorners ?? false))),
    showIndependentCorners: computed(() => !isMulti.value && !!node.value && showsIndependentCorners(node.value)),
    cornerRadiusValue: computed(() => (isMulti.value ? merged('cornerRadius') : (node.value?.cornerRadius ?? 0))),
    cornerSmoothingPercent: computed(() => percent(cornerSmoothing.value === MIXED ? MIXED : clamp01(cornerSmoothing.value))),
    opacityPercent: computed(() => percent(merged('opacity'))),
    blendModeValue: computed(() => merged('blendMode')),
    visibilityState: computed(() => (visible.value === MIXED ? 'mixed' : visible.value ? 'visible' : 'hidden')),
    ...useLiveNodeEdit(store),

    setBlendMode(mode: BlendMode): void {
      const changing = targets().filter((target) => target.blendMode !== mode)
      if (changing.length === 0) return
      userBatch(store, 'Change blend mode', () => {
        for (const target of changing) store.updateNodeWithUndo(target.id, { blendMode: mode }, 'Change blend mode')
      })
    },
    toggleVisibility(): void {
      const all = targets()
      if (all.length === 0) return
      if (!isMulti.value) {
        store.updateNodeWithUndo(all[0]!.id, { visible: !all[0]!.visible }, 'Toggle visibility')
        return
      }
      const visibleNow = !all.every((target) => target.visible)
      userBatch(store, 'Toggle visibility', () => {
        for (const target of all) store.updateNodeWithUndo(target.id, { visible: visibleNow }, 'Toggle visibility')
      })
    },
    toggleIndependentCorners(): void {
      const all = targets()
      if (all.length === 0) return
      if (!all.every(showsIndependentCorners)) {
        userBatch(store, 'Independent corner radii', () => {
          for (const target of all.filter((entry) => !entry.independentCorners)) {
            const radii = Object.fromEntries(CORNER_KEYS.map((key) => [key, target.cornerRadius]))
            store.updateNodeWithUndo(target.id, { independentCorners: true, ...radii }, 'Independent corner radii')
          }
        })
        return
      }
      userBatch(store, 'Uniform corner radius', () => {
        for (const target of all) {
          const radius = target.topLeftRadius
          const radii = Object.fromEntries(CORNER_KEYS.map((key) => [key, radius]))
          store.updateNodeWithUndo(target.id, { independentCorners: false, cornerRadius: radius, ...radii }, 'Uniform corner radius')
        }
      })
    },
    updateCornerProp(key: CornerKey, value: number): void {
      const written = key === 'cornerSmoothing' ? clamp01(value) : value
      const before = remembered.get(key) ?? new Map<string, number>()
      remembered.set(key, before)
      for (const target of targets()) {
        if (!before.has(target.id)) before.set(target.id, store.graph.getNode(target.id)?.[key] ?? target[key])
        store.updateNode(target.id, { [key]: written } as NodeChanges)
      }
    },
    commitCornerProp(key: CornerKey, _value: number, previous: number): void {
      const all = targets()
      const before = remembered.get(key)
      remembered.delete(key)
      batchIfSeveral(store, `Change ${key}`, all.length, () => {
        for (const target of all) store.commitNodeUpdate(target.id, { [key]: before?.get(target.id) ?? previous } as NodeChanges, `Change ${key}`)
      })
    },
  }
}
