// Editing a gradient's stops and subtype. Every emitted fill has its stops sorted by position, so
// renderers and exporters never see them out of order; the active stop follows a stop that moves.
import { computed, ref } from 'vue'
import type { Color, Matrix } from '../../model/graph/nodes/basic-types'
import { colorToCssRgb } from '../../model/graph/nodes/color'
import type { Fill, FillType, GradientStop } from '../../model/graph/nodes/paint-types'
import { useColorModel } from '../color-models/use-color-model'
import { LINEAR_GRADIENT_TRANSFORM } from '../fill/use-fill-controls'

export type GradientSubtype = 'GRADIENT_LINEAR' | 'GRADIENT_RADIAL' | 'GRADIENT_ANGULAR' | 'GRADIENT_DIAMOND'

const CENTRED: Matrix = { m00: 0.5, m01: 0, m02: 0.5, m10: 0, m11: 0.5, m12: 0.5 }

export const GRADIENT_SUBTYPES: readonly { type: GradientSubtype; label: string; transform: Matrix }[] = [
  { type: 'GRADIENT_LINEAR', label: 'Linear', transform: LINEAR_GRADIENT_TRANSFORM },
  { type: 'GRADIENT_RADIAL', label: 'Radial', transform: CENTRED },
  { type: 'GRADIENT_ANGULAR', label: 'Angular', transform: CENTRED },
  { type: 'GRADIENT_DIAMOND', label: 'Diamond', transform: CENTRED },
]

const clamp01 = (value: number) => Math.min(1, Math.max(0, value))

export function sortStops(stops: readonly GradientStop[]): GradientStop[] {
  return [...stops].sort((a, b) => a.position - b.position)
}

export function useGradientEditor(fill: () => Fill, update: (fill: Fill) => void) {
  const activeStopIndex = ref(0)
  const stops = computed(() => fill().gradientStops ?? [])
  const activeIndex = () => Math.max(0, Math.min(activeStopIndex.value, stops.value.length - 1))
  const activeColor = computed(() => stops.value[activeIndex()]?.color ?? fill().color)
  const barBackground = computed(() =>
    stops.value.length === 0 ? '' : `linear-gradient(to right, ${stops.value.map((stop) => `${colorToCssRgb(stop.color)} ${stop.position * 100}%`).join(', ')})`,
  )

  /** Emits the list sorted; `follow` is the stop that stays active wherever it lands. */
  function commit(list: GradientStop[], follow?: GradientStop): void {
    const sorted = sortStops(list)
    if (follow) activeStopIndex.value = sorted.indexOf(follow)
    update({ ...fill(), gradientStops: sorted })
  }

  function replaceStop(index: number, change: (stop: GradientStop) => GradientStop): void {
    const current = stops.value[index]
    if (!current) return
    const next = change(current)
    const list = stops.value.slice()
    list[index] = next
    commit(list, index === activeIndex() ? next : undefined)
  }

  function updateActiveColor(color: Color): void {
    replaceStop(activeIndex(), (stop) => ({ ...stop, color: { ...color } }))
  }
  const activeModel = useColorModel({ color: () => activeColor.value, onUpdate: updateActiveColor })

  return {
    activeStopIndex,
    stops,
    subtype: computed(() => fill().type as FillType),
    subtypes: GRADIENT_SUBTYPES,
    activeColor,
    barBackground,
    setSubtype(type: GradientSubtype) {
      const entry = GRADIENT_SUBTYPES.find((subtype) => subtype.type === type)
      if (!entry || type === fill().type) return
      update({ ...fill(), type, gradientTransform: { ...entry.transform } })
    },
    selectStop(index: number) {
      activeStopIndex.value = index
    },
    addStop() {
      const list = stops.value
      const last = list[list.length - 1]
      const beforeLast = list[list.length - 2]
      const position = last && beforeLast ? (last.position + beforeLast.position) / 2 : 0.5
      const added = { color: { ...activeColor.value }, position }
      const sorted = sortStops([...list, added])
      activeStopIndex.value = sorted.findIndex((stop) => stop.position === position)
      update({ ...fill(), gradientStops: sorted })
    },
    removeStop(index: number) {
      const count = stops.value.length
      if (count <= 2 || !stops.value[index]) return
      commit(stops.value.filter((_stop, k) => k !== index))
      activeStopIndex.value = Math.min(activeStopIndex.value, count - 2)
    },
    updateStopPosition(index: number, percent: number) {
      replaceStop(index, (stop) => ({ ...stop, position: clamp01(percent / 100) }))
    },
    updateStopOpacity(index: number, percent: number) {
      replaceStop(index, (stop) => ({ ...stop, color: { ...stop.color, a: clamp01(percent / 100) } }))
    },
    updateStopColor(index: number, hex: string) {
      activeStopIndex.value = index
      if (stops.value[index]) activeModel.updateHex(hex)
    },
    updateActiveColor,
    dragStop(index: number, position: number) {
      replaceStop(index, (stop) => ({ ...stop, position }))
    },
  }
}

export type GradientEditor = ReturnType<typeof useGradientEditor>
