// Fonts of the text in a PDF: every text and tspan element is given a face the PDF library can draw its
// characters with. The first TrueType face among the element's own face and the fallback faces that holds all
// its characters is embedded; text the standard fonts can show (their Latin set) otherwise uses Helvetica.
// Text anchors are resolved here too, with the widths of the faces actually drawn.
import type { jsPDF } from 'jspdf'
import { parse as parseFont, type Font } from 'opentype.js'
import { styleNameForWeight } from '../../fonts/style-names'
import { trueTypeFace } from './truetype-face'

/** Where the PDF export finds font bytes: a loaded face by family and style, and the fallback families. */
export interface PdfFontSource {
  face(family: string, style: string): ArrayBuffer | undefined
  fallbackFamilies(): string[]
}

// The characters of the standard fonts' encoding (Windows-1252).
const STANDARD_LATIN = /^[\u0020-\u007E\u00A0-\u00FF\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178\s]*$/

interface Face {
  alias: string
  font: Font
}

interface TextStyle {
  family: string
  weight: number
  italic: boolean
  size: number
  letterSpacing: number
}

function inherited(element: Element, name: string): string | null {
  for (let at: Element | null = element; at; at = at.parentElement) {
    const value = at.getAttribute(name)
    if (value !== null) return value
  }
  return null
}

function styleOf(element: Element): TextStyle {
  const weight = inherited(element, 'font-weight')
  return {
    family: (inherited(element, 'font-family') ?? '').split(',')[0]!.trim().replace(/^["']|["']$/g, ''),
    weight: weight === 'bold' ? 700 : Number(weight) || 400,
    italic: inherited(element, 'font-style') === 'italic',
    size: Number(inherited(element, 'font-size')) || 16,
    letterSpacing: Number(inherited(element, 'letter-spacing')) || 0,
  }
}

/** The characters an element holds itself, outside its child elements. */
function ownText(element: Element): string {
  let text = ''
  element.childNodes.forEach((child) => {
    if (child.nodeType === 3) text += child.nodeValue ?? ''
  })
  return text
}

const covers = (font: Font, text: string) => [...text].every((character) => /\s/.test(character) || font.charToGlyphIndex(character) > 0)

export class PdfTextFonts {
  private readonly faces = new Map<string, Face | null>()

  constructor(
    private readonly doc: jsPDF,
    private readonly source: PdfFontSource,
  ) {}

  /** The registered face for a family and style, made once; null when the bytes are missing or not TrueType. */
  private face(family: string, style: string): Face | null {
    const key = `${family}\u0000${style}`
    const known = this.faces.get(key)
    if (known !== undefined) return known
    let face: Face | null = null
    const bytes = this.source.face(family, style)
    const trueType = bytes && trueTypeFace(new Uint8Array(bytes))
    if (trueType) {
      try {
        const font = parseFont(trueType.slice().buffer, { lowMemory: true })
        const alias = `face${this.faces.size}`
        let binary = ''
        for (let k = 0; k < trueType.length; k += 0x8000) binary += String.fromCharCode(...trueType.subarray(k, k + 0x8000))
        this.doc.addFileToVFS(`${alias}.ttf`, btoa(binary))
        this.doc.addFont(`${alias}.ttf`, alias, 'normal')
        face = { alias, font }
      } catch (error) {
        console.warn('[PDF] Font not embeddable:', family, style, error)
      }
    }
    this.faces.set(key, face)
    return face
  }

  private faceFor(style: TextStyle, text: string): Face | null {
    const candidates: [string, string][] = [[style.family, styleNameForWeight(style.weight, style.italic)], ...this.source.fallbackFamilies().map((family): [string, string] => [family, 'Regular'])]
    for (const [family, name] of candidates) {
      const face = family ? this.face(family, name) : null
      if (face && covers(face.font, text)) return face
    }
    return null
  }

  /** Sets the drawing font of one element and answers its width in points. */
  private assign(element: Element): number {
    const style = styleOf(element)
    const text = ownText(element)
    const face = text.trim() ? this.faceFor(style, text) : null
    if (face) {
      element.setAttribute('font-family', face.alias)
      element.setAttribute('font-weight', 'normal')
      element.setAttribute('font-style', 'normal')
      this.doc.setFont(face.alias, 'normal')
    } else {
      if (text && !STANDARD_LATIN.test(text)) console.warn('[PDF] No embeddable face holds the text:', style.family)
      const bold = style.weight >= 600
      element.setAttribute('font-family', 'helvetica')
      element.setAttribute('font-weight', bold ? 'bold' : 'normal')
      this.doc.setFont('helvetica', bold ? (style.italic ? 'bolditalic' : 'bold') : style.italic ? 'italic' : 'normal')
    }
    this.doc.setFontSize(style.size)
    return text ? this.doc.getTextWidth(text) + style.letterSpacing * [...text].length : 0
  }

  /** Gives every text and tspan of the SVG its face and turns centre and end anchors into start positions. */
  apply(root: Element): void {
    for (const text of Array.from(root.getElementsByTagName('text'))) {
      let width = this.assign(text)
      for (const span of Array.from(text.getElementsByTagName('tspan'))) width += this.assign(span)
      const anchor = text.getAttribute('text-anchor')
      if (anchor !== 'middle' && anchor !== 'end') continue
      const x = Number(text.getAttribute('x')) || 0
      text.setAttribute('x', String(x - (anchor === 'middle' ? width / 2 : width)))
      text.removeAttribute('text-anchor')
    }
  }
}
