import { formatRegistry } from '../format-registry'

/** What the open dialog offers: the readable formats and HTML. */
export const OPENABLE_EXTENSIONS = ['fig', 'pen', 'html', 'htm', 'xhtml']
const HTML_NAME = /\.(html?|xhtml)$/i

export function isOpenableName(name: string): boolean {
  return formatRegistry.findReader(name) !== undefined || HTML_NAME.test(name)
}
