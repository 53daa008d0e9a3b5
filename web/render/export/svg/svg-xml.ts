// The element model of SVG output and its serialisation: two-space indentation, self-closing empty elements,
// numbers rounded to two decimals, and no character that XML 1.0 forbids.

export type SvgAttributeValue = string | number | null | undefined
export type SvgChild = SvgElement | string | null | false | undefined

export interface SvgElement {
  tag: string
  attributes: Record<string, SvgAttributeValue>
  children: SvgChild[]
}

export function el(tag: string, attributes: Record<string, SvgAttributeValue> = {}, children: SvgChild[] = []): SvgElement {
  return { tag, attributes, children }
}

/** Rounded half up to `digits` decimals and written in the shortest form; -0 is written 0. */
export function num(value: number, digits = 2): string {
  const factor = 10 ** digits
  const rounded = Math.round(value * factor) / factor
  return Object.is(rounded, -0) ? '0' : String(rounded)
}

// Characters no XML 1.0 document may hold: C0 controls but tab, line feed and carriage return; U+FFFE, U+FFFF;
// surrogate halves that are not part of a pair.
const XML_INVALID = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g

export function stripXmlInvalid(text: string): string {
  return text.replace(XML_INVALID, '')
}

const escapeAttribute = (text: string) => stripXmlInvalid(text).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;')
const escapeText = (text: string) => stripXmlInvalid(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')

function startTag(element: SvgElement): string {
  let text = `<${element.tag}`
  for (const [name, value] of Object.entries(element.attributes)) {
    if (value === null || value === undefined) continue
    text += ` ${name}="${escapeAttribute(String(value))}"`
  }
  return text
}

const present = (element: SvgElement) => element.children.filter((child): child is SvgElement | string => child !== null && child !== undefined && child !== false)

function inline(element: SvgElement): string {
  const children = present(element)
  if (children.length === 0) return `${startTag(element)}/>`
  const body = children.map((child) => (typeof child === 'string' ? escapeText(child) : inline(child))).join('')
  return `${startTag(element)}>${body}</${element.tag}>`
}

function serialiseInto(element: SvgElement, depth: number, lines: string[]): void {
  const indent = '  '.repeat(depth)
  const children = present(element)
  if (children.length === 0) {
    lines.push(`${indent}${startTag(element)}/>`)
    return
  }
  // Mixed content stays on one line: indentation inside it would become text.
  if (children.some((child) => typeof child === 'string')) {
    lines.push(`${indent}${inline(element)}`)
    return
  }
  lines.push(`${indent}${startTag(element)}>`)
  for (const child of children) {
    if (typeof child === 'string') lines.push(`${indent}  ${escapeText(child)}`)
    else serialiseInto(child, depth + 1, lines)
  }
  lines.push(`${indent}</${element.tag}>`)
}

export function serialiseSvg(root: SvgElement): string {
  const lines: string[] = []
  serialiseInto(root, 0, lines)
  return lines.join('\n')
}
