// The icon of a layer row: the auto-layout direction of a frame, else its type.
import {
  Circle,
  Columns3,
  Component,
  Diamond,
  Frame,
  Grid3x3,
  Group,
  Minus,
  PenTool,
  RectangleHorizontal,
  Rows3,
  Square,
  SquareDashed,
  Type,
} from 'lucide-vue-next'
import type { Component as VueComponent } from 'vue'
import type { LayerItem } from '../../../controls/layers/layer-items'

const AUTO_LAYOUT_ICONS: Partial<Record<LayerItem['layoutMode'], VueComponent>> = { VERTICAL: Rows3, HORIZONTAL: Columns3, GRID: Grid3x3 }

const TYPE_ICONS: Partial<Record<LayerItem['type'], VueComponent>> = {
  SECTION: SquareDashed,
  ELLIPSE: Circle,
  FRAME: Frame,
  GROUP: Group,
  COMPONENT: Diamond,
  INSTANCE: Diamond,
  COMPONENT_SET: Component,
  LINE: Minus,
  TEXT: Type,
  VECTOR: PenTool,
  RECTANGLE: RectangleHorizontal,
}

export function layerIcon(item: Pick<LayerItem, 'type' | 'layoutMode'>): VueComponent {
  if (item.type === 'FRAME' && item.layoutMode !== 'NONE') return AUTO_LAYOUT_ICONS[item.layoutMode] ?? Frame
  return TYPE_ICONS[item.type] ?? Square
}

export const isComponentLike = (type: LayerItem['type']) => type === 'COMPONENT' || type === 'COMPONENT_SET' || type === 'INSTANCE'

export const INVALID_LAYER_ITEM = '[brivel-design] Invalid layer tree item'

/** A row's item as the tree needs it; anything else is a fault of whoever built the item. */
export function checkLayerItem(item: unknown): LayerItem {
  const value = item as Record<string, unknown> | null
  const valid =
    typeof value === 'object' &&
    value !== null &&
    typeof value.id === 'string' &&
    typeof value.name === 'string' &&
    typeof value.type === 'string' &&
    typeof value.layoutMode === 'string' &&
    typeof value.visible === 'boolean' &&
    typeof value.locked === 'boolean'
  if (!valid) throw new Error(INVALID_LAYER_ITEM)
  return item as LayerItem
}
