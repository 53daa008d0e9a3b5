// One colour shown as RGB, HSL, HSB, hex and OkHCL, with slider previews and edits of single channels.
import { computed, ref, toValue, type MaybeRefOrGetter } from 'vue'
import type { Color } from '../../model/graph/nodes/basic-types'
import { colorToHexDigits } from '../../model/graph/nodes/color'
import { normalizeOklch, oklchToRgb, rgbToOklch, type OklchColor } from '../../model/graph/nodes/oklch'
import { parseHexColor } from '../color/parse-hex'
import { clamp, hsbToRgb, hslToRgb, rgbToHsb, rgbToHsl, wrapHue } from './color-spaces'
import { hslHsbSliders, okhclSliders } from './slider-gradients'

export type ColorFieldFormat = 'rgb' | 'hsl' | 'hsb' | 'okhcl'
export type OkhclChannel = 'h' | 'c' | 'l' | 'a'

export const FIELD_OPTIONS: readonly { value: ColorFieldFormat; label: string }[] = [
  { value: 'rgb', label: 'RGB' },
  { value: 'hsl', label: 'HSL' },
  { value: 'hsb', label: 'HSB' },
  { value: 'okhcl', label: 'OkHCL' },
]

export interface RgbView {
  space: 'rgb'
  r: number
  g: number
  b: number
  alpha: number
}

export interface ColorModelOptions {
  color: MaybeRefOrGetter<Color>
  okhcl?: MaybeRefOrGetter<OklchColor | null | undefined>
  format?: MaybeRefOrGetter<ColorFieldFormat | undefined>
  defaultFormat?: ColorFieldFormat
  onUpdate?: (color: Color) => void
  onFormatChange?: (format: ColorFieldFormat) => void
  onUpdateOkHCL?: (changes: Partial<OklchColor>) => void
}

const OKHCL_CHANNELS: Record<OkhclChannel, (value: number) => number> = {
  h: wrapHue,
  c: (value) => Math.max(0, value),
  l: (value) => clamp(value, 0, 1),
  a: (value) => clamp(value, 0, 1),
}

const sameColor = (a: Color, b: Color) => a.r === b.r && a.g === b.g && a.b === b.b && a.a === b.a

export function useColorModel(options: ColorModelOptions) {
  const ownFormat = ref<ColorFieldFormat>(options.defaultFormat ?? 'rgb')
  const color = computed(() => toValue(options.color))
  const format = computed(() => toValue(options.format) ?? ownFormat.value)
  const hsl = computed(() => rgbToHsl(color.value))
  const hsb = computed(() => rgbToHsb(color.value))
  const okhcl = computed(() => normalizeOklch(toValue(options.okhcl) ?? rgbToOklch(color.value)))
  const rgb = computed<RgbView>(() => ({ space: 'rgb', r: color.value.r * 255, g: color.value.g * 255, b: color.value.b * 255, alpha: color.value.a }))
  const sliders = computed(() => hslHsbSliders(color.value, hsl.value, hsb.value))
  const okSliders = computed(() => okhclSliders(okhcl.value))

  function updateColor(next: Color): Color {
    if (!sameColor(next, color.value)) options.onUpdate?.(next)
    return next
  }

  return {
    color,
    format,
    hex: computed(() => colorToHexDigits(color.value)),
    rekaColor: rgb,
    rgb,
    hsl: computed(() => ({ space: 'hsl' as const, ...hsl.value, alpha: color.value.a })),
    hsb: computed(() => ({ space: 'hsb' as const, ...hsb.value, alpha: color.value.a })),
    okhcl,
    sliderPreview: computed(() => sliders.value.preview),
    sliderGradient: computed(() => sliders.value.gradient),
    okhclSliderPreview: computed(() => okSliders.value.preview),
    okhclSliderGradient: computed(() => okSliders.value.gradient),
    fieldOptions: FIELD_OPTIONS,
    setFormat(next: ColorFieldFormat): void {
      if (next === format.value) return
      ownFormat.value = next
      options.onFormatChange?.(next)
    },
    updateColor,
    /** Text that is no hex colour changes nothing: the current colour stays (it never turns black). */
    updateHex(text: string): Color {
      const parsed = parseHexColor(text)
      return parsed ? updateColor({ ...parsed, a: color.value.a }) : color.value
    },
    updateFromReka: (view: Omit<RgbView, 'space'>) =>
      updateColor({ r: clamp(view.r / 255, 0, 1), g: clamp(view.g / 255, 0, 1), b: clamp(view.b / 255, 0, 1), a: clamp(view.alpha, 0, 1) }),
    updateHue(hue: number): Color {
      const { s, b } = hsb.value
      return updateColor(hsbToRgb({ h: wrapHue(hue), s: s === 0 ? 100 : s, b: b === 0 ? 100 : b }, color.value.a))
    },
    updateAlpha: (alpha: number) => updateColor({ ...color.value, a: clamp(alpha, 0, 1) }),
    updateRGBChannel: (channel: 'r' | 'g' | 'b', value: number) => updateColor({ ...color.value, [channel]: clamp(value / 255, 0, 1) }),
    updateHSLChannel(channel: 'h' | 's' | 'l', value: number): Color {
      const next = { ...hsl.value, [channel]: channel === 'h' ? wrapHue(value) : clamp(value, 0, 100) }
      if (channel === 's' && hsl.value.s === 0 && next.s > 0 && (next.l === 0 || next.l === 100)) next.l = 50
      return updateColor(hslToRgb(next, color.value.a))
    },
    updateHSBChannel: (channel: 'h' | 's' | 'b', value: number) =>
      updateColor(hsbToRgb({ ...hsb.value, [channel]: channel === 'h' ? wrapHue(value) : clamp(value, 0, 100) }, color.value.a)),
    /** The owner stores the OkHCL record when it listens; otherwise the colour follows in sRGB. */
    updateOkHCLChannel(channel: OkhclChannel, value: number): Required<OklchColor> {
      if (!Object.hasOwn(OKHCL_CHANNELS, channel)) throw new Error('Unsupported OkHCL channel')
      const written = OKHCL_CHANNELS[channel](value)
      const current = okhcl.value
      if (current[channel] === written) return current
      const merged = { ...current, [channel]: written }
      if (options.onUpdateOkHCL) options.onUpdateOkHCL({ [channel]: written })
      else updateColor(oklchToRgb(merged))
      return merged
    },
  }
}

export type ColorModel = ReturnType<typeof useColorModel>
