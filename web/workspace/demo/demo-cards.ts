// The demo's loose cards, typography rows and shapes at the top level of the page.
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import { autoLayout, type DemoBuilder } from './demo-builder'
import { border, linear, palette as c, rgb, solid } from './demo-paints'

function gradientCard(b: DemoBuilder, name: string, x: number, label: string, fill: ReturnType<typeof linear>): void {
  const card = b.node('FRAME', null, name, [x, 660, 180, 120], { cornerRadius: 16, fills: [fill] }).id
  b.text(card, 'Label', label, { size: 14, weight: 600, color: c.white }, { x: 20, y: 80 })
}

const TYPOGRAPHY: [string, number, number, NodeChanges][] = [
  ['Heading', 24, 700, {}],
  ['Subheading', 16, 600, {}],
  ['Body text — The quick brown fox jumps.', 13, 400, {}],
  ['Ligatures off — office affine', 13, 500, { fontFeatures: [{ tag: 'LIGA', enabled: false }] }],
  ['Raw OT tags — DLIG on · KERN off', 11, 500, { fontFeatures: [{ tag: 'DLIG', enabled: true }, { tag: 'KERN', enabled: false }] }],
  ['Wavy underline from imported .fig', 13, 500, { textDecoration: 'UNDERLINE', textDecorationStyle: 'WAVY', textDecorationFills: [solid(c.red)], textDecorationThickness: 1.6 }],
  ['Dotted underline + custom thickness', 13, 500, { textDecoration: 'UNDERLINE', textDecorationStyle: 'DOTTED', textDecorationFills: [solid(c.blue)], textDecorationThickness: 2 }],
]

export function buildLooseCards(b: DemoBuilder): void {
  gradientCard(b, 'Gradient Card', 60, 'Linear Gradient', linear([rgb(0.99, 0.37, 0.33), 0], [rgb(0.93, 0.18, 0.65), 0.5], [rgb(0.55, 0.28, 0.96), 1]))
  gradientCard(b, 'Ocean', 260, 'Ocean Breeze', linear(rgb(0.04, 0.82, 0.67), rgb(0.13, 0.45, 0.96)))
  gradientCard(b, 'Sunset', 460, 'Warm Sunset', linear(rgb(1, 0.6, 0.2), rgb(0.96, 0.26, 0.21)))

  const typography = b.node('FRAME', null, 'Typography, OpenType & Decorations', [700, 660, 320, 210], {
    cornerRadius: 12,
    fills: [solid(c.white)],
    strokes: border(c.gray200),
    ...autoLayout({ mode: 'VERTICAL', primary: 'FIXED', counter: 'FIXED', spacing: 6, padding: [16, 20] }),
  }).id
  for (const [text, size, weight, extra] of TYPOGRAPHY) {
    b.text(typography, text.split(' ')[0] ?? text, text, { size, weight, color: c.black, resize: 'HEIGHT', stretch: true }, {
      width: 280,
      height: size + 4,
      textDecoration: 'NONE',
      textDecorationStyle: 'SOLID',
      textDecorationFills: [],
      textDecorationThickness: null,
      ...extra,
    })
  }

  b.node('ELLIPSE', null, 'Circle', [1060, 680, 80, 80], { fills: [linear(c.purple, c.blue)] })
  b.node('RECTANGLE', null, 'Square', [1160, 680, 80, 80], { cornerRadius: 16, fills: [linear(c.green, c.teal)] })
  b.node('ELLIPSE', null, 'Circle', [1260, 680, 80, 80], { fills: [linear(c.orange, c.red)] })
}
