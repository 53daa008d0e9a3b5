// Builds the flexbox engine's tree for an auto-layout frame from the scene fields of the frame and its children.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { TextMeasurer, TextSize } from '../../model/editor/services/text-measurer'
import { estimateTextSize } from './estimate-text-size'
import { gridContentHeight } from './grid-layout'
import type { LayoutBox } from './layout-box'
import {
  derivedSize,
  grows,
  isImported,
  mainAxis,
  mainGap,
  other,
  sizesAddUp,
  sizingOn,
  stretches,
  TOLERANCE,
  type Axis,
} from './layout-fields'
import {
  Align,
  createYogaNode,
  Direction,
  Display,
  Edge,
  FlexDirection,
  Gutter,
  Justify,
  MeasureMode,
  Overflow,
  PositionType,
  releaseYogaNodes,
  spareYogaNode,
  Wrap,
  type YogaNode,
} from './yoga'

interface Entry {
  node: SceneNode
  yoga: YogaNode
  children: Entry[]
  keepsDerivedHug: boolean
}

export interface FlexBuild {
  graph: SceneGraph
  measurer: TextMeasurer | undefined
}

const JUSTIFY = { MIN: Justify.FlexStart, CENTER: Justify.Center, MAX: Justify.FlexEnd, SPACE_BETWEEN: Justify.SpaceBetween } as const
const ALIGN = { MIN: Align.FlexStart, CENTER: Align.Center, MAX: Align.FlexEnd, STRETCH: Align.Stretch, BASELINE: Align.Baseline } as const

function setSize(yoga: YogaNode, axis: Axis, size: number): void {
  if (axis === 'width') yoga.setWidth(size)
  else yoga.setHeight(size)
}

function setPadding(yoga: YogaNode, edge: Edge, padding: number): void {
  if (padding !== 0) yoga.setPadding(edge, padding)
}

function setGap(yoga: YogaNode, gutter: Gutter, gap: number): void {
  if (gap !== 0) yoga.setGap(gutter, gap)
}

function setMinMax(yoga: YogaNode, node: SceneNode): void {
  if (node.minWidth !== null) yoga.setMinWidth(node.minWidth)
  if (node.maxWidth !== null) yoga.setMaxWidth(node.maxWidth)
  if (node.minHeight !== null) yoga.setMinHeight(node.minHeight)
  if (node.maxHeight !== null) yoga.setMaxHeight(node.maxHeight)
}

function setAlignSelf(yoga: YogaNode, node: SceneNode): void {
  if (node.layoutAlignSelf !== 'AUTO') yoga.setAlignSelf(ALIGN[node.layoutAlignSelf] ?? Align.Auto)
}

function fill(yoga: YogaNode, grow: number): void {
  yoga.setFlexGrow(grow)
  yoga.setFlexShrink(1)
  yoga.setFlexBasis(0)
}

/**
 * Wrapped lines sit as one block where the counter-axis alignment puts them, as in the files' authoring tool
 * (the engine would otherwise pack them at the start); SPACE_BETWEEN spreads them.
 */
function wrappedLinesAlign(frame: SceneNode): Align {
  if (frame.counterAxisAlignContent === 'SPACE_BETWEEN') return Align.SpaceBetween
  if (frame.counterAxisAlign === 'CENTER') return Align.Center
  if (frame.counterAxisAlign === 'MAX') return Align.FlexEnd
  return Align.FlexStart
}

/**
 * An imported frame whose file leaves the counter spacing unset (absent or NaN) spaces its wrapped lines by the item
 * spacing, as the file's authoring tool does.
 */
function counterSpacing(frame: SceneNode): number {
  const kept = frame.source?.fig?.layout
  const unset = isImported(frame) && !!kept && !Number.isFinite(kept.stackCounterSpacing)
  return unset ? frame.itemSpacing : frame.counterAxisSpacing
}

