// The document's colour space. Assigning relabels the stored colours; converting re-expresses every
// colour in the new space (clipped to its gamut) and is one step, so the exact old values come back.
import type { Color } from '../../graph/nodes/basic-types'
import type { NodeChanges, SceneNode } from '../../graph/nodes/node-types'
import { mapIntoGamut, p3ToRgb, rgbToOklch, type GamutSpace } from '../../graph/nodes/oklch'
import type { Fill } from '../../graph/nodes/paint-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorContext } from '../editor-context'

type ColorSpaceContext = Pick<EditorContext, 'graph' | 'undo' | 'requestRender'>

export function convertColor(color: Color, from: GamutSpace, to: GamutSpace): Color {
  const srgb = from === 'display-p3' ? p3ToRgb(color) : color
  return mapIntoGamut(rgbToOklch(srgb), to)
}

/** The colour fields of one node in the new space; only the lists that hold colours. */
function convertedFields(node: SceneNode, from: GamutSpace, to: GamutSpace): NodeChanges {
  const convert = (color: Color) => convertColor(color, from, to)
  const fill = (entry: Fill): Fill => {
    if (entry.type === 'SOLID') {
      const color = convert(entry.color)
      return { ...entry, color, opacity: color.a }
    }
    return entry.gradientStops ? { ...entry, gradientStops: entry.gradientStops.map((stop) => ({ ...stop, color: convert(stop.color) })) } : entry
  }
  const changes: NodeChanges = {}
  if (node.fills.length > 0) changes.fills = node.fills.map(fill)
  if (node.strokes.length > 0) changes.strokes = node.strokes.map((stroke) => {
    const color = convert(stroke.color)
    return { ...stroke, color, opacity: color.a }
  })
  if (node.effects.length > 0) changes.effects = node.effects.map((effect) => ({ ...effect, color: convert(effect.color) }))
  if (node.styleRuns.some((run) => run.style.fills)) {
    changes.styleRuns = node.styleRuns.map((run) =>
      run.style.fills ? { ...run, style: { ...run.style, fills: run.style.fills.map((entry) => (entry.type === 'SOLID' ? { ...entry, color: convert(entry.color) } : entry)) } } : run,
    )
  }
  return changes
}

type ColorFields = Map<string, NodeChanges>

/** The current values of the fields a conversion replaces; the stored lists are never edited in place. */
function currentFields(graph: SceneGraph, converted: ColorFields): ColorFields {
  const current: ColorFields = new Map()
  for (const [id, fields] of converted) {
    const node = graph.getNode(id) as unknown as Record<string, unknown>
    current.set(id, Object.fromEntries(Object.keys(fields).map((key) => [key, node[key]])) as NodeChanges)
  }
  return current
}

/**
 * `populateAllPages` builds the pages a lazily opened document left for later: a conversion must
 * reach every colour of the document, not only those of the pages shown so far.
 */
export function createDocumentColorSpace(ctx: ColorSpaceContext, populateAllPages: (graph: SceneGraph) => boolean | Promise<boolean>) {
  const write = (graph: SceneGraph, space: GamutSpace, fields: ColorFields) => () => {
    for (const [id, values] of fields) if (graph.getNode(id)) graph.updateNode(id, values)
    graph.documentColorSpace = space
    ctx.requestRender()
  }

  return {
    /** Assigning takes effect at once; converting once every page is built. */
    async setDocumentColorSpace(space: GamutSpace, mode: 'assign' | 'convert' = 'assign'): Promise<void> {
      const graph = ctx.graph
      if (graph.documentColorSpace === space) return
      if (mode === 'assign') {
        graph.documentColorSpace = space
        ctx.requestRender()
        return
      }
      await populateAllPages(graph)
      const from = graph.documentColorSpace
      if (from === space) return
      const after: ColorFields = new Map()
      for (const node of graph.getAllNodes()) {
        const fields = convertedFields(node, from, space)
        if (Object.keys(fields).length > 0) after.set(node.id, fields)
      }
      const before = currentFields(graph, after)
      write(graph, space, after)()
      ctx.undo.push({ label: 'Convert color space', forward: write(graph, space, after), inverse: write(graph, from, before) })
    },
  }
}
