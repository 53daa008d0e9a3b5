// A searchable, virtualised combobox of font families; each row is drawn in its own family.
import {
  ComboboxAnchor,
  ComboboxContent,
  ComboboxInput,
  ComboboxItem,
  ComboboxItemIndicator,
  ComboboxPortal,
  ComboboxRoot,
  ComboboxTrigger,
  ComboboxViewport,
  ComboboxVirtualizer,
  type AcceptableValue,
} from 'reka-ui'
import { computed, defineComponent, h, nextTick, type PropType, type VNode } from 'vue'
import { fontFamilyCss } from './font-css'
import { useFontList, type FontFamilyEntry, type LocalFontAccess } from './use-font-list'

type PickerClasses = Partial<Record<'trigger' | 'content' | 'search' | 'viewport' | 'item' | 'empty' | 'emptyAction', string>>

const ACCESS_TEXT = {
  prompt: 'Allow local font access to browse installed fonts.',
  denied: 'Local font access is blocked for this site.',
  unsupported: 'Local fonts are not available in this browser.',
} as const

export const FontPickerRoot = defineComponent({
  name: 'FontPickerRoot',
  props: {
    modelValue: { type: String, required: true },
    listFamilies: { type: Function as PropType<() => Promise<readonly (string | FontFamilyEntry)[]>>, required: true },
    localFontAccess: { type: Object as PropType<LocalFontAccess>, default: undefined },
    ui: { type: Object as PropType<PickerClasses>, default: () => ({}) },
    emptySearchText: { type: String, default: undefined },
    emptyFontsText: { type: String, default: undefined },
    emptyFontsHint: { type: String, default: undefined },
  },
  emits: { 'update:modelValue': (_family: string) => true, select: (_family: string) => true },
  setup(props, { emit, slots }) {
    const model = computed({ get: () => props.modelValue, set: (family: string) => emit('update:modelValue', family) })
    const list = useFontList({
      modelValue: model,
      listFamilies: () => props.listFamilies(),
      ...(props.localFontAccess ? { localFontAccess: props.localFontAccess } : {}),
      onSelect: (family) => emit('select', family),
    })

    function emptyState() {
      const classes = props.ui.empty
      if (list.searchTerm.value !== '') return h('div', { class: classes }, props.emptySearchText ?? 'No fonts found')
      const state = list.accessState.value
      const text = state === 'granted' ? (props.emptyFontsText ?? 'No local fonts available.') : ACCESS_TEXT[state]
      return h('div', { class: classes }, [
        text,
        props.emptyFontsHint ? h('div', { class: 'mt-1' }, props.emptyFontsHint) : null,
        state === 'prompt'
          ? h('button', { type: 'button', class: props.ui.emptyAction, disabled: list.loading.value, onClick: () => void list.requestAccess() }, list.loading.value ? 'Loading…' : 'Allow local fonts')
          : null,
      ])
    }

    function row(entry: FontFamilyEntry) {
      const selected = entry.family === props.modelValue
      return h(ComboboxItem, { value: entry.family, textValue: entry.family, class: props.ui.item, style: { fontFamily: fontFamilyCss(entry.family) } }, () =>
        slots.item
          ? slots.item({ family: entry.family, source: entry.source, selected })
          : [h(ComboboxItemIndicator, null, () => slots.indicator?.({ selected })), h('span', { class: 'truncate' }, entry.family)],
      )
    }

    // The library's focus on opening is suppressed; the search field takes it once mounted.
    const focusSearch = (element: unknown) => void nextTick(() => (element instanceof HTMLElement ? element.focus() : undefined))

    return () =>
      h(
        ComboboxRoot,
        {
          open: list.open.value,
          'onUpdate:open': (open: boolean) => void (list.open.value = open),
          modelValue: props.modelValue,
          'onUpdate:modelValue': (value: unknown) => {
            if (typeof value === 'string') list.select(value)
          },
          ignoreFilter: true,
        },
        () => [
          // The list is placed against its anchor: without one it opened off the page.
          h(ComboboxAnchor, { asChild: true }, () =>
            h(ComboboxTrigger, { asChild: true }, () =>
              slots.trigger
                ? slots.trigger({ value: props.modelValue, open: list.open.value })
                : h('button', { type: 'button', class: props.ui.trigger }, h('span', { class: 'truncate' }, props.modelValue)),
            ),
          ),
          h(ComboboxPortal, null, () =>
            h(
              ComboboxContent,
              {
                class: props.ui.content,
                position: 'popper',
                sideOffset: 2,
                align: 'start',
                onOpenAutoFocus: (event: Event) => event.preventDefault(),
              },
              () => [
                slots.search
                  ? slots.search({ searchTerm: list.searchTerm.value })
                  : h(ComboboxInput, {
                      class: props.ui.search,
                      modelValue: list.searchTerm.value,
                      'onUpdate:modelValue': (text: string) => void (list.searchTerm.value = text),
                      displayValue: () => '',
                      placeholder: 'Search fonts…',
                      autocomplete: 'off',
                      autocorrect: 'off',
                      autocapitalize: 'off',
                      spellcheck: 'false',
                      onVnodeMounted: (vnode: VNode) => focusSearch(vnode.el),
                    }),
                list.filtered.value.length === 0
                  ? emptyState()
                  : h(ComboboxViewport, { class: props.ui.viewport ?? 'max-h-72 overflow-y-auto' }, () =>
                      h(ComboboxVirtualizer, { options: list.filtered.value, estimateSize: 36, overscan: 2, textContent: (entry: AcceptableValue) => (entry as FontFamilyEntry).family }, {
                        default: ({ option }: { option: FontFamilyEntry }) => row(option),
                      }),
                    ),
              ],
            ),
          ),
        ],
      )
  },
})
