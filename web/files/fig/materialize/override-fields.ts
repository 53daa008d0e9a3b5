import type { NodeChanges, SceneNode } from '../../../model/graph/nodes/node-types'
import type { Stroke } from '../../../model/graph/nodes/paint-types'
import { copyDict } from '../../../model/graph/nodes/dict'
import { nodeFieldsOf, type FieldContext } from '../import/node-fields'
import type { Rec } from '../import/kiwi-values'

/** Scene fields that an override or derived-data field sets. */
const OVERRIDE_FIELDS: Record<string, (keyof SceneNode)[]> = {
  textData: ['text', 'styleRuns'],
  fillPaints: ['fills'],
  strokePaints: ['strokes'],
  effects: ['effects'],
  visible: ['visible'],
  opacity: ['opacity'],
  name: ['name'],
  locked: ['locked'],
  size: ['width', 'height'],
  cornerRadius: ['cornerRadius', 'topLeftRadius', 'topRightRadius', 'bottomRightRadius', 'bottomLeftRadius'],
  rectangleTopLeftCornerRadius: ['topLeftRadius'],
  rectangleTopRightCornerRadius: ['topRightRadius'],
  rectangleBottomRightCornerRadius: ['bottomRightRadius'],
  rectangleBottomLeftCornerRadius: ['bottomLeftRadius'],
  rectangleCornerRadiiIndependent: ['independentCorners'],
  arcData: ['arcData'],
  stackSpacing: ['itemSpacing'],
  stackPrimarySizing: ['primaryAxisSizing'],
  stackCounterSizing: ['counterAxisSizing'],
  stackPrimaryAlignItems: ['primaryAxisAlign'],
  stackCounterAlignItems: ['counterAxisAlign'],
  stackChildPrimaryGrow: ['layoutGrow'],
  stackChildAlignSelf: ['layoutAlignSelf'],
  stackPositioning: ['layoutPositioning'],
  stackPaddingBottom: ['paddingBottom'],
  stackPaddingRight: ['paddingRight'],
  borderTopWeight: ['borderTopWeight'],
  borderRightWeight: ['borderRightWeight'],
  borderBottomWeight: ['borderBottomWeight'],
  borderLeftWeight: ['borderLeftWeight'],
  borderStrokeWeightsIndependent: ['independentStrokeWeights'],
  fontName: ['fontFamily', 'fontWeight', 'italic'],
  fontSize: ['fontSize'],
  textAlignHorizontal: ['textAlignHorizontal'],
  textAutoResize: ['textAutoResize'],
  lineHeight: ['lineHeight'],
  letterSpacing: ['letterSpacing'],
  maxLines: ['maxLines'],
  textTruncation: ['textTruncation'],
  textDecoration: ['textDecoration'],
}

/**
 * The scene-field changes an override record makes on `target`. Strokes keep the target's cap, join
 * and dashes; paint variable bindings are merged into the target's.
 */
export function overrideChanges(override: Rec, target: SceneNode, context: FieldContext): NodeChanges {
  const mapped = nodeFieldsOf({ ...override, type: 'TEXT' }, context) as unknown as Record<string, unknown>
  const out: Record<string, unknown> = {}
  for (const [field, sceneFields] of Object.entries(OVERRIDE_FIELDS)) {
    if (override[field] === undefined) continue
    for (const sceneField of sceneFields) out[sceneField] = mapped[sceneField]
  }
  if (override.stackVerticalPadding !== undefined) {
    out.paddingTop = mapped.paddingTop
    if (override.stackPaddingBottom === undefined) out.paddingBottom = mapped.paddingTop
  }
  if (override.stackHorizontalPadding !== undefined) {
    out.paddingLeft = mapped.paddingLeft
    if (override.stackPaddingRight === undefined) out.paddingRight = mapped.paddingLeft
  }
  if (override.frameMaskDisabled !== undefined) out.clipsContent = override.frameMaskDisabled === false
  if (out.strokes) {
    out.strokes = (out.strokes as Stroke[]).map((stroke, i) => {
      const own = target.strokes[i]
      return { ...stroke, cap: own?.cap ?? target.strokeCap, join: own?.join ?? target.strokeJoin, dashPattern: own?.dashPattern ?? target.dashPattern }
    })
  }
  if (out.fills || out.strokes) {
    const bindings = copyDict<string>(target.boundVariables)
    for (const [key, value] of Object.entries(mapped.boundVariables as Record<string, string>)) {
      if (key.startsWith('fills/') || key.startsWith('strokes/')) bindings[key] = value
    }
    out.boundVariables = bindings
  }
  if (out.text !== undefined && out.text !== target.text) out.derivedTextGlyphs = null
  return out as NodeChanges
}
