import type { ExportScope } from '../model/graph/extraction/extraction-types'
import type { SceneGraph } from '../model/graph/tree/scene-graph'
import type {
  FormatAdapter,
  FormatContext,
  FormatExportInput,
  FormatOptions,
  FormatOutput,
  FormatReadInput,
  FormatReadResult,
  FormatRegistry,
  FormatSupport,
} from './services/format-registry'

const EXPORT_FLAGS: ReadonlyMap<string, keyof FormatSupport> = new Map([
  ['document', 'exportDocument'],
  ['page', 'exportPage'],
  ['selection', 'exportSelection'],
  ['node', 'exportNode'],
])

/** The registry over a list of adapters, asked in list order. */
export class AdapterFormatRegistry implements FormatRegistry {
  private readonly adapters: readonly FormatAdapter[]

  constructor(adapters: readonly FormatAdapter[]) {
    this.adapters = [...adapters]
  }

  listFormats(): FormatAdapter[] {
    return [...this.adapters]
  }

  getFormat(id: string): FormatAdapter | undefined {
    return this.adapters.find((adapter) => adapter.id === id)
  }

  listReadableFormats(): FormatAdapter[] {
    return this.adapters.filter((adapter) => adapter.support.readDocument)
  }

  listWritableFormats(): FormatAdapter[] {
    return this.adapters.filter((adapter) => adapter.support.writeDocument)
  }

  listExportFormats(scope: ExportScope): FormatAdapter[] {
    const flag = EXPORT_FLAGS.get(scope)
    return flag ? this.adapters.filter((adapter) => adapter.support[flag]) : []
  }

  findReader(name: string, mimeType?: string): FormatAdapter | undefined {
    const lower = name.toLowerCase()
    return this.listReadableFormats().find((adapter) =>
      adapter.matchesFile ? adapter.matchesFile(name, mimeType) : adapter.extensions.some((extension) => lower.endsWith(`.${extension}`)),
    )
  }

  async readDocument(input: FormatReadInput, options?: FormatOptions): Promise<FormatReadResult> {
    const reader = this.findReader(input.name ?? '', input.mimeType)
    if (!reader?.readDocument) throw new Error(`Unsupported document format: ${input.name || 'unknown'}`)
    return reader.readDocument(input, options)
  }

  async writeDocument(formatId: string, graph: SceneGraph, options?: FormatOptions, context?: FormatContext): Promise<FormatOutput> {
    const adapter = this.getFormat(formatId)
    if (!adapter?.writeDocument) throw new Error(`Format does not support writeDocument: ${formatId}`)
    return adapter.writeDocument(graph, options, context)
  }

  async exportContent(formatId: string, input: FormatExportInput, options?: FormatOptions, context?: FormatContext): Promise<FormatOutput> {
    const adapter = this.getFormat(formatId)
    if (!adapter?.exportContent) throw new Error(`Format does not support exportContent: ${formatId}`)
    return adapter.exportContent(input, options, context)
  }
}
