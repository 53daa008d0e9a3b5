// Which faces and characters the text nodes of a subtree need.
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { subtreeNodes } from '../../model/graph/tree/subtree-nodes'
import type { TextRunStyle } from '../../model/graph/nodes/text-types'
import { scanScriptOf, type FallbackScript } from './scripts'
import { styleNameForWeight } from './style-names'
import { DEFAULT_FONT_FAMILY } from '../../model/graph/nodes/editor-constants'
import { caseMappedCharacters } from './text-operations'

export interface FontFace {
  family: string
  style: string
}

const familyOr = (family: string | undefined, fallback: string) => (family && family.trim() ? family : fallback)

function styleOf(weight: number | undefined, italic: boolean | undefined, node: SceneNode): string {
  return styleNameForWeight(weight || node.fontWeight || 400, italic ?? node.italic)
}

export function nodeFontFaces(node: SceneNode): FontFace[] {
  if (node.type !== 'TEXT') return []
  const nodeFamily = familyOr(node.fontFamily, DEFAULT_FONT_FAMILY)
  const faces = [{ family: nodeFamily, style: styleOf(node.fontWeight, node.italic, node) }]
  if (!node.styleRuns?.length) return faces
  for (const run of node.styleRuns) {
    faces.push({ family: familyOr(run.style.fontFamily, nodeFamily), style: styleOf(run.style.fontWeight, run.style.italic, node) })
  }
  return faces.filter((face, i) => faces.findIndex((other) => other.family === face.family && other.style === face.style) === i)
}

/** The style in effect at a UTF-16 index: the covering run's values over the node's. */
export function styleAt(node: SceneNode, index: number): FontFace & { language: string | null } {
  const run: TextRunStyle | undefined = node.styleRuns?.find((r) => index >= r.start && index < r.start + r.length)?.style
  const family = familyOr(run?.fontFamily, familyOr(node.fontFamily, DEFAULT_FONT_FAMILY))
  return {
    family,
    style: styleOf(run?.fontWeight ?? node.fontWeight, run?.italic ?? node.italic, node),
    language: run?.textLanguage !== undefined ? run.textLanguage : node.textLanguage,
  }
}

export interface NodeCharacter {
  character: string
  /** UTF-16 index of the source character in the node's untransformed text. */
  index: number
  language: string | null
  family: string
  style: string
}

/** The node's characters after its letter case, each with its source index and the face and language there. */
export function nodeCharacters(node: SceneNode): NodeCharacter[] {
  if (node.type !== 'TEXT' || !node.text) return []
  // A run may set its own letter case; title case depends on word context, so each case maps the whole text.
  const mappings = new Map<string, Map<number, string>>()
  const mapped = (textCase: string, index: number) => {
    let mapping = mappings.get(textCase)
    if (!mapping) {
      mapping = new Map(caseMappedCharacters(node.text, textCase, node.textLanguage).map((entry) => [entry.index, entry.text]))
      mappings.set(textCase, mapping)
    }
    return mapping.get(index) ?? ''
  }
  const result: NodeCharacter[] = []
  let index = 0
  for (const source of node.text) {
    const at = styleAt(node, index)
    const run = node.styleRuns?.find((r) => index >= r.start && index < r.start + r.length)
    for (const character of mapped(run?.style.textCase ?? node.textCase, index)) {
      result.push({ character, index, language: at.language, family: at.family, style: at.style })
    }
    index += source.length
  }
  return result
}

const CASE_MAPPED = new Set<string>(['UPPER', 'LOWER', 'TITLE'])
const mapsCase = (textCase: string | null | undefined): boolean => textCase != null && CASE_MAPPED.has(textCase)

/** Adds the characters `nodeCharacters` gives; text that no letter case changes is its own characters. */
function addCharacters(node: SceneNode, characters: Set<string>): void {
  if (node.type !== 'TEXT' || !node.text) return
  if (mapsCase(node.textCase) || node.styleRuns?.some((run) => mapsCase(run.style.textCase))) {
    for (const entry of nodeCharacters(node)) characters.add(entry.character)
  } else {
    for (const character of node.text) characters.add(character)
  }
}

export function collectFontKeys(graph: SceneGraph, rootIds: readonly string[]): [string, string][] {
  const keys = new Map<string, [string, string]>()
  for (const node of subtreeNodes(graph, rootIds)) {
    for (const face of nodeFontFaces(node)) keys.set(`${face.family}|${face.style}`, [face.family, face.style])
  }
  return [...keys.values()]
}

export interface TextScan {
  characters: string
  nodes: SceneNode[]
  scripts: FallbackScript[]
}

export function collectTextScan(graph: SceneGraph, rootIds: readonly string[]): TextScan {
  const characters = new Set<string>()
  const scripts = new Set<FallbackScript>()
  const nodes = subtreeNodes(graph, rootIds)
  for (const node of nodes) {
    for (const entry of nodeCharacters(node)) {
      characters.add(entry.character)
      const script = scanScriptOf(entry.character, entry.language)
      if (script) scripts.add(script)
    }
  }
  return { characters: [...characters].join(''), nodes, scripts: [...scripts] }
}

export interface PageText {
  /** As `collectFontKeys` gives them. */
  faces: FontFace[]
  /** As `collectTextScan` gives them. */
  characters: string
  textNodes: SceneNode[]
}

/** Nodes read between two pauses of `collectPageTextSteps`. */
const NODES_PER_STEP = 2_000

/**
 * The faces, characters and text nodes a page's text needs, in one walk and without the scripts; in
 * steps, as the texts of tens of thousands of nodes take longer to read than a task should.
 */
export function* collectPageTextSteps(graph: SceneGraph, rootIds: readonly string[]): Generator<void, PageText, void> {
  const faces = new Map<string, FontFace>()
  const characters = new Set<string>()
  const textNodes: SceneNode[] = []
  const nodes = subtreeNodes(graph, rootIds)
  for (let index = 0; index < nodes.length; index++) {
    if (index > 0 && index % NODES_PER_STEP === 0) yield
    const node = nodes[index]!
    if (node.type !== 'TEXT') continue
    textNodes.push(node)
    for (const face of nodeFontFaces(node)) faces.set(`${face.family}|${face.style}`, face)
    addCharacters(node, characters)
  }
  return { faces: [...faces.values()], characters: [...characters].join(''), textNodes }
}
