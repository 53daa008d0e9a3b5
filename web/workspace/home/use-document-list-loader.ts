// A document-list loader that lives as long as the component that uses it.
import { onMounted, onUnmounted } from 'vue'
import { DocumentListLoader, type DocumentEntry, type DocumentListLoaderOptions } from './document-list-loader'

export function useDocumentListLoader<Entry extends DocumentEntry>(options: DocumentListLoaderOptions<Entry>): DocumentListLoader<Entry> {
  const loader = new DocumentListLoader(options)
  onMounted(() => loader.start())
  onUnmounted(() => loader.dispose())
  return loader
}
