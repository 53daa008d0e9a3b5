// The demo's App Preview section: a dashboard with instances in an auto-layout header.
import { autoLayout, type DemoBuilder } from './demo-builder'
import type { DemoComponents } from './demo-components'
import { border, linear, palette as c, solid } from './demo-paints'

export interface DemoPreview {
  dashboard: string
  sidebar: string
  header: string
  pageTitle: string
  chartTitle: string
}

const BAR_HEIGHTS = [60, 90, 72, 110, 95, 130, 100, 80, 120, 140, 115, 88]

export function buildAppPreview(b: DemoBuilder, components: DemoComponents): DemoPreview {
  const section = b.node('SECTION', null, 'App Preview', [1040, 60, 560, 540]).id
  const dashboard = b.node('FRAME', section, 'Dashboard', [20, 48, 520, 460], { fills: [solid(c.gray50)], strokes: border(c.gray200), clipsContent: true }).id
  const sidebar = b.node('RECTANGLE', dashboard, 'Sidebar', [0, 0, 56, 460], { fills: [solid(c.white)], strokes: border(c.gray200) }).id
  for (let n = 1; n <= 5; n++) b.node('ELLIPSE', dashboard, `Nav ${n}`, [18, 20 + 40 * (n - 1), 20, 20], { fills: [solid(n === 1 ? c.blue : c.gray200)] })

  const header = b.node('FRAME', dashboard, 'Header', [56, 0, 464, 52], {
    fills: [solid(c.white)],
    strokes: border(c.gray200),
    ...autoLayout({ mode: 'HORIZONTAL', primary: 'FIXED', counter: 'FIXED', align: 'SPACE_BETWEEN', cross: 'CENTER', padding: [0, 20, 0, 20], spacing: 8 }),
  }).id
  const pageTitle = b.text(header, 'Page Title', 'Dashboard', { size: 16, weight: 600, color: c.black }).id
  b.store.components.createInstanceFromComponent(components.badge, 264, 15, header)
  b.store.components.createInstanceFromComponent(components.buttonPrimary, 324, 6, header)

  const stats: [string, string, string, keyof typeof c][] = [
    ['Revenue', '$12,480', '+14%', 'green'],
    ['Users', '3,842', '+8%', 'blue'],
    ['Orders', '1,249', '-3%', 'red'],
  ]
  stats.forEach(([name, value, change, color], index) => {
    const card = b.node('FRAME', dashboard, name, [76 + index * 152, 72, 140, 88], {
      cornerRadius: 10,
      fills: [solid(c.white)],
      strokes: border(c.gray200),
      ...autoLayout({ mode: 'VERTICAL', primary: 'FIXED', counter: 'FIXED', spacing: 4, padding: [14, 16] }),
    }).id
    b.text(card, 'Label', name, { size: 11, weight: 500, color: c.gray500, resize: 'HEIGHT', stretch: true }, { width: 108 })
    b.text(card, 'Value', value, { size: 22, weight: 700, color: c.black, resize: 'HEIGHT', stretch: true }, { width: 108 })
    b.text(card, 'Badge', change, { size: 11, weight: 600, color: c[color], resize: 'HEIGHT', stretch: true }, { width: 108 })
  })

  const chart = b.node('FRAME', dashboard, 'Chart', [76, 180, 424, 200], { cornerRadius: 10, fills: [solid(c.white)], strokes: border(c.gray200) }).id
  const chartTitle = b.text(chart, 'Chart Title', 'Revenue over time', { size: 13, weight: 600, color: c.black }, { x: 16, y: 16 }).id
  BAR_HEIGHTS.forEach((height, index) =>
    b.node('RECTANGLE', chart, `Bar ${index + 1}`, [16 + 34 * index, 180 - height, 24, height], { cornerRadius: 4, fills: [linear(c.blue, c.indigo)] }),
  )

  const table = b.node('FRAME', dashboard, 'Table Header', [76, 400, 424, 40], {
    fills: [solid(c.white)],
    strokes: border(c.gray200),
    ...autoLayout({ mode: 'HORIZONTAL', primary: 'FIXED', counter: 'HUG', align: 'SPACE_BETWEEN', cross: 'CENTER', padding: [10, 16], spacing: 16 }),
  }).id
  for (const label of ['Name', 'Status', 'Amount', 'Date']) b.text(table, label, label, { size: 12, weight: 600, color: c.gray500 })
  return { dashboard, sidebar, header, pageTitle, chartTitle }
}
