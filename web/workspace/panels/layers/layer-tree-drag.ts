// The drag-and-drop the layer panel gives its rows: the canvas layer's moves of layers between rows
// and into containers, each one undo step.
import { useLayerTreeDrops } from '../../../canvas/drops/layer-tree-drops'
import type { LayerDragHook } from '../../../controls/layers/layer-drag'

export const layerTreeDrag: LayerDragHook = ({ editor, expand }) => useLayerTreeDrops({ editor, expand, indentPerLevel: 16 })
