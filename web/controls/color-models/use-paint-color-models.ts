// The colour format of each fill and stroke in the sections, and their stored OkHCL colours.
import { reactive } from 'vue'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { fillOklchAnnotation, setFillOklchColor, setStrokeOklchColor, strokeOklchAnnotation, type PaintKind } from '../../model/graph/nodes/oklch-annotations'
import { rgbToOklch, type OklchColor } from '../../model/graph/nodes/oklch'
import { fillColorInfo, strokeColorInfo } from '../../render/color/color-info'
import { useEditor } from '../../canvas/editor-injection'
import { FIELD_OPTIONS, type ColorFieldFormat } from './use-color-model'

const KIND = {
  fill: { paints: 'fills', read: fillOklchAnnotation, write: setFillOklchColor, info: fillColorInfo },
  stroke: { paints: 'strokes', read: strokeOklchAnnotation, write: setStrokeOklchColor, info: strokeColorInfo },
} as const

export function usePaintColorModels() {
  const store = useEditor()
  /** The format chosen per paint ("kind:node id:index") while the section lives. */
  const chosen = reactive(new Map<string, ColorFieldFormat>())
  const key = (kind: PaintKind, node: SceneNode, index: number) => `${kind}:${node.id}:${index}`
  const stored = (kind: PaintKind, node: SceneNode | null, index: number): OklchColor | null => (node ? (KIND[kind].read(node, index)?.color ?? null) : null)
  const paint = (kind: PaintKind, node: SceneNode, index: number) => node[KIND[kind].paints][index]

  /** Writes the paint's OkHCL colour (its sRGB colour, opacity and record) as one step. */
  function writeOkhcl(kind: PaintKind, node: SceneNode, index: number, color: OklchColor, label: string): void {
    const current = store.graph.getNode(node.id)
    if (!current || !paint(kind, current, index)) return
    store.updateNodeWithUndo(node.id, KIND[kind].write(current, index, color), label)
  }
  function previewInfo(kind: PaintKind, node: SceneNode | null, index: number) {
    const documentColorSpace = store.graph.documentColorSpace
    const entry = node ? paint(kind, node, index) : undefined
    if (!node || !entry || !stored(kind, node, index)) return { previewColorSpace: documentColorSpace, clipped: false }
    const info = KIND[kind].info(entry, index, node, { documentColorSpace })
    return { previewColorSpace: info.targetSpace, clipped: info.clipped }
  }
  function setFieldFormat(kind: PaintKind, node: SceneNode, index: number, format: ColorFieldFormat): void {
    chosen.set(key(kind, node, index), format)
    const entry = paint(kind, node, index)
    if (format === 'okhcl' && entry) {
      writeOkhcl(kind, node, index, { ...rgbToOklch(entry.color), a: entry.opacity * entry.color.a }, `Update ${kind} color model`)
    }
  }
  function updateOkhcl(kind: PaintKind, node: SceneNode, index: number, changes: Partial<OklchColor>): void {
    const entry = paint(kind, node, index)
    if (!entry) return
    const base = stored(kind, node, index) ?? rgbToOklch({ ...entry.color, a: entry.color.a * entry.opacity })
    writeOkhcl(kind, node, index, { ...base, ...changes }, `Change ${kind} OkHCL`)
  }

  return {
    getFillOkHCLColor: (node: SceneNode | null, index: number) => stored('fill', node, index),
    getStrokeOkHCLColor: (node: SceneNode | null, index: number) => stored('stroke', node, index),
    getFillPreviewInfo: (node: SceneNode | null, index: number) => previewInfo('fill', node, index),
    getStrokePreviewInfo: (node: SceneNode | null, index: number) => previewInfo('stroke', node, index),
    getFieldFormat(node: SceneNode | null, index: number, kind: PaintKind): ColorFieldFormat {
      if (!node) return 'rgb'
      return chosen.get(key(kind, node, index)) ?? (stored(kind, node, index) ? 'okhcl' : 'rgb')
    },
    setFillFieldFormat: (node: SceneNode, index: number, format: ColorFieldFormat) => setFieldFormat('fill', node, index, format),
    setStrokeFieldFormat: (node: SceneNode, index: number, format: ColorFieldFormat) => setFieldFormat('stroke', node, index, format),
    updateFillOkHCL: (node: SceneNode, index: number, changes: Partial<OklchColor>) => updateOkhcl('fill', node, index, changes),
    updateStrokeOkHCL: (node: SceneNode, index: number, changes: Partial<OklchColor>) => updateOkhcl('stroke', node, index, changes),
    fieldOptions: FIELD_OPTIONS,
  }
}
