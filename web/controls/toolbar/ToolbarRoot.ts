// The tool bar's state: the active tool, the open flyout and the tool each flyout entry last used.
import { computed, defineComponent, reactive, ref, watch, type PropType } from 'vue'
import type { ToolName } from '../../model/editor/editor-state'
import { createNamedContext } from '../context/create-context'
import { useEditor } from '../../canvas/editor-injection'
import { TOOLBAR_TOOLS, type ToolEntry } from './toolbar-tools'

interface ToolbarContext {
  activeTool: () => ToolName
  setTool(tool: ToolName): void
}

export const toolbarContext = createNamedContext<ToolbarContext>('Toolbar', '[brivel-design] useToolbar() called outside <ToolbarRoot>')

export const ToolbarRoot = defineComponent({
  name: 'ToolbarRoot',
  props: { tools: { type: Array as PropType<readonly ToolEntry[]>, default: () => TOOLBAR_TOOLS } },
  setup(props, { slots }) {
    const editor = useEditor()
    const activeTool = computed(() => editor.state.activeTool)
    const expandedFlyout = ref<ToolName | null>(null)
    const flyoutSelections = reactive<Partial<Record<ToolName, ToolName>>>({})
    watch(
      activeTool,
      (tool) => {
        for (const entry of props.tools) if (entry.flyout?.includes(tool)) flyoutSelections[entry.key] = tool
      },
      { immediate: true },
    )
    const actions = {
      setTool(tool: ToolName) {
        editor.setActiveTool(tool)
        expandedFlyout.value = null
      },
      toggleFlyout(key: ToolName) {
        expandedFlyout.value = expandedFlyout.value === key ? null : key
      },
      closeFlyout() {
        expandedFlyout.value = null
      },
    }
    toolbarContext.provide({ activeTool: () => activeTool.value, setTool: actions.setTool })
    return () =>
      slots.default?.({ tools: props.tools, activeTool: activeTool.value, expandedFlyout: expandedFlyout.value, flyoutSelections, actions })
  },
})

export const ToolbarItem = defineComponent({
  name: 'ToolbarItem',
  props: { tool: { type: String as PropType<ToolName>, required: true } },
  setup(props, { slots }) {
    const toolbar = toolbarContext.use()
    const actions = { select: () => toolbar.setTool(props.tool) }
    return () => slots.default?.({ active: toolbar.activeTool() === props.tool, tool: props.tool, actions })
  },
})
