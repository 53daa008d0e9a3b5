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

/** Auto-layout fields of a container and of a child, from the file's stack fields. */
export function layoutFieldsOf(change: Rec): NodeChanges {
  const padding = num(change.stackPadding, 0)
  return {
    layoutMode: oneOf(change.stackMode, ['HORIZONTAL', 'VERTICAL'] as const, 'NONE'),
    itemSpacing: num(change.stackSpacing, 0),
    paddingTop: num(change.stackVerticalPadding, padding),
    paddingBottom: num(change.stackPaddingBottom, padding),
    paddingLeft: num(change.stackHorizontalPadding, padding),
    paddingRight: num(change.stackPaddingRight, padding),
    primaryAxisSizing: sizing(change.stackPrimarySizing),
    counterAxisSizing: sizing(change.stackCounterSizing),
    primaryAxisAlign: primaryAlign(change.stackPrimaryAlignItems ?? change.stackJustify),
    counterAxisAlign: oneOf(
      change.stackCounterAlignItems ?? change.stackCounterAlign,
      ['CENTER', 'MAX', 'STRETCH', 'BASELINE'] as const,
      'MIN',
    ),
    layoutWrap: change.stackWrap === 'WRAP' ? 'WRAP' : 'NO_WRAP',
    counterAxisSpacing: num(change.stackCounterSpacing, 0),
    layoutPositioning: change.stackPositioning === 'ABSOLUTE' ? 'ABSOLUTE' : 'AUTO',
    layoutGrow: num(change.stackChildPrimaryGrow, 0),
    layoutAlignSelf: oneOf(change.stackChildAlignSelf, ['MIN', 'CENTER', 'MAX', 'STRETCH', 'BASELINE'] as const, 'AUTO'),
    counterAxisAlignContent: change.stackCounterAlignContent === 'SPACE_BETWEEN' ? 'SPACE_BETWEEN' : 'AUTO',
    itemReverseZIndex: change.stackReverseZIndex === true,
    strokesIncludedInLayout: change.bordersTakeSpace === true,
    layoutDirection: ownPluginData(change, 'layoutDirection') === 'RTL' ? 'RTL' : 'AUTO',
  }
}
