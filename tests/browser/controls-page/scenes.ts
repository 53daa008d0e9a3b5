// Small owners of the headless controls: each renders a control plainly and writes what it emits.
import { defineComponent, h, ref, type Component } from 'vue'
import type { EditorStore } from '../../../web/model/editor/store/editor-store'
import type { Fill } from '../../../web/model/graph/nodes/paint-types'
import { BindableValueRoot } from '../../../web/controls/bindable/BindableValueRoot'
import { useNumberVariableProvider } from '../../../web/controls/bindable/use-variable-provider'
import { ConstraintsControlRoot } from '../../../web/controls/constraints/ConstraintsControlRoot'
import { FillRoot } from '../../../web/controls/fill/FillRoot'
import { FillSwatch } from '../../../web/controls/fill/FillSwatch'
import { GradientEditorBar } from '../../../web/controls/gradient/GradientEditorBar'
import { GradientEditorRoot } from '../../../web/controls/gradient/GradientEditorRoot'
import { GradientEditorStop } from '../../../web/controls/gradient/GradientEditorStop'
import { useListPropertyControls } from '../../../web/controls/list/use-list-property-controls'
import { NumberFieldInput } from '../../../web/controls/number/NumberFieldInput'
import { NumberFieldRoot } from '../../../web/controls/number/NumberFieldRoot'
import { NumberFieldValue } from '../../../web/controls/number/NumberFieldValue'
import { PageListRoot } from '../../../web/controls/pages/PageListRoot'
import { PropertySectionRoot } from '../../../web/controls/section/PropertySectionRoot'
import { PropertySectionContent, PropertySectionHeader } from '../../../web/controls/section/PropertySectionParts'
import { ToolbarItem, ToolbarRoot } from '../../../web/controls/toolbar/ToolbarRoot'
import { FontPickerRoot } from '../../../web/controls/font/FontPickerRoot'
import type { LocalFontAccess } from '../../../web/controls/font/use-font-list'
import type { GradientStop } from '../../../web/model/graph/nodes/paint-types'

export const events: unknown[][] = []

interface GradientActions {
  addStop(): void
  selectStop(index: number): void
  dragStop(index: number, position: number): void
  updateStopPosition(index: number, percent: number): void
}

export const ClosedSection = defineComponent(() => () =>
  h(PropertySectionRoot, { open: false, 'onUpdate:open': (open: boolean) => events.push(['update:open', open]) }, {
    default: ({ actions }: { actions: { toggle(): void } }) => [
      h(PropertySectionHeader, null, () => h('button', { id: 'section-toggle', onClick: actions.toggle }, 'Fill')),
      h(PropertySectionContent, { id: 'section-content' }, () => 'content'),
    ],
  }),
)

export const Toolbar = defineComponent(() => () =>
  h(ToolbarRoot, null, {
    default: ({ flyoutSelections }: { flyoutSelections: Record<string, string> }) => [
      h('output', { id: 'rectangle-flyout' }, flyoutSelections.RECTANGLE ?? ''),
      h(ToolbarItem, { tool: 'SELECT' }, { default: ({ actions }: { actions: { select(): void } }) => h('button', { id: 'tool-select', onClick: actions.select }, 'V') }),
    ],
  }),
)

export const Pages = defineComponent(() => () =>
  h(PageListRoot, null, {
    default: ({ pages, isDivider }: { pages: { id: string; name: string }[]; isDivider(page: unknown): boolean }) =>
      pages.map((page) => h('li', { 'data-page': page.name, 'data-divider': String(isDivider(page)) }, page.name)),
  }),
)

export const Constraints = defineComponent(() => () =>
  h(ConstraintsControlRoot, null, { default: ({ active }: { active: boolean }) => (active ? h('section', { id: 'constraints' }, 'Constraints') : null) }),
)

const dropShadow = { type: 'DROP_SHADOW', color: { r: 0, g: 0, b: 0, a: 0.25 }, offset: { x: 0, y: 4 }, radius: 4, spread: 0, visible: true, blendMode: 'NORMAL', showShadowBehindNode: false }

