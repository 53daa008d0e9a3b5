// How a node sizes along each axis, which sizings it offers, and what choosing one writes.
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'

export type AxisSizing = 'FIXED' | 'HUG' | 'FILL'
export type Axis = 'width' | 'height'

type SizingNode = Pick<SceneNode, 'layoutMode' | 'primaryAxisSizing' | 'counterAxisSizing' | 'childIds' | 'layoutGrow' | 'layoutAlignSelf'>

const isFlex = (node: SizingNode) => node.layoutMode === 'HORIZONTAL' || node.layoutMode === 'VERTICAL'

/** True when the axis is the frame's main axis: the width of a row, the height of a column. */
const isPrimary = (node: SizingNode, axis: Axis) => (axis === 'width' ? node.layoutMode === 'HORIZONTAL' : node.layoutMode === 'VERTICAL')

export function axisSizing(node: SizingNode | null, axis: Axis, inAutoLayout: boolean): AxisSizing {
  if (!node) return 'FIXED'
  if (isFlex(node)) return (isPrimary(node, axis) ? node.primaryAxisSizing : node.counterAxisSizing) as AxisSizing
  const hasChildren = node.childIds.length > 0
  if (axis === 'width') {
    if (hasChildren && node.counterAxisSizing === 'HUG') return 'HUG'
    return inAutoLayout && node.layoutGrow > 0 ? 'FILL' : 'FIXED'
  }
  if (hasChildren && node.primaryAxisSizing === 'HUG') return 'HUG'
  return inAutoLayout && node.layoutAlignSelf === 'STRETCH' ? 'FILL' : 'FIXED'
}

export function sizingOptions(node: SizingNode | null, inAutoLayout: boolean): AxisSizing[] {
  const options: AxisSizing[] = ['FIXED']
  if (node && (isFlex(node) || node.childIds.length > 0)) options.push('HUG')
  if (node && (inAutoLayout || isFlex(node))) options.push('FILL')
  return options
}

export function axisSizingChanges(node: SizingNode, axis: Axis, sizing: AxisSizing, inAutoLayout: boolean): NodeChanges {
  if (isFlex(node)) return isPrimary(node, axis) ? { primaryAxisSizing: sizing } : { counterAxisSizing: sizing }
  const changes: NodeChanges = {}
  if (sizing === 'HUG' && node.childIds.length > 0) {
    if (axis === 'width') {
      changes.counterAxisSizing = 'HUG'
      if (inAutoLayout) changes.layoutGrow = 0
    } else {
      changes.primaryAxisSizing = 'HUG'
      if (inAutoLayout) changes.layoutAlignSelf = 'AUTO'
    }
    return changes
  }
  if (axis === 'width') {
    if (node.counterAxisSizing === 'HUG') changes.counterAxisSizing = 'FIXED'
    if (inAutoLayout) changes.layoutGrow = sizing === 'FILL' ? 1 : 0
  } else {
    if (node.primaryAxisSizing === 'HUG') changes.primaryAxisSizing = 'FIXED'
    if (inAutoLayout) changes.layoutAlignSelf = sizing === 'FILL' ? 'STRETCH' : 'AUTO'
  }
  return changes
}
