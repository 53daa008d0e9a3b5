// The library manager's state: the catalogue's libraries and the document's update groups, loaded
// by numbered requests so that only the latest one lands, and the actions on them.
import { computed, ref, shallowRef, watch, type Ref } from 'vue'
import type { CatalogSource } from '../../../files/libraries/caching-library-source'
import type { LibraryCatalog } from '../../../files/libraries/library-catalog'
import type { UpdateGroup } from '../../../files/libraries/update-groups'
import type { EditorStore } from '../../../model/editor/store/editor-store'
import { errorText, panelServices } from './panel-services'
import { preferredPriority, visibleUpdateGroups } from './update-visibility'

export type LibraryManagerSection = 'browse' | 'updates'

export function useLibraryManager(editor: EditorStore, open: Ref<boolean>, reportFailure: (error: string) => void) {
  const catalog = shallowRef<LibraryCatalog | null>(null)
  const groups = shallowRef<UpdateGroup[]>([])
  const loading = ref(false)
  const allPages = ref(false)
  /** "all", or the library id and asset key of the group being updated. */
  const applying = ref<string | null>(null)
  /** Grows whenever the document's library pins may have changed. */
  const pinsVersion = ref(0)
  let request = 0

  const fail = (error: unknown) => reportFailure(errorText(error))

  async function withCatalog(): Promise<LibraryCatalog> {
    catalog.value ??= await panelServices().catalog()
    return catalog.value
  }

  async function refresh(): Promise<void> {
    const mine = ++request
    loading.value = true
    try {
      const source = await withCatalog()
      await source.refresh(editor)
      const found = await source.getUpdateGroups(editor)
      if (mine === request) groups.value = found
    } catch (error) {
      if (mine === request) fail(error)
    } finally {
      if (mine === request) {
        loading.value = false
        pinsVersion.value += 1
      }
    }
  }

  const visibleGroups = computed(() => visibleUpdateGroups(groups.value, editor.graph, editor.state.currentPageId, allPages.value))
  const summaries = computed(() => catalog.value?.summaries.value ?? [])

  const isEnabled = (libraryId: string): boolean => {
    void pinsVersion.value
    return editor.graph.enabledLibraries.get(libraryId)?.enabled === true
  }

  async function useSource(source: CatalogSource): Promise<void> {
    try {
      const current = await withCatalog()
      if (source === 'local') await current.useLocalCatalog()
      else await current.useStorageCatalog()
    } catch (error) {
      fail(error)
    }
    await refresh()
  }

  async function toggleLibrary(libraryId: string): Promise<void> {
    loading.value = true
    try {
      const current = await withCatalog()
      if (isEnabled(libraryId)) await current.disable(editor, libraryId)
      else await current.enable(editor, libraryId)
    } catch (error) {
      fail(error)
    } finally {
      loading.value = false
      pinsVersion.value += 1
    }
    await refresh()
  }

  async function prefer(libraryId: string): Promise<void> {
    try {
      const current = await withCatalog()
      current.setPriority(libraryId, preferredPriority(summaries.value.map((summary) => summary.libraryId), current.getPriorities()))
      pinsVersion.value += 1
    } catch (error) {
      fail(error)
    }
  }

  async function apply(mark: string, chosen: readonly UpdateGroup[], label: string): Promise<void> {
    if (applying.value !== null) return
    applying.value = mark
    try {
      await (await withCatalog()).applyUpdateGroups(editor, chosen, label)
    } catch (error) {
      fail(error)
    } finally {
      applying.value = null
    }
    await refresh()
  }

  const updateGroup = (group: UpdateGroup) => apply(`${group.libraryId}:${group.assetKey}`, [group], `Update ${group.name}`)
  const updateAll = () => apply('all', visibleGroups.value, 'Update all library assets')

  watch(open, (isOpen) => void (isOpen && refresh()), { immediate: true })
  watch(
    () => editor.state.currentPageId,
    () => void (open.value && refresh()),
  )

  return { catalog, summaries, groups, visibleGroups, loading, allPages, applying, isEnabled, refresh, useSource, toggleLibrary, prefer, updateGroup, updateAll, withCatalog }
}
