import type { FormatAdapter } from '../services/format-registry'

export const jsxFormat: FormatAdapter = {
  id: 'jsx',
  label: 'JSX',
  role: 'derived-export',
  category: 'code',
  extensions: ['jsx'],
  mimeTypes: ['text/plain', 'text/jsx'],
  support: { exportSelection: true, exportNode: true },
  exportOptions: {},
}
