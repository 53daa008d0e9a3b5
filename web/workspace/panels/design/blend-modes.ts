// The blend modes the panel offers, in order, with the message key of each label.
import type { BlendMode } from '../../../model/graph/nodes/paint-types'
import type { DesignMessages } from '../../messages/namespaces/design'

type DesignTexts = ReturnType<DesignMessages['get']>

const MODES: readonly [BlendMode, keyof DesignTexts][] = [
  ['PASS_THROUGH', 'passThrough'],
  ['NORMAL', 'normal'],
  ['DARKEN', 'darken'],
  ['MULTIPLY', 'multiply'],
  ['COLOR_BURN', 'colorBurn'],
  ['LIGHTEN', 'lighten'],
  ['SCREEN', 'screen'],
  ['COLOR_DODGE', 'colorDodge'],
  ['OVERLAY', 'overlay'],
  ['SOFT_LIGHT', 'softLight'],
  ['HARD_LIGHT', 'hardLight'],
  ['DIFFERENCE', 'difference'],
  ['EXCLUSION', 'exclusion'],
  ['HUE', 'hue'],
  ['SATURATION', 'saturation'],
  ['COLOR', 'color'],
  ['LUMINOSITY', 'luminosity'],
]

/** Layer blending offers pass-through; paints and effects do not. */
export function blendModeOptions(texts: DesignTexts, withPassThrough: boolean) {
  return MODES.filter(([mode]) => withPassThrough || mode !== 'PASS_THROUGH').map(([value, key]) => ({ value, label: texts[key] as string }))
}
