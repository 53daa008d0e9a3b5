// The layout section of the single selected node: auto layout, sizing, size limits, padding, alignment, grid tracks.
import { computed, ref } from 'vue'
import type { GridTrack, NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import { useEditor } from '../../canvas/editor-injection'
import { useSelectedNodes } from '../selection/use-selected-nodes'
import { axisSizing, axisSizingChanges, sizingOptions, type Axis, type AxisSizing } from './axis-sizing'
import { alignmentGrid, NEW_GRID_TRACK, SIZING_LABELS, trackLabel, TRACK_SIZING_OPTIONS, type Alignment } from './layout-tables'

export type SizeLimitKey = 'minWidth' | 'maxWidth' | 'minHeight' | 'maxHeight'
export type TrackListKey = 'gridTemplateColumns' | 'gridTemplateRows'

export function useLayoutControls() {
  const store = useEditor()
  const { node } = useSelectedNodes(store)
  const isInAutoLayout = computed(() => {
    const parentId = node.value?.parentId
    const parent = parentId ? store.graph.getNode(parentId) : undefined
    return !!parent && parent.layoutMode !== 'NONE'
  })
  const paddings = computed(() => {
    const current = node.value
    return current ? [current.paddingTop, current.paddingRight, current.paddingBottom, current.paddingLeft] : null
  })
  const showIndividualPadding = ref(false)
  /** Width and height offer the same choices. */
  const sizingChoices = computed(() => sizingOptions(node.value, isInAutoLayout.value).map((value) => ({ value, label: SIZING_LABELS[value] })))

  const edit = (changes: NodeChanges, label: string) => {
    if (node.value) store.updateNodeWithUndo(node.value.id, changes, label)
  }
  const live = (changes: NodeChanges) => {
    if (node.value) store.updateNode(node.value.id, changes)
  }
  const commit = (before: NodeChanges, label: string) => {
    if (node.value) store.commitNodeUpdate(node.value.id, before, label)
  }
  const setAxisSizing = (axis: Axis, sizing: AxisSizing) => {
    if (node.value) edit(axisSizingChanges(node.value, axis, sizing, isInAutoLayout.value), `Set ${axis} sizing`)
  }
  const setToCurrent = (key: SizeLimitKey, verb: string) => {
    const current = node.value
    if (current) edit({ [key]: Math.round(key.endsWith('Width') ? current.width : current.height) }, `${verb} ${key}`)
  }
  const editTracks = (key: TrackListKey, label: string, change: (tracks: GridTrack[]) => GridTrack[]) => {
    if (node.value) edit({ [key]: change([...node.value[key]]) }, label)
  }

  return {
    node,
    layoutDirection: computed(() => node.value?.layoutDirection ?? 'AUTO'),
    gapAuto: computed(() => node.value?.primaryAxisAlign === 'SPACE_BETWEEN'),
    alignGrid: computed(() => alignmentGrid(node.value?.layoutMode)),
    isInAutoLayout,
    isGrid: computed(() => node.value?.layoutMode === 'GRID'),
    isFlex: computed(() => node.value?.layoutMode === 'HORIZONTAL' || node.value?.layoutMode === 'VERTICAL'),
    widthSizing: computed(() => axisSizing(node.value, 'width', isInAutoLayout.value)),
    heightSizing: computed(() => axisSizing(node.value, 'height', isInAutoLayout.value)),
    widthSizingOptions: sizingChoices,
    heightSizingOptions: sizingChoices,
    showIndividualPadding,
    toggleIndividualPadding: () => void (showIndividualPadding.value = !showIndividualPadding.value),
    hasUniformPadding: computed(() => !paddings.value || paddings.value.every((value) => value === paddings.value?.[0])),
    hasSymmetricPadding: computed(() => !paddings.value || (paddings.value[1] === paddings.value[3] && paddings.value[0] === paddings.value[2])),
    trackSizingOptions: TRACK_SIZING_OPTIONS,
    trackLabel,
    updateProp: (key: keyof SceneNode, value: unknown) => live({ [key]: value }),
    commitProp: (key: keyof SceneNode, _value: unknown, previous: unknown) => commit({ [key]: previous }, `Change ${key}`),
    updateSizeLimit: (key: SizeLimitKey, value: number | null) => live({ [key]: value }),
    commitSizeLimit: (key: SizeLimitKey, _value: number | null, previous: number | null) => commit({ [key]: previous }, `Change ${key}`),
    setSizeLimitToCurrent: (key: SizeLimitKey) => setToCurrent(key, 'Set'),
    addSizeLimit: (key: SizeLimitKey) => setToCurrent(key, 'Add'),
    removeSizeLimit: (key: SizeLimitKey) => edit({ [key]: null }, `Remove ${key}`),
    setAxisSizing,
    /** Typing a size makes the axis fixed first, as its own step; the size itself stays live until committed. */
    updateAxisSize(axis: Axis, value: number): void {
      if (axisSizing(node.value, axis, isInAutoLayout.value) !== 'FIXED') setAxisSizing(axis, 'FIXED')
      live({ [axis]: value })
    },
    commitAxisSize: (axis: Axis, _value: number, previous: number) => commit({ [axis]: previous }, `Change ${axis}`),
    setHorizontalPadding: (value: number) => live({ paddingLeft: value, paddingRight: value }),
    setVerticalPadding: (value: number) => live({ paddingTop: value, paddingBottom: value }),
    commitHorizontalPadding: (_value: number, previous: number) => commit({ paddingLeft: previous, paddingRight: previous }, 'Change horizontal padding'),
    commitVerticalPadding: (_value: number, previous: number) => commit({ paddingTop: previous, paddingBottom: previous }, 'Change vertical padding'),
    setAlignment: (primary: Alignment, counter: Alignment) => edit({ primaryAxisAlign: primary, counterAxisAlign: counter }, 'Change alignment'),
    setGapAuto: (auto: boolean) => edit({ primaryAxisAlign: auto ? 'SPACE_BETWEEN' : 'MIN' }, auto ? 'Set gap to auto' : 'Set gap to fixed'),
    setLayoutDirection: (direction: SceneNode['layoutDirection']) => edit({ layoutDirection: direction }, 'Change layout direction'),
    updateGridTrack: (key: TrackListKey, index: number, partial: Partial<GridTrack>) =>
      editTracks(key, 'Change grid track', (tracks) => (tracks[index] ? tracks.map((track, k) => (k === index ? { ...track, ...partial } : track)) : tracks)),
    addTrack: (key: TrackListKey) => editTracks(key, 'Add grid track', (tracks) => [...tracks, { ...NEW_GRID_TRACK }]),
    removeTrack: (key: TrackListKey, index: number) => editTracks(key, 'Remove grid track', (tracks) => tracks.filter((_track, k) => k !== index)),
  }
}
