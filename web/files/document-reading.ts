// How tabs read documents: .fig files through the decode worker with their first page built, other
// formats through the format registry; HTML files wait for the HTML import.
import type { DocumentReading } from '../model/editor/services/document-reading'
import { openFigArchive } from './fig/open-fig-archive'
import { buildFigPagesInSlices } from './fig/populate-fig-pages'
import { formatRegistry } from './format-registry'

export const HTML_OPEN_UNAVAILABLE = 'Opening HTML files is not available yet'
const HTML_NAME = /\.(html?|xhtml)$/i

export const documentReading: DocumentReading = {
  async decodeFig(file, signal) {
    const bytes = new Uint8Array(await file.arrayBuffer())
    return openFigArchive(bytes, { populate: 'first-page', signal })
  },
  populatePages: (graph, pageIds) => buildFigPagesInSlices(graph, pageIds),
  readDocument: async (input) => {
    if (HTML_NAME.test(input.name)) throw new Error(HTML_OPEN_UNAVAILABLE)
    return formatRegistry.readDocument(input)
  },
}
