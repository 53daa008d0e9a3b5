// Whether a text node may be drawn and measured: its faces are loaded, or settled as substituted, and once shaped
// no character is left without a glyph that a fallback could still provide.
import type { CanvasKit, TypefaceFontProvider } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { faceDemand, remoteCoverageDemand, scriptCoverageDemand } from './font-demands'
import { fontManager, type FontManager } from './font-manager'
import { fontResolver, type FontResolver, type ResolutionCallback } from './font-resolver'
import { findMissingGlyphs } from './missing-glyphs'
import { fallbackScriptOf, type FallbackScript } from './scripts'
import { DEFAULT_FONT_STYLE } from './style-names'
import { DEFAULT_FONT_FAMILY } from '../../model/graph/nodes/editor-constants'
import { nodeFontFaces, type NodeCharacter } from './text-scan'

export type FontReadiness = 'ready' | 'pending' | 'substituted' | 'exhausted'

/** What readiness needs of a renderer: its CanvasKit objects and a callback for settled demands. */
export interface FontReadinessRenderer {
  canvasKit?: CanvasKit | null
  fontProvider?: TypefaceFontProvider | null
  fontsLoaded?: boolean
  onFontResolutionSettled?: ResolutionCallback
  /** A renderer that shapes with its own paragraph builder reports missing glyphs itself. */
  missingGlyphs?(node: SceneNode): NodeCharacter[]
}

export interface FontReadinessContext {
  manager?: FontManager
  resolver?: FontResolver
}

export function nodeFontReadiness(renderer: FontReadinessRenderer | null | undefined, node: SceneNode, context: FontReadinessContext = {}): FontReadiness {
  if (node.type !== 'TEXT') return 'ready'
  const manager = context.manager ?? fontManager
  const resolver = context.resolver ?? fontResolver
  const callback = renderer?.onFontResolutionSettled

  let pending = false
  let missingFace = false
  for (const face of nodeFontFaces(node)) {
    if (manager.isStyleLoaded(face.family, face.style)) continue
    const demand = faceDemand(face.family, face.style)
    void resolver.demandForNode(demand, node.id, callback)
    const state = resolver.state(demand.key).state
    if ((state === 'failed' || state === 'exhausted') && !manager.isLoaded(face.family)) missingFace = true
    else if (state !== 'failed' && state !== 'exhausted') pending = true
  }
  if (pending) return 'pending'
  if (missingFace) return manager.isStyleLoaded(DEFAULT_FONT_FAMILY, DEFAULT_FONT_STYLE) ? 'substituted' : 'exhausted'

  if (!node.text || !renderer?.canvasKit || !renderer.fontProvider || !renderer.fontsLoaded) return 'ready'
  const missing = renderer.missingGlyphs?.(node) ?? findMissingGlyphs(renderer.canvasKit, renderer.fontProvider, node, { fallbacks: manager.fallbackFamilyList(), generation: manager.generation })
  if (missing.length === 0) return 'ready'
  return glyphPass(missing, node, manager, resolver, callback)
}

function glyphPass(missing: NodeCharacter[], node: SceneNode, manager: FontManager, resolver: FontResolver, callback?: ResolutionCallback): FontReadiness {
  const groups = new Map<FallbackScript | undefined, NodeCharacter[]>()
  for (const entry of missing) {
    const script = fallbackScriptOf(entry.character, entry.language)
    groups.set(script, [...(groups.get(script) ?? []), entry])
  }
  let pending = false
  let unsatisfied = false
  for (const [script, entries] of groups) {
    if (!script) {
      unsatisfied = true
      continue
    }
    const characters = entries.map((entry) => entry.character).join('')
    const downloaded = nodeFontFaces(node).find((face) => manager.remoteStyleNeedsCoverage(face.family, face.style, characters))
    if (downloaded) {
      const demand = remoteCoverageDemand(downloaded.family, downloaded.style, characters)
      const state = resolver.state(demand.key).state
      if (state === 'idle') void resolver.demandForNode(demand, node.id, callback)
      if (state === 'loaded') resolver.exhaust(demand.key)
      else if (state === 'idle' || state === 'loading') pending = true
      else unsatisfied = true
      continue
    }
    const demand = scriptCoverageDemand(script, characters)
    const state = resolver.state(demand.key).state
    if (state === 'loaded') {
      resolver.exhaust(demand.key)
      unsatisfied = true
    } else if (state === 'exhausted' || state === 'failed') unsatisfied = true
    else {
      if (state === 'idle') void resolver.demandForNode(demand, node.id, callback)
      pending = true
    }
  }
  return pending ? 'pending' : unsatisfied ? 'exhausted' : 'ready'
}

export function isNodeFontLoaded(renderer: FontReadinessRenderer | null | undefined, node: SceneNode, context?: FontReadinessContext): boolean {
  const readiness = nodeFontReadiness(renderer, node, context)
  return readiness === 'ready' || readiness === 'substituted'
}