export const Effects = defineComponent(() => {
  const effects = useListPropertyControls('effects')
  return () => h('button', { id: 'add-effect', onClick: () => effects.actions.add(dropShadow) }, 'Add effect')
})

/** Exposes the fills list's update so the test can send a burst of changes. */
export const Fills = defineComponent(() => {
  const fills = useListPropertyControls<Fill>('fills')
  ;(window as unknown as { updateFill: (index: number, fill: Fill) => void }).updateFill = fills.actions.update
  return () => null
})

export function gradientScene(initial: Fill): Component {
  return defineComponent(() => {
    const fill = ref<Fill>(initial)
    ;(window as unknown as { currentFill: () => Fill }).currentFill = () => fill.value
    const update = (next: Fill) => void (fill.value = next)
    return () =>
      h(FillRoot, { fill: fill.value, onUpdate: update }, {
        default: ({ actions }: { actions: { toGradient(): void } }) => [
          h('button', { id: 'to-gradient', onClick: actions.toGradient }, 'to gradient'),
          h(FillSwatch, { fill: fill.value, id: 'swatch' }),
          fill.value.gradientStops
            ? h(GradientEditorRoot, { fill: fill.value, onUpdate: update }, {
                default: (editor: { stops: GradientStop[]; activeStopIndex: number; barBackground: string; actions: GradientActions }) => [
                  h('button', { id: 'add-stop', onClick: editor.actions.addStop }, 'add'),
                  h(GradientEditorBar, {
                    stops: editor.stops,
                    activeStopIndex: editor.activeStopIndex,
                    barBackground: editor.barBackground,
                    style: { width: '200px', height: '16px', position: 'relative' },
                    onSelectStop: editor.actions.selectStop,
                    onDragStop: editor.actions.dragStop,
                  }, {
                    default: (bar: { actions: { stopPointerDown(index: number, event: PointerEvent): void } }) =>
                      editor.stops.map((stop, index) =>
                        h(GradientEditorStop, {
                          stop,
                          index,
                          active: index === editor.activeStopIndex,
                          style: { position: 'absolute', left: `${stop.position * 200 - 4}px`, width: '8px', height: '16px' },
                          onPointerdown: (event: PointerEvent) => bar.actions.stopPointerDown(index, event),
                          onUpdatePosition: editor.actions.updateStopPosition,
                          onSelect: editor.actions.selectStop,
                        }),
                      ),
                  }),
                ],
              })
            : null,
        ],
      })
  })
}

export function numberScene(editor: EditorStore, nodeId: string): Component {
  return defineComponent(() => {
    const provider = useNumberVariableProvider()
    return () =>
      h(BindableValueRoot, { provider, targets: [{ nodeId, path: 'x' }] }, {
        default: ({ state }: { state: string }) => {
          void editor.state.sceneVersion
          const x = editor.graph.getNode(nodeId)?.x ?? 0
          return h('div', { id: `binding-${nodeId}`, 'data-state': state }, [
            h(NumberFieldRoot, { modelValue: x, ariaLabel: 'X', 'onUpdate:modelValue': (value: number) => editor.updateNodeWithUndo(nodeId, { x: value }, 'Change x') }, {
              default: ({ attrs, actions }: { attrs: Record<string, unknown>; actions: { startScrub(event: PointerEvent): void } }) =>
                h('div', { ...attrs, id: `field-${nodeId}`, onPointerdown: actions.startScrub }, [h(NumberFieldValue), h(NumberFieldInput)]),
            }),
          ])
        },
      })
  })
}

export function fontScene(families: string[], access?: LocalFontAccess): Component {
  return defineComponent(() => {
    const family = ref('Roboto')
    return () =>
      h(FontPickerRoot, {
        modelValue: family.value,
        'onUpdate:modelValue': (next: string) => void (family.value = next),
        listFamilies: async () => families,
        localFontAccess: access,
        ui: { trigger: 'font-trigger', item: 'font-row', emptyAction: 'font-allow' },
      })
  })
}
