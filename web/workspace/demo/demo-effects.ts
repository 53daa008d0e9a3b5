// The demo's Effects section: shadows, blurs, blend modes, masks, corner smoothing and effect blends.
import type { Color } from '../../model/graph/nodes/basic-types'
import type { DemoBuilder } from './demo-builder'
import { blur, border, dropShadow, innerShadow, linear, palette as c, rgb, solid } from './demo-paints'

const black = (alpha: number): Color => rgb(0, 0, 0, alpha)

export function buildEffectsSection(b: DemoBuilder): void {
  const section = b.node('SECTION', null, 'Effects', [60, 840, 920, 780], { fills: [solid(c.white)] }).id
  const heading = (text: string, x: number, y: number, width?: number) =>
    b.text(section, 'Label', text, { size: 13, weight: 600, color: c.gray500, resize: width ? 'NONE' : 'WIDTH_AND_HEIGHT' }, { x, y, ...(width ? { width, height: 20 } : {}) })
  const label = (parent: string, text: string, x = 16, y = 40, color: Color = c.gray500) => b.text(parent, 'Label', text, { size: 13, weight: 500, color }, { x, y })

  heading('Drop Shadow', 32, 48)
  const drops: [string, string, ReturnType<typeof dropShadow>, Color?][] = [
    ['Subtle Shadow', 'Subtle', dropShadow(0, 2, 8, 0, black(0.08))],
    ['Medium Shadow', 'Medium', dropShadow(0, 4, 16, 0, black(0.15))],
    ['Heavy Shadow', 'Heavy', dropShadow(0, 8, 24, 0, black(0.2))],
    ['Spread Shadow', 'With Spread', dropShadow(0, 4, 12, 8, rgb(0.23, 0.51, 0.96, 0.3)), c.blue],
  ]
  drops.forEach(([name, text, shadow, color], index) => {
    const card = b.node('FRAME', section, name, [32 + index * 188, 76, 160, 100], { cornerRadius: 12, fills: [solid(c.white)], effects: [shadow] }).id
    label(card, text, 16, 40, color ?? c.gray500)
  })

  heading('Inner Shadow', 32, 208)
  const insetLight = b.node('FRAME', section, 'Inset Light', [32, 236, 160, 100], { cornerRadius: 12, fills: [solid(c.gray100)], effects: [innerShadow(0, 2, 6, 0, black(0.12))] }).id
  label(insetLight, 'Inset')
  const insetSpread = b.node('FRAME', section, 'Inset with Spread', [220, 236, 160, 100], { cornerRadius: 12, fills: [solid(c.gray100)], effects: [innerShadow(0, 2, 8, 4, black(0.15))] }).id
  label(insetSpread, 'Inset + Spread')
  b.node('ELLIPSE', section, 'Inset Circle', [408, 236, 100, 100], { fills: [linear(rgb(0.93, 0.94, 1), rgb(0.85, 0.86, 0.95))], effects: [innerShadow(0, 4, 12, 0, rgb(0.38, 0.35, 0.95, 0.3))] })
  const combined = b.node('FRAME', section, 'Combined', [536, 236, 160, 100], { cornerRadius: 12, fills: [solid(c.white)], effects: [dropShadow(0, 4, 16, 0, black(0.12)), innerShadow(0, 1, 2, 0, black(0.06))] }).id
  label(combined, 'Drop + Inner')

  heading('Text Shadow & Blur', 32, 368)
  b.text(section, 'Text Shadow', 'Glyph Shadow', { size: 28, weight: 700, color: c.black, resize: 'NONE' }, { x: 32, y: 400, width: 200, height: 36, effects: [dropShadow(2, 2, 4, 0, rgb(0.23, 0.51, 0.96, 0.5))] })
  b.text(section, 'Text Inner', 'Inner Glow', { size: 28, weight: 700, color: c.indigo, resize: 'NONE' }, { x: 260, y: 400, width: 200, height: 36, effects: [innerShadow(0, -1, 3, 0, rgb(1, 1, 1, 0.6))] })
  b.node('RECTANGLE', section, 'Layer Blur', [500, 392, 120, 50], { cornerRadius: 10, fills: [linear(c.purple, c.blue)], effects: [blur('LAYER_BLUR', 4)] })
  const glass = b.node('FRAME', section, 'Glass Card', [652, 368, 200, 80], { cornerRadius: 16, fills: [solid(rgb(1, 1, 1, 0.3))], strokes: border(rgb(1, 1, 1, 0.4)), effects: [blur('BACKGROUND_BLUR', 16)] }).id
  b.text(glass, 'Label', 'Glassmorphism', { size: 14, weight: 600, color: c.black }, { x: 20, y: 30 })

  heading('Blend modes & masks', 32, 488, 240)
  const stack = b.node('FRAME', section, 'Blend Mode Stack', [32, 520, 256, 92], { cornerRadius: 16, fills: [solid(c.gray50)], strokes: border(c.gray200) }).id
  b.node('ELLIPSE', stack, 'Multiply Blue', [24, 18, 72, 72], { fills: [solid(rgb(0.16, 0.46, 1, 0.8))], blendMode: 'MULTIPLY' })
  b.node('ELLIPSE', stack, 'Multiply Red', [70, 18, 72, 72], { fills: [solid(rgb(1, 0.22, 0.34, 0.8))], blendMode: 'MULTIPLY' })
  b.node('ELLIPSE', stack, 'Screen Gold', [116, 18, 72, 72], { fills: [solid(rgb(1, 0.72, 0.16, 0.72))], blendMode: 'SCREEN' })
  b.text(stack, 'Label', 'Multiply\n+ Screen', { size: 12, weight: 600, color: c.gray500 }, { x: 168, y: 32, lineHeight: 16 })

  const fillBlend = b.node('FRAME', section, 'Fill Blend Card', [312, 520, 204, 92], {
    cornerRadius: 16,
    fills: [linear(c.purple, c.blue), { ...solid(c.orange, 0.7), blendMode: 'OVERLAY' }],
    effects: [dropShadow(0, 6, 18, 0, rgb(0.23, 0.51, 0.96, 0.2))],
  }).id
  b.text(fillBlend, 'Label', 'Overlay fill', { size: 16, weight: 700, color: c.white }, { x: 20, y: 32 })

  const masks = b.node('FRAME', section, 'Mask Stack Card', [540, 520, 300, 92], { cornerRadius: 16, fills: [solid(c.gray50)], strokes: border(c.gray200), clipsContent: true }).id
  b.node('RECTANGLE', masks, 'Backdrop', [0, 0, 300, 92], { fills: [solid(rgb(0.08, 0.1, 0.18))] })
  b.text(masks, 'Label', 'Sibling mask stack\nfrom imported files', { size: 13, weight: 500, color: c.white }, { x: 104, y: 26, lineHeight: 17 })
  b.node('ELLIPSE', masks, 'Avatar Mask', [22, 16, 60, 60], { fills: [solid(c.white)], isMask: true, maskType: 'ALPHA' })
  const stripes: [string, number, Color][] = [['Masked Stripe A', 12, c.blue], ['Masked Stripe B', 36, c.purple], ['Masked Stripe C', 60, c.teal]]
  for (const [name, y, color] of stripes) b.node('RECTANGLE', masks, name, [14, y, 84, 28], { rotation: -20, fills: [solid(color)] })

  heading('Corner smoothing & effect blends', 32, 644, 280)
  const smooth = b.node('FRAME', section, 'Smooth Corner Comparison', [32, 676, 256, 104], { cornerRadius: 16, fills: [solid(c.gray50)], strokes: border(c.gray200) }).id
  b.node('RECTANGLE', smooth, 'Regular Radius', [24, 18, 58, 58], { cornerRadius: 18, fills: [solid(c.blue)] })
  b.node('RECTANGLE', smooth, 'Smoothed Radius', [102, 18, 58, 58], { cornerRadius: 18, cornerSmoothing: 0.9, fills: [solid(c.purple)] })
  b.text(smooth, 'Label', 'Radius\n+ smooth', { size: 12, weight: 600, color: c.gray500 }, { x: 176, y: 32, lineHeight: 16 })

  const independent = b.node('FRAME', section, 'Independent Smooth Corners', [312, 676, 204, 104], {
    cornerRadius: 28,
    cornerSmoothing: 1,
    independentCorners: true,
    topLeftRadius: 36,
    topRightRadius: 10,
    bottomRightRadius: 36,
    bottomLeftRadius: 10,
    fills: [linear(c.teal, c.blue)],
    effects: [dropShadow(0, 8, 20, 0, rgb(0.08, 0.73, 0.73, 0.24))],
  }).id
  b.text(independent, 'Label', 'Independent corners', { size: 15, weight: 700, color: c.white }, { x: 20, y: 40 })

  const effectBlend = b.node('FRAME', section, 'Effect Blend Card', [540, 676, 300, 104], { cornerRadius: 18, fills: [solid(rgb(0.08, 0.1, 0.18))], clipsContent: true }).id
  b.node('ELLIPSE', effectBlend, 'Glow Base', [22, 14, 76, 76], { fills: [solid(rgb(0.24, 0.46, 1))] })
  b.node('RECTANGLE', effectBlend, 'Screen Shadow Blend', [70, 22, 96, 60], {
    cornerRadius: 22,
    cornerSmoothing: 0.85,
    fills: [solid(rgb(0.58, 0.27, 0.95, 0.7))],
    effects: [{ ...dropShadow(0, 0, 28, 0, rgb(0.56, 0.33, 1, 0.72)), blendMode: 'SCREEN' }],
  })
  b.text(effectBlend, 'Label', 'Screen\nshadow', { size: 13, weight: 700, color: c.white }, { x: 188, y: 34 })
}
