// A fill's category, swatch look and conversions between solid, gradient and image paints.
// Not fill-binding/use-fill-controls, which binds the fill section's colours to variables.
import { computed } from 'vue'
import type { Color, Matrix } from '../../model/graph/nodes/basic-types'
import { colorToCssRgb } from '../../model/graph/nodes/color'
import type { Fill, FillType, GradientStop } from '../../model/graph/nodes/paint-types'

export type FillCategory = 'SOLID' | 'GRADIENT' | 'IMAGE'

const GRADIENT_TYPES: readonly FillType[] = ['GRADIENT_LINEAR', 'GRADIENT_RADIAL', 'GRADIENT_ANGULAR', 'GRADIENT_DIAMOND']

export const LINEAR_GRADIENT_TRANSFORM: Matrix = { m00: 1, m01: 0, m02: 0, m10: 0, m11: 0, m12: 0.5 }

export function fillCategory(type: FillType): FillCategory {
  if (GRADIENT_TYPES.includes(type)) return 'GRADIENT'
  return type === 'IMAGE' ? 'IMAGE' : 'SOLID'
}

export function withAlpha(color: Color, factor: number): Color {
  return { ...color, a: color.a * factor }
}

/** "linear-gradient(to right, …)" of the stops, each alpha multiplied by `opacity`. */
export function stopsBackground(stops: readonly GradientStop[], opacity = 1): string {
  const parts = stops.map((stop) => `${colorToCssRgb(withAlpha(stop.color, opacity))} ${stop.position * 100}%`)
  return `linear-gradient(to right, ${parts.join(', ')})`
}

export function swatchBackground(fill: Fill): string {
  const stops = fill.gradientStops
  if (fillCategory(fill.type) === 'GRADIENT' && stops && stops.length > 0) return stopsBackground(stops, fill.opacity)
  return colorToCssRgb(withAlpha(fill.color, fill.opacity))
}

export function isTransparentFill(fill: Fill): boolean {
  if (fill.opacity < 1) return true
  if (fillCategory(fill.type) === 'GRADIENT' && fill.gradientStops) return fill.gradientStops.some((stop) => stop.color.a < 1)
  return fill.color.a < 1
}

const copyStops = (stops: readonly GradientStop[]) => stops.map((stop) => ({ color: { ...stop.color }, position: stop.position }))

export function useFillControls(fill: () => Fill, update: (fill: Fill) => void) {
  const category = computed(() => fillCategory(fill().type))
  return {
    category,
    transparent: computed(() => isTransparentFill(fill())),
    swatchBackground: computed(() => swatchBackground(fill())),
    toSolid() {
      if (category.value === 'SOLID') return
      const current = fill()
      const first = current.gradientStops?.[0]
      update({ ...current, type: 'SOLID', color: { ...(first ? first.color : current.color) } })
    },
    toGradient() {
      if (category.value === 'GRADIENT') return
      const current = fill()
      const stops = current.gradientStops?.length
        ? copyStops(current.gradientStops)
        : [
            { color: { ...current.color }, position: 0 },
            { color: { r: 1, g: 1, b: 1, a: 1 }, position: 1 },
          ]
      update({ ...current, type: 'GRADIENT_LINEAR', gradientStops: stops, gradientTransform: { ...LINEAR_GRADIENT_TRANSFORM } })
    },
    toImage() {
      if (category.value === 'IMAGE') return
      update({ ...fill(), type: 'IMAGE' })
    },
  }
}