// A new engine node starts as a column at the start with no padding or gaps: only other values are set, each
// setting being a call into the engine.
function applyContainerStyle(yoga: YogaNode, frame: SceneNode): void {
  const horizontal = frame.layoutMode === 'HORIZONTAL'
  const wraps = frame.layoutWrap === 'WRAP'
  if (horizontal) yoga.setFlexDirection(FlexDirection.Row)
  if (wraps) yoga.setFlexWrap(Wrap.Wrap)
  const justify = JUSTIFY[frame.primaryAxisAlign] ?? Justify.FlexStart
  if (justify !== Justify.FlexStart) yoga.setJustifyContent(justify)
  // The engine's own default is to stretch.
  const align = ALIGN[frame.counterAxisAlign] ?? Align.FlexStart
  if (align !== Align.Stretch) yoga.setAlignItems(align)
  if (frame.clipsContent) yoga.setOverflow(Overflow.Hidden)
  if (wraps) yoga.setAlignContent(wrappedLinesAlign(frame))
  setPadding(yoga, Edge.Top, frame.paddingTop)
  setPadding(yoga, Edge.Right, frame.paddingRight)
  setPadding(yoga, Edge.Bottom, frame.paddingBottom)
  setPadding(yoga, Edge.Left, frame.paddingLeft)
  const gap = mainGap(frame)
  const crossGap = counterSpacing(frame)
  setGap(yoga, Gutter.Column, horizontal ? gap : crossGap)
  setGap(yoga, Gutter.Row, horizontal ? crossGap : gap)
  setMinMax(yoga, frame)
}

/** Memoises a text measurement per rounded available width (−1 for unbounded) within one run. */
function memoised(measure: (width: number | undefined) => TextSize): (width: number | undefined) => TextSize {
  const cache = new Map<number, TextSize>()
  return (width) => {
    const key = width === undefined ? -1 : Math.round(width)
    let size = cache.get(key)
    if (!size) {
      size = measure(width)
      cache.set(key, size)
    }
    return size
  }
}

const givenWidth = (width: number, mode: MeasureMode): number | undefined => (mode === MeasureMode.Undefined || !Number.isFinite(width) ? undefined : width)

class FlexTreeBuilder {
  /** Nodes already in this tree: a node met again (a damaged tree) is left out rather than followed forever. */
  private readonly placed = new Set<string>()
  /** Every engine node made, parents before their children, released with no calls to walk the tree. */
  private readonly made: YogaNode[] = []
  private readonly parents = new Set<YogaNode>()

  constructor(private readonly build: FlexBuild) {}

  /** The root keeps the engine's inherited direction: the layout is calculated in the frame's. */
  root(frame: SceneNode): Entry {
    const yoga = this.node(frame)
    this.placed.add(frame.id)
    const main = mainAxis(frame)
    if (frame.primaryAxisSizing === 'FIXED') setSize(yoga, main, frame[main])
    if (frame.counterAxisSizing === 'FIXED') setSize(yoga, other(main), frame[other(main)])
    applyContainerStyle(yoga, frame)
    return { node: frame, yoga, children: this.children(frame, yoga), keepsDerivedHug: false }
  }

  /** Releases every node made, also when building or calculating failed midway. */
  release(): void {
    releaseYogaNodes(this.made, this.parents)
  }

  /** A node for the scene node; only texts and grids may be given a measure function, so only they need a new one. */
  private node(node: SceneNode): YogaNode {
    const yoga = node.type === 'TEXT' || node.layoutMode === 'GRID' ? createYogaNode() : spareYogaNode()
    this.made.push(yoga)
    return yoga
  }

  private children(frame: SceneNode, parentYoga: YogaNode): Entry[] {
    const children = this.build.graph.getChildren(frame.id)
    if (children.length > 0) this.parents.add(parentYoga)
    return children.map((child, index) => {
      const yoga = this.node(child)
      parentYoga.insertChild(yoga, index)
      return this.child(yoga, child, frame, children)
    })
  }

