import type { SceneNode } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import { estimateTextSizeForTests } from './fake-text-measurer'
import type { LayoutAdapter } from './layout-adapter'
import type { TextMeasurer, TextSize } from './text-measurer'

export type LayoutCall = ['computeAllLayouts', string] | ['computeNodeLayout', string]

function isFlowChild(node: SceneNode): boolean {
  return node.visible && node.layoutPositioning !== 'ABSOLUTE'
}

function offsetFor(align: SceneNode['counterAxisAlign'], free: number): number {
  if (align === 'CENTER') return free / 2
  if (align === 'MAX') return free
  return 0
}

/**
 * A layout engine for tests. It stacks the flow children of HORIZONTAL and VERTICAL frames one
 * after another with the frame's padding and `itemSpacing`, aligns them on the cross axis (MIN,
 * CENTER, MAX), sizes auto-resizing texts with the measurer (or the estimate) and lets HUG axes
 * take their content's size; nested auto-layout frames are laid out first. Wrapping, growing,
 * stretching and grids are not modelled: GRID frames are only recorded. Every call is logged.
 */
export class FakeLayoutAdapter implements LayoutAdapter {
  readonly calls: LayoutCall[] = []
  private measurer: TextMeasurer | undefined

  computeAllLayouts(graph: SceneGraph, rootId: string = graph.rootId): void {
    this.calls.push(['computeAllLayouts', rootId])
    const order: SceneNode[] = []
    const visit = (id: string, seen: Set<string>): void => {
      const node = graph.getNode(id)
      if (!node || seen.has(id)) return
      seen.add(id)
      for (const childId of node.childIds) visit(childId, seen)
      order.push(node)
    }
    visit(rootId, new Set())
    for (const node of order) {
      if (node.layoutMode !== 'NONE' && !(node.type === 'INSTANCE' && node.source.format === 'fig')) {
        this.computeNodeLayout(graph, node.id)
      }
    }
  }

  *layoutSteps(graph: SceneGraph, rootId: string = graph.rootId): Generator<void, void, void> {
    this.computeAllLayouts(graph, rootId)
  }

  computeNodeLayout(graph: SceneGraph, frameId: string): void {
    this.calls.push(['computeNodeLayout', frameId])
    graph.withLayoutMutations(() => this.layOut(graph, frameId, new Set()))
  }

  setTextMeasurer(measurer: TextMeasurer | undefined): void {
    this.measurer = measurer
  }

  getTextMeasurer(): TextMeasurer | undefined {
    return this.measurer
  }

  estimateTextSize(node: SceneNode, maxWidth?: number): TextSize {
    return estimateTextSizeForTests(node, maxWidth)
  }

  private layOut(graph: SceneGraph, frameId: string, seen: Set<string>): void {
    const frame = graph.getNode(frameId)
    if (!frame || seen.has(frameId) || (frame.layoutMode !== 'HORIZONTAL' && frame.layoutMode !== 'VERTICAL')) return
    seen.add(frameId)
    const horizontal = frame.layoutMode === 'HORIZONTAL'
    const children = graph.getChildren(frameId).filter(isFlowChild)
    for (const child of children) {
      if (child.layoutMode !== 'NONE') this.layOut(graph, child.id, seen)
      else if (child.type === 'TEXT') this.sizeText(graph, child)
    }
    const mainStart = horizontal ? frame.paddingLeft : frame.paddingTop
    const mainPadding = mainStart + (horizontal ? frame.paddingRight : frame.paddingBottom)
    const crossStart = horizontal ? frame.paddingTop : frame.paddingLeft
    const crossPadding = crossStart + (horizontal ? frame.paddingBottom : frame.paddingRight)
    const mainOf = (node: SceneNode) => (horizontal ? node.width : node.height)
    const crossOf = (node: SceneNode) => (horizontal ? node.height : node.width)
    const content = children.reduce((sum, child) => sum + mainOf(child), 0) + frame.itemSpacing * Math.max(0, children.length - 1)
    const tallest = children.reduce((max, child) => Math.max(max, crossOf(child)), 0)
    const size: Partial<SceneNode> = {}
    if (frame.primaryAxisSizing === 'HUG') size[horizontal ? 'width' : 'height'] = mainPadding + content
    if (frame.counterAxisSizing === 'HUG') size[horizontal ? 'height' : 'width'] = crossPadding + tallest
    writeChanged(graph, frame, size)
    const inner = crossOf(frame) - crossPadding
    let cursor = mainStart
    for (const child of children) {
      const cross = crossStart + offsetFor(frame.counterAxisAlign, inner - crossOf(child))
      writeChanged(graph, child, horizontal ? { x: cursor, y: cross } : { x: cross, y: cursor })
      cursor += mainOf(child) + frame.itemSpacing
    }
  }

  private sizeText(graph: SceneGraph, text: SceneNode): void {
    if (text.textAutoResize !== 'WIDTH_AND_HEIGHT' && text.textAutoResize !== 'HEIGHT') return
    const maxWidth = text.textAutoResize === 'HEIGHT' ? text.width : undefined
    const size = this.measurer?.(text, maxWidth) ?? this.estimateTextSize(text, maxWidth)
    writeChanged(graph, text, text.textAutoResize === 'HEIGHT' ? { height: size.height } : size)
  }
}

function writeChanged(graph: SceneGraph, node: SceneNode, changes: Partial<SceneNode>): void {
  const record = node as unknown as Record<string, unknown>
  const changed = Object.entries(changes).filter(([key, value]) => record[key] !== value)
  if (changed.length > 0) graph.updateNode(node.id, Object.fromEntries(changed) as Partial<SceneNode>)
}
