// The layer tree drawn plainly in a virtual list, with a drag hook that records the rows it is given.
import { TreeVirtualizer, type FlattenedItem } from 'reka-ui'
import { defineComponent, h } from 'vue'
import { useLayerTreeDrops } from '../../../web/canvas/drops/layer-tree-drops'
import { withoutLayerDrag, type LayerDragData, type LayerDragHook } from '../../../web/controls/layers/layer-drag'
import type { LayerItem, LayerRow } from '../../../web/controls/layers/layer-items'
import type { LayerSelectOptions } from '../../../web/controls/layers/layer-selection'
import type { LayerVirtualizer } from '../../../web/controls/layers/layer-tree-context'
import { LayerTreeItem } from '../../../web/controls/layers/LayerTreeItem'
import { LayerTreeRoot } from '../../../web/controls/layers/LayerTreeRoot'

export const ROW_HEIGHT = 24
export const draggableRows: LayerDragData[] = []

const recordingDrag: LayerDragHook = (options) => ({
  ...withoutLayerDrag(options),
  setupDrag(_element, data) {
    draggableRows.push(data)
    return () => {}
  },
})

interface TreeSlot {
  treeVersion: number
  visibleRows: LayerRow[]
  actions: { setVirtualizer(virtualizer: LayerVirtualizer): void }
}

interface RowSlot {
  node: LayerItem
  isSelected: boolean
  padLeft: string
  actions: { select(options: LayerSelectOptions): void }
}

function row({ node, isSelected, padLeft, actions }: RowSlot) {
  return h('div', {
    class: 'row',
    'data-selected': isSelected ? '' : undefined,
    style: { height: `${ROW_HEIGHT}px`, paddingLeft: padLeft },
    onClick: (event: MouseEvent) => actions.select({ additive: event.ctrlKey || event.metaKey, range: event.shiftKey }),
  }, node.name)
}

/** The editor's own drops: rows are reordered and put into containers. */
const droppingDrag: LayerDragHook = ({ editor, expand }) => useLayerTreeDrops({ editor, expand })

const layerTreeWith = (drag: LayerDragHook) => defineComponent(() => () =>
  h(LayerTreeRoot, { drag, style: { height: '300px' } }, {
    default: ({ treeVersion, visibleRows, actions }: TreeSlot) => [
      h('output', { id: 'tree-version' }, String(treeVersion)),
      h('output', { id: 'row-count' }, String(visibleRows.length)),
      h('div', { id: 'scroller', style: { height: `${10 * ROW_HEIGHT}px`, overflow: 'auto' } }, [
        h(TreeVirtualizer, { estimateSize: ROW_HEIGHT, textContent: (item: Record<string, unknown>) => String(item.name) }, {
          default: ({ item, virtualizer }: { item: FlattenedItem<LayerItem>; virtualizer: LayerVirtualizer }) => {
            actions.setVirtualizer(virtualizer)
            const node = item.value
            return h(LayerTreeItem, { node, level: item.level, hasChildren: (node.children?.length ?? 0) > 0 }, { default: row })
          },
        }),
      ]),
    ],
  }),
)

export const LayerTree = layerTreeWith(recordingDrag)
export const DroppableLayerTree = layerTreeWith(droppingDrag)
