// Small constructors over the graph for the demo document: frames, shapes and texts with their fields.
import type { Color } from '../../model/graph/nodes/basic-types'
import type { NodeChanges, SceneNode, SceneNodeType } from '../../model/graph/nodes/node-types'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { solid } from './demo-paints'

export interface AutoLayout {
  mode: 'HORIZONTAL' | 'VERTICAL'
  primary?: 'FIXED' | 'HUG'
  counter?: 'FIXED' | 'HUG'
  align?: 'MIN' | 'CENTER' | 'MAX' | 'SPACE_BETWEEN'
  cross?: 'MIN' | 'CENTER' | 'MAX'
  /** Vertical and horizontal padding, or top, right, bottom and left. */
  padding?: [number, number] | [number, number, number, number]
  spacing?: number
}

export function autoLayout(layout: AutoLayout): NodeChanges {
  const [top, right, bottom, left] = layout.padding?.length === 4 ? layout.padding : [layout.padding?.[0] ?? 0, layout.padding?.[1] ?? 0, layout.padding?.[0] ?? 0, layout.padding?.[1] ?? 0]
  return {
    layoutMode: layout.mode,
    primaryAxisSizing: layout.primary ?? 'HUG',
    counterAxisSizing: layout.counter ?? 'HUG',
    primaryAxisAlign: layout.align ?? 'MIN',
    counterAxisAlign: layout.cross ?? 'MIN',
    paddingTop: top,
    paddingRight: right,
    paddingBottom: bottom,
    paddingLeft: left,
    itemSpacing: layout.spacing ?? 0,
  }
}

export interface TextSpec {
  size: number
  weight: number
  color: Color
  /** Auto width and height unless given. */
  resize?: 'WIDTH_AND_HEIGHT' | 'HEIGHT' | 'NONE'
  stretch?: boolean
}

export class DemoBuilder {
  constructor(readonly store: EditorStore) {}

  get pageId(): string {
    return this.store.state.currentPageId
  }

  node(type: SceneNodeType, parentId: string | null, name: string, box: [number, number, number, number], fields: NodeChanges = {}): SceneNode {
    const [x, y, width, height] = box
    return this.store.graph.createNode(type, parentId ?? this.pageId, { name, x, y, width, height, fills: [], ...fields })
  }

  text(parentId: string, name: string, text: string, spec: TextSpec, fields: NodeChanges = {}): SceneNode {
    const resize = spec.resize ?? 'WIDTH_AND_HEIGHT'
    return this.store.graph.createNode('TEXT', parentId, {
      name,
      text,
      fontSize: spec.size,
      fontWeight: spec.weight,
      fills: [solid(spec.color)],
      textAutoResize: resize,
      width: fields.width ?? 100,
      height: fields.height ?? Math.round(spec.size * 1.4),
      ...(spec.stretch ? { layoutAlignSelf: 'STRETCH' as const } : {}),
      ...fields,
    })
  }

  /** Runs an editor operation on these nodes as the selection; answers the selection it leaves. */
  withSelection(ids: string[], operation: () => void): string[] {
    this.store.setSelectedIds(new Set(ids))
    operation()
    return [...this.store.state.selectedIds]
  }

  makeComponent(node: SceneNode): string {
    return this.withSelection([node.id], () => this.store.components.createComponentFromSelection())[0] ?? node.id
  }

  update(id: string, fields: NodeChanges): void {
    this.store.graph.updateNode(id, fields)
  }
}
