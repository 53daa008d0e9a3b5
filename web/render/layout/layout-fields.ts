// Readings of scene nodes that the layout rules share: axes, sizings, derived (imported) sizes, flow children.
import type { LayoutSizing, SceneNode } from '../../model/graph/nodes/node-types'

export type Axis = 'width' | 'height'

export const TOLERANCE = 0.001

export const isImported = (node: SceneNode): boolean => node.source?.format === 'fig'
export const isContainer = (node: SceneNode): boolean => node.layoutMode === 'HORIZONTAL' || node.layoutMode === 'VERTICAL' || node.layoutMode === 'GRID'
export const isFlowChild = (node: SceneNode): boolean => node.visible && node.layoutPositioning !== 'ABSOLUTE'
export const grows = (node: SceneNode): boolean => node.layoutGrow > 0
export const other = (axis: Axis): Axis => (axis === 'width' ? 'height' : 'width')

/** The axis along which a flex frame places its children. */
export const mainAxis = (frame: SceneNode): Axis => (frame.layoutMode === 'HORIZONTAL' ? 'width' : 'height')

/** The sizing of a container's own width or height, whichever of its two sizings runs along that axis. */
export function sizingOn(node: SceneNode, axis: Axis): LayoutSizing {
  const main = node.layoutMode === 'HORIZONTAL' ? 'width' : 'height'
  return axis === main ? node.primaryAxisSizing : node.counterAxisSizing
}

const finiteOrUndefined = (value: unknown): number | undefined => (typeof value === 'number' && Number.isFinite(value) ? value : undefined)

export function derivedSize(node: SceneNode, axis: Axis): number | undefined {
  return finiteOrUndefined((node.derivedLayout as Record<string, unknown> | null)?.[axis])
}

export function derivedPosition(node: SceneNode, key: 'x' | 'y'): number | undefined {
  return finiteOrUndefined((node.derivedLayout as Record<string, unknown> | null)?.[key])
}

/** Stretches across its parent's cross axis. */
export function stretches(child: SceneNode, parent: SceneNode): boolean {
  return (child.layoutAlignSelf === 'AUTO' && parent.counterAxisAlign === 'STRETCH') || child.layoutAlignSelf === 'STRETCH'
}

export function paddingOn(frame: SceneNode, axis: Axis): number {
  return axis === 'width' ? frame.paddingLeft + frame.paddingRight : frame.paddingTop + frame.paddingBottom
}

/** The space between flow children along the main axis. */
export const mainGap = (frame: SceneNode): number => (frame.primaryAxisAlign === 'SPACE_BETWEEN' ? 0 : frame.itemSpacing)

/**
 * Whether the flow children's sizes on an axis, as `sizeOf` gives them, exactly account for the frame's size there:
 * padding + gaps + their sum. A child without a size makes it false.
 */
export function sizesAddUp(frame: SceneNode, children: readonly SceneNode[], axis: Axis, sizeOf: (child: SceneNode) => number | undefined): boolean {
  const flow = children.filter(isFlowChild)
  let total = paddingOn(frame, axis) + mainGap(frame) * Math.max(0, flow.length - 1)
  for (const child of flow) {
    const size = sizeOf(child)
    if (size === undefined) return false
    total += size
  }
  return Math.abs(total - frame[axis]) <= TOLERANCE
}
