// The colours behind the colour sliders: thumb previews and the CSS gradients of their tracks.
import type { Color } from '../../model/graph/nodes/basic-types'
import { colorToCssRgb } from '../../model/graph/nodes/color'
import { oklchToRgb, type OklchColor } from '../../model/graph/nodes/oklch'
import { hsbToRgb, hslToRgb, type Hsb, type Hsl } from './color-spaces'

export const OKHCL_MAX_CHROMA = 0.4
const OKHCL_LIGHTNESS_STOPS = [0, 0.5, 1]

export function gradientCss(stops: readonly Color[]): string {
  return `background: linear-gradient(to right, ${stops.map(colorToCssRgb).join(', ')});`
}

export function hslHsbSliders(color: Color, hsl: Hsl, hsb: Hsb) {
  const own = colorToCssRgb(color)
  return {
    preview: {
      hue: colorToCssRgb(hsbToRgb({ h: hsb.h, s: 100, b: 100 })),
      hslSaturation: own,
      hslLightness: own,
      hsbSaturation: own,
      hsbBrightness: own,
    },
    gradient: {
      hslSaturation: gradientCss([0, 100].map((s) => hslToRgb({ ...hsl, s }))),
      hslLightness: gradientCss([0, 50, 100].map((l) => hslToRgb({ ...hsl, l }))),
      hsbSaturation: gradientCss([0, 100].map((s) => hsbToRgb({ ...hsb, s }))),
      hsbBrightness: gradientCss([0, 100].map((b) => hsbToRgb({ ...hsb, b }))),
    },
  }
}

/** The hue thumb stays visible: some chroma, and a middle lightness when the colour is black or white. */
export function okhclSliders(okhcl: Required<OklchColor>) {
  const own = colorToCssRgb(oklchToRgb(okhcl))
  const hueLightness = okhcl.l === 0 || okhcl.l === 1 ? 0.7 : okhcl.l
  return {
    preview: {
      hue: colorToCssRgb(oklchToRgb({ h: okhcl.h, c: Math.max(okhcl.c, 0.15), l: hueLightness, a: 1 })),
      chroma: own,
      lightness: own,
    },
    gradient: {
      chroma: gradientCss([0, OKHCL_MAX_CHROMA].map((c) => oklchToRgb({ ...okhcl, c }))),
      lightness: gradientCss(OKHCL_LIGHTNESS_STOPS.map((l) => oklchToRgb({ ...okhcl, l }))),
    },
  }
}
