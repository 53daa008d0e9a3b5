import type { LayoutSizing, NodeChanges } from '../../../model/graph/nodes/node-types'
import { num, oneOf, type Rec } from './kiwi-values'
import { ownPluginData } from './own-plugin-data'

function sizing(value: unknown): LayoutSizing {
  if (value === 'RESIZE_TO_FIT' || value === 'RESIZE_TO_FIT_WITH_IMPLICIT_SIZE') return 'HUG'
  return value === 'FILL' ? 'FILL' : 'FIXED'
}

function primaryAlign(value: unknown): NodeChanges['primaryAxisAlign'] {
  if (value === 'SPACE_BETWEEN' || value === 'SPACE_EVENLY') return 'SPACE_BETWEEN'
  return oneOf(value, ['CENTER', 'MAX'] as const, 'MIN')
}

/** Auto-layout fields of a container and of a child, from the file's stack fields, written into `out`. */
export function layoutFieldsOf<T extends NodeChanges>(change: Rec, out: T = {} as T): T {
  const padding = num(change.stackPadding, 0)
  out.layoutMode = oneOf(change.stackMode, ['HORIZONTAL', 'VERTICAL', 'GRID'] as const, 'NONE')
  out.gridRowGap = num(change.gridRowGap, 0)
  out.gridColumnGap = num(change.gridColumnGap, 0)
  out.itemSpacing = num(change.stackSpacing, 0)
  out.paddingTop = num(change.stackVerticalPadding, padding)
  out.paddingBottom = num(change.stackPaddingBottom, padding)
  out.paddingLeft = num(change.stackHorizontalPadding, padding)
  out.paddingRight = num(change.stackPaddingRight, padding)
  out.primaryAxisSizing = sizing(change.stackPrimarySizing)
  out.counterAxisSizing = sizing(change.stackCounterSizing)
  out.primaryAxisAlign = primaryAlign(change.stackPrimaryAlignItems ?? change.stackJustify)
  out.counterAxisAlign = oneOf(
    change.stackCounterAlignItems ?? change.stackCounterAlign,
    ['CENTER', 'MAX', 'STRETCH', 'BASELINE'] as const,
    'MIN',
  )
  out.layoutWrap = change.stackWrap === 'WRAP' ? 'WRAP' : 'NO_WRAP'
  out.counterAxisSpacing = num(change.stackCounterSpacing, 0)
  out.layoutPositioning = change.stackPositioning === 'ABSOLUTE' ? 'ABSOLUTE' : 'AUTO'
  out.layoutGrow = num(change.stackChildPrimaryGrow, 0)
  out.layoutAlignSelf = oneOf(change.stackChildAlignSelf, ['MIN', 'CENTER', 'MAX', 'STRETCH', 'BASELINE'] as const, 'AUTO')
  out.counterAxisAlignContent = change.stackCounterAlignContent === 'SPACE_BETWEEN' ? 'SPACE_BETWEEN' : 'AUTO'
  out.itemReverseZIndex = change.stackReverseZIndex === true
  out.strokesIncludedInLayout = change.bordersTakeSpace === true
  out.layoutDirection = ownPluginData(change, 'layoutDirection') === 'RTL' ? 'RTL' : 'AUTO'
  return out
}
