// The families a font picker offers: loaded once when first opened, filtered ignoring case and accents.
import { computed, ref, watch, type Ref } from 'vue'

export type FontAccessState = 'granted' | 'prompt' | 'denied' | 'unsupported'

export interface FontFamilyEntry {
  family: string
  source: string
}

export interface LocalFontAccess {
  state(): FontAccessState
  load(): Promise<readonly (string | FontFamilyEntry)[]>
}

export interface FontListOptions {
  modelValue: Ref<string>
  listFamilies: () => Promise<readonly (string | FontFamilyEntry)[]>
  localFontAccess?: LocalFontAccess
  onSelect?: (family: string) => void
}

const normalise = (list: readonly (string | FontFamilyEntry)[]): FontFamilyEntry[] =>
  list.map((entry) => (typeof entry === 'string' ? { family: entry, source: 'local' } : entry))

const collator = new Intl.Collator(undefined, { sensitivity: 'base', usage: 'search' })

/** Whether `text` contains `term`, ignoring case and accents. */
export function containsAtBase(text: string, term: string): boolean {
  const needle = term.length
  for (let start = 0; start + needle <= text.length; start++) {
    if (collator.compare(text.slice(start, start + needle), term) === 0) return true
  }
  return false
}

export function useFontList(options: FontListOptions) {
  const families = ref<FontFamilyEntry[]>([])
  const searchTerm = ref('')
  const open = ref(false)
  const loading = ref(false)
  const accessState = ref<FontAccessState>(options.localFontAccess?.state() ?? 'granted')
  const refreshAccess = () => void (accessState.value = options.localFontAccess?.state() ?? 'granted')

  // A failed listing keeps the list as it was; it is logged, never left as an unhandled rejection.
  async function fill(fetch: () => Promise<readonly (string | FontFamilyEntry)[]>): Promise<void> {
    loading.value = true
    try {
      families.value = normalise(await fetch())
      refreshAccess()
    } catch (error) {
      console.error('[Fonts] Listing font families failed:', error)
    } finally {
      loading.value = false
    }
  }

  async function requestAccess(): Promise<void> {
    const access = options.localFontAccess
    if (!access || loading.value) return
    await fill(() => access.load())
  }

  watch(open, (isOpen) => {
    if (!isOpen) return
    searchTerm.value = ''
    refreshAccess()
    if (accessState.value === 'prompt') void requestAccess()
    else if (families.value.length === 0 && !loading.value) void fill(options.listFamilies)
  })

  const filtered = computed(() => {
    const term = searchTerm.value
    return term === '' ? families.value : families.value.filter((entry) => containsAtBase(entry.family, term))
  })

  return {
    families,
    searchTerm,
    open,
    filtered,
    loading,
    accessState,
    requestAccess,
    select(family: string) {
      options.modelValue.value = family
      options.onSelect?.(family)
      open.value = false
    },
  }
}
