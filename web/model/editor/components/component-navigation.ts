// Showing a component: its page, selected, centred in the viewport.
import type { SceneNode } from '../../graph/nodes/node-types'
import { getMainComponent } from '../../graph/components/instances'
import { restoreSelection } from '../operations/structure-rules'
import type { ComponentContext } from './component-context'

export type SwitchPage = (pageId: string) => Promise<void>

export function createComponentNavigation(ctx: ComponentContext, switchPage: SwitchPage) {
  const pageOf = (id: string): string | null => {
    const seen = new Set<string>()
    for (let node = ctx.graph.getNode(id); node && !seen.has(node.id); node = ctx.graph.getNode(node.parentId ?? '')) {
      if (node.type === 'CANVAS') return node.id
      seen.add(node.id)
    }
    return null
  }

  const focusComponent = async (id: string): Promise<void> => {
    const node = ctx.graph.getNode(id)
    if (node?.type !== 'COMPONENT' && node?.type !== 'COMPONENT_SET') return
    const pageId = pageOf(id)
    if (pageId !== null && pageId !== ctx.state.currentPageId) await switchPage(pageId)
    if (!ctx.graph.getNode(id)) return
    restoreSelection(ctx, ctx.graph, [id])
    const { width, height } = ctx.getViewportSize()
    const at = ctx.graph.getAbsolutePosition(id)
    const state = ctx.state
    const previous = { panX: state.panX, panY: state.panY, zoom: state.zoom }
    state.panX = width / 2 - (at.x + node.width / 2) * state.zoom
    state.panY = height / 2 - (at.y + node.height / 2) * state.zoom
    if (state.panX !== previous.panX || state.panY !== previous.panY) {
      ctx.emitEditorEvent('viewport:changed', { panX: state.panX, panY: state.panY, zoom: state.zoom }, previous)
    }
    ctx.requestRender()
  }

  return {
    focusComponent,
    async goToMainComponent(node: SceneNode | null): Promise<void> {
      const component = node?.componentId ? getMainComponent(ctx.graph, node.id) : undefined
      if (component) await focusComponent(component.id)
    },
  }
}