  private child(yoga: YogaNode, child: SceneNode, parent: SceneNode, siblings: SceneNode[]): Entry {
    const entry: Entry = { node: child, yoga, children: [], keepsDerivedHug: false }
    const repeated = this.placed.has(child.id)
    this.placed.add(child.id)
    if (repeated) {
      yoga.setDisplay(Display.None)
    } else if (child.layoutPositioning === 'ABSOLUTE') {
      yoga.setPositionType(PositionType.Absolute)
      yoga.setPosition(Edge.Left, child.x)
      yoga.setPosition(Edge.Top, child.y)
      yoga.setWidth(child.width)
      yoga.setHeight(child.height)
    } else if (!child.visible) {
      yoga.setDisplay(Display.None)
    } else if (child.layoutMode === 'GRID') {
      this.gridChild(yoga, child, parent)
    } else if (child.layoutMode === 'NONE') {
      this.leaf(yoga, child, parent, siblings)
    } else {
      this.nestedContainer(entry, parent, siblings)
    }
    return entry
  }

  private nestedContainer(entry: Entry, parent: SceneNode, siblings: SceneNode[]): void {
    const { node: child, yoga } = entry
    const main = mainAxis(parent)
    const cross = other(main)
    const derivedMain = derivedSize(child, main)
    if (derivedMain !== undefined && sizesAddUp(parent, siblings, main, (sibling) => derivedSize(sibling, main))) setSize(yoga, main, derivedMain)
    else if (grows(child)) fill(yoga, child.layoutGrow)
    else if (sizingOn(child, main) === 'FIXED') setSize(yoga, main, child[main])
    else if (sizingOn(child, main) === 'FILL') fill(yoga, 1)

    const parentDerivedCross = derivedSize(parent, cross)
    const keepsStretch = stretches(child, parent) && !isImported(parent) && parentDerivedCross !== undefined && Math.abs(parentDerivedCross - parent[cross]) <= TOLERANCE
    if (!keepsStretch) {
      if (sizingOn(child, cross) === 'FIXED') setSize(yoga, cross, child[cross])
      else if (sizingOn(child, cross) === 'FILL') yoga.setAlignSelf(Align.Stretch)
    }
    setAlignSelf(yoga, child)

    const hugAxes = (['width', 'height'] as const).filter((axis) => sizingOn(child, axis) === 'HUG')
    if (child.derivedLayout && !grows(child) && hugAxes.some((axis) => derivedSize(child, axis) !== undefined)) {
      for (const axis of hugAxes) setSize(yoga, axis, derivedSize(child, axis) ?? child[axis])
      setMinMax(yoga, child)
      entry.keepsDerivedHug = true
      return
    }
    applyContainerStyle(yoga, child)
    entry.children = this.children(child, yoga)
  }

  private leaf(yoga: YogaNode, child: SceneNode, parent: SceneNode, siblings: SceneNode[]): void {
    const main = mainAxis(parent)
    const cross = other(main)
    const stretched = stretches(child, parent)
    let fixedMain: number | undefined
    const derivedMain = derivedSize(child, main)
    if (child.type === 'TEXT' && grows(child) && derivedMain !== undefined) {
      const addsUp = sizesAddUp(parent, siblings, main, (sibling) => (grows(sibling) ? derivedSize(sibling, main) : sibling[main]))
      if (addsUp) fixedMain = derivedMain
    }
    const autoResizes = child.type === 'TEXT' && (child.textAutoResize === 'WIDTH_AND_HEIGHT' || child.textAutoResize === 'HEIGHT')
    if (autoResizes) {
      if (fixedMain !== undefined) setSize(yoga, main, fixedMain)
      else if (grows(child)) yoga.setFlexGrow(child.layoutGrow)
      if (this.build.measurer) this.measuredText(yoga, child, parent, stretched, fixedMain, main)
      else this.estimatedText(yoga, child, parent, stretched, fixedMain, main)
    } else if (grows(child) && fixedMain === undefined) {
      yoga.setFlexGrow(child.layoutGrow)
      if (!stretched) setSize(yoga, cross, child[cross])
    } else {
      setSize(yoga, main, fixedMain ?? child[main])
      if (!stretched) setSize(yoga, cross, child[cross])
    }
    setAlignSelf(yoga, child)
    setMinMax(yoga, child)
  }

  private measure(child: SceneNode): (width: number | undefined) => TextSize {
    const measurer = this.build.measurer
    return memoised((width) => {
      try {
        return measurer?.(child, width) ?? estimateTextSize(child, width)
      } catch {
        // A measurer that fails on one text must not abort the engine mid-run; that text is estimated.
        return estimateTextSize(child, width)
      }
    })
  }

