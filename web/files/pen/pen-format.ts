import type { FormatAdapter } from '../services/format-registry'
import { readPenDocument } from './read-pen-document'

export const penFormat: FormatAdapter = {
  id: 'pen',
  label: 'PEN Document',
  role: 'interchange-document',
  category: 'document',
  extensions: ['pen'],
  mimeTypes: ['application/json', 'text/plain'],
  support: { readDocument: true },
  exportOptions: {},
  matchesFile: (name, mimeType) => /\.pen$/i.test(name) || mimeType === 'application/json',
  async readDocument(input) {
    const source = new TextDecoder('utf-8').decode(input.data)
    return { graph: readPenDocument(source), sourceFormat: 'pen' }
  },
}
