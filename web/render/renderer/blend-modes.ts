// Node and paint blend modes as CanvasKit blend modes.
import type { BlendMode as CanvasKitBlendMode, CanvasKit } from 'canvaskit-wasm'
import type { BlendMode } from '../../model/graph/nodes/paint-types'

const NAMES: Partial<Record<BlendMode, keyof CanvasKit['BlendMode']>> = {
  DARKEN: 'Darken',
  MULTIPLY: 'Multiply',
  COLOR_BURN: 'ColorBurn',
  LIGHTEN: 'Lighten',
  SCREEN: 'Screen',
  COLOR_DODGE: 'ColorDodge',
  OVERLAY: 'Overlay',
  SOFT_LIGHT: 'SoftLight',
  HARD_LIGHT: 'HardLight',
  DIFFERENCE: 'Difference',
  EXCLUSION: 'Exclusion',
  HUE: 'Hue',
  SATURATION: 'Saturation',
  COLOR: 'Color',
  LUMINOSITY: 'Luminosity',
}

/** NORMAL, PASS_THROUGH, an absent or an unknown mode draw over what is there. */
export function canvasKitBlendMode(ck: CanvasKit, mode: BlendMode | undefined): CanvasKitBlendMode {
  const name = mode ? NAMES[mode] : undefined
  return name ? (ck.BlendMode[name] as CanvasKitBlendMode) : ck.BlendMode.SrcOver
}

const MIXING = new Set(Object.keys(NAMES))

/** A node whose blend mode mixes with what lies behind it draws into a layer of its own. */
export const needsIsolation = (mode: BlendMode | undefined) => !!mode && MIXING.has(mode)
