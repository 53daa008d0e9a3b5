import { AdapterFormatRegistry } from './format-adapter-registry'
import { figFormat } from './formats/fig-format'
import { jsxFormat } from './formats/jsx-format'
import { rasterExportFormat } from './formats/raster-formats'
import { pdfFormat, pptxFormat, svgFormat } from './formats/vector-formats'
import { penFormat } from './pen/pen-format'
import type { FormatAdapter } from './services/format-registry'

/** The application's formats, in the order every list and lookup asks them. */
export const FORMAT_ADAPTERS: readonly FormatAdapter[] = [
  figFormat,
  penFormat,
  rasterExportFormat('PNG'),
  rasterExportFormat('JPG'),
  rasterExportFormat('WEBP'),
  svgFormat,
  pdfFormat,
  pptxFormat,
  jsxFormat,
]

/** The one registry of the application. */
export const formatRegistry = new AdapterFormatRegistry(FORMAT_ADAPTERS)