  private measuredText(yoga: YogaNode, child: SceneNode, parent: SceneNode, stretched: boolean, fixedMain: number | undefined, main: Axis): void {
    const measure = this.measure(child)
    if (child.textAutoResize === 'WIDTH_AND_HEIGHT') {
      if (derivedSize(child, 'width') !== undefined && derivedSize(child, 'height') !== undefined) {
        yoga.setWidth(child.width)
        yoga.setHeight(child.height)
      } else {
        yoga.setMeasureFunc((width, widthMode) => measure(givenWidth(width, widthMode)))
      }
      return
    }
    const spans = parent.layoutMode === 'VERTICAL' && stretched
    const baseWidth = fixedMain !== undefined && main === 'width' ? fixedMain : child.width
    if (!grows(child) && !spans) yoga.setWidth(baseWidth)
    yoga.setMeasureFunc((width, widthMode) => {
      const given = givenWidth(width, widthMode)
      const used = given === undefined ? baseWidth : spans ? given : Math.min(given, baseWidth || given)
      return { width: used, height: measure(used).height }
    })
  }

  private estimatedText(yoga: YogaNode, child: SceneNode, parent: SceneNode, stretched: boolean, fixedMain: number | undefined, main: Axis): void {
    // 100 × 100 is the size a text node is made with before anything measured it.
    const valid = child.width > 0 && child.height > 0 && !(child.width === 100 && child.height === 100)
    if (child.textAutoResize === 'WIDTH_AND_HEIGHT') {
      const size = valid ? child : estimateTextSize(child)
      yoga.setWidth(size.width)
      yoga.setHeight(size.height)
      return
    }
    const baseWidth = fixedMain !== undefined && main === 'width' ? fixedMain : child.width
    if (!(parent.layoutMode === 'VERTICAL' && stretched) && fixedMain === undefined) yoga.setWidth(baseWidth)
    yoga.setHeight(valid ? child.height : estimateTextSize(child, baseWidth).height)
  }

  private gridChild(yoga: YogaNode, child: SceneNode, parent: SceneNode): void {
    const stretched = stretches(child, parent)
    const main = mainAxis(parent)
    const cross = other(main)
    if (grows(child)) {
      fill(yoga, child.layoutGrow)
      if (!stretched) setSize(yoga, cross, child[cross])
    } else if (parent.layoutMode === 'HORIZONTAL') {
      yoga.setWidth(child.width)
      if (!stretched) yoga.setHeight(child.height)
    } else {
      if (child.gridTemplateRows.length > 0) yoga.setHeight(child.height)
      if (!stretched) yoga.setWidth(child.width)
    }
    if (child.gridTemplateRows.length === 0) {
      // A grid without fixed rows is as tall as its rows at the width it gets.
      yoga.setMeasureFunc((width, widthMode) => {
        const given = givenWidth(width, widthMode) ?? child.width
        return { width: given, height: gridContentHeight(this.build.graph, child, given) }
      })
    }
    setAlignSelf(yoga, child)
    setMinMax(yoga, child)
  }
}

function readBoxes(entry: Entry): LayoutBox {
  const layout = entry.yoga.getComputedLayout()
  return {
    id: entry.node.id,
    x: layout.left,
    y: layout.top,
    width: layout.width,
    height: layout.height,
    children: entry.children.map(readBoxes),
    keepsDerivedHug: entry.keepsDerivedHug,
  }
}

/** Lays out a flex frame in the engine and answers its boxes; the engine's tree is freed whatever happens. */
export function layOutFlexFrame(build: FlexBuild, frame: SceneNode, direction: 'LTR' | 'RTL'): LayoutBox {
  const builder = new FlexTreeBuilder(build)
  try {
    const root = builder.root(frame)
    root.yoga.calculateLayout(undefined, undefined, direction === 'RTL' ? Direction.RTL : Direction.LTR)
    return readBoxes(root)
  } finally {
    builder.release()
  }
}
