import type { FormatAdapter } from '../services/format-registry'

const ALL_SCOPES = { exportDocument: true, exportPage: true, exportSelection: true, exportNode: true }

export const svgFormat: FormatAdapter = {
  id: 'svg',
  label: 'SVG',
  role: 'derived-export',
  category: 'vector',
  extensions: ['svg'],
  mimeTypes: ['image/svg+xml'],
  support: ALL_SCOPES,
  exportOptions: { colorSpace: true },
}

export const pdfFormat: FormatAdapter = {
  id: 'pdf',
  label: 'PDF',
  role: 'derived-export',
  category: 'vector',
  extensions: ['pdf'],
  mimeTypes: ['application/pdf'],
  support: ALL_SCOPES,
  exportOptions: {},
}

export const pptxFormat: FormatAdapter = {
  id: 'pptx',
  label: 'PowerPoint',
  role: 'derived-export',
  category: 'print',
  extensions: ['pptx'],
  mimeTypes: ['application/vnd.openxmlformats-officedocument.presentationml.presentation'],
  support: ALL_SCOPES,
  exportOptions: {},
}
