// The typography section of the single selected node: font, weight, alignment, case, decoration, features.
import { computed, ref } from 'vue'
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import type { TextDecoration } from '../../model/graph/nodes/text-types'
import { fontManager } from '../../render/fonts/font-manager'
import { styleNameForWeight } from '../../render/fonts/style-names'
import { useEditor } from '../../canvas/editor-injection'
import { sceneComputed } from '../selection/scene-computed'
import { useEditorEvent } from '../selection/use-editor-event'
import { useSelectedNodes } from '../selection/use-selected-nodes'
import { activeFormatting, textFamilies, weightLabel, WEIGHTS, type FormattingName } from './text-formatting'

export interface TypographyOptions {
  loader?: { load(family: string, style: string): Promise<unknown> | unknown }
  /** Whether the family's faces are loaded; the application's font manager by default. */
  isLoaded?: (family: string) => boolean
}

export function useTypographyControls(options: TypographyOptions = {}) {
  const store = useEditor()
  const { node } = useSelectedNodes(store)
  const isLoaded = options.isLoaded ?? ((family: string) => fontManager.isLoaded(family))
  const fontsSeen = ref(0)
  useEditorEvent('font:resolution-changed', () => void fontsSeen.value++)
  /** The value and style link before the first live change of a key. */
  const remembered = new Map<string, { value: unknown; textStyleId: string | null }>()

  const fontWeight = computed(() => node.value?.fontWeight ?? 400)
  const formatting = computed(() => activeFormatting(node.value))
  const missingFonts = sceneComputed(store, () => {
    void fontsSeen.value
    return node.value ? textFamilies(node.value).filter((family) => !isLoaded(family)) : []
  })

  const edit = (changes: NodeChanges, label: string) => {
    if (node.value) store.updateNodeWithUndo(node.value.id, changes, label)
  }
  const load = async (family: string, style: string) => {
    try {
      await options.loader?.load(family, style)
    } catch (error) {
      console.warn(`[Typography] Loading ${family} ${style} failed:`, error)
    }
  }
  const setWeight = async (weight: number) => {
    const family = node.value?.fontFamily
    edit({ fontWeight: weight }, 'Change font weight')
    if (family) await load(family, styleNameForWeight(weight))
  }
  const toggleBold = () => setWeight(fontWeight.value >= 700 ? 400 : 700)
  const toggleItalic = () => edit({ italic: !node.value?.italic }, 'Toggle italic')
  const toggleDecoration = (kind: Exclude<TextDecoration, 'NONE'>) =>
    edit({ textDecoration: node.value?.textDecoration === kind ? 'NONE' : kind }, `Toggle ${kind.toLowerCase()}`)
  const toggles: Record<FormattingName, () => unknown> = {
    bold: toggleBold,
    italic: toggleItalic,
    underline: () => toggleDecoration('UNDERLINE'),
    strikethrough: () => toggleDecoration('STRIKETHROUGH'),
  }

  return {
    node,
    fontFamily: computed(() => node.value?.fontFamily ?? ''),
    fontWeight,
    fontSize: computed(() => node.value?.fontSize ?? 16),
    currentWeightLabel: computed(() => weightLabel(fontWeight.value)),
    activeFormatting: formatting,
    missingFonts,
    hasMissingFonts: computed(() => missingFonts.value.length > 0),
    weights: WEIGHTS,
    async setFamily(family: string): Promise<void> {
      await load(family, styleNameForWeight(fontWeight.value))
      edit({ fontFamily: family }, 'Change font')
    },
    setWeight,
    setAlign: (align: SceneNode['textAlignHorizontal']) => edit({ textAlignHorizontal: align }, 'Change text alignment'),
    setDirection: (direction: SceneNode['textDirection']) => edit({ textDirection: direction }, 'Change text direction'),
    setVerticalAlign: (align: SceneNode['textAlignVertical']) => edit({ textAlignVertical: align }, 'Change vertical text alignment'),
    setTextCase: (textCase: SceneNode['textCase']) => edit({ textCase }, 'Change text case'),
    setTruncation: (truncation: SceneNode['textTruncation']) => edit({ textTruncation: truncation }, 'Change text truncation'),
    setFontFeature(tag: string, enabled: boolean): void {
      const features = (node.value?.fontFeatures ?? []).filter((feature) => feature.tag !== tag)
      edit({ fontFeatures: [...features, { tag, enabled }] }, `Change ${tag} feature`)
    },
    toggleBold,
    toggleItalic,
    toggleDecoration,
    async onFormattingChange(names: readonly FormattingName[]): Promise<void> {
      const wanted = new Set(names)
      const current = new Set(formatting.value)
      for (const name of Object.keys(toggles) as FormattingName[]) {
        if (wanted.has(name) !== current.has(name)) await toggles[name]()
      }
    },
    updateProp(key: keyof SceneNode, value: unknown): void {
      const current = node.value
      if (!current) return
      if (!remembered.has(key)) remembered.set(key, { value: current[key], textStyleId: current.textStyleId })
      store.updateNode(current.id, { [key]: value })
    },
    /** Undo also brings back the text style link that the live edit dropped. */
    commitProp(key: keyof SceneNode, _value: unknown, previous: unknown): void {
      const current = node.value
      const before = remembered.get(key)
      remembered.delete(key)
      if (!current) return
      const values: NodeChanges = before ? { [key]: before.value, textStyleId: before.textStyleId } : { [key]: previous }
      store.commitNodeUpdate(current.id, values, `Change ${key}`)
    },
  }
}
