// The content hash of an asset: its definition without identity, placement and caches, so that
// republishing an unchanged component gives the same hash.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { canonicalJson, sha256Hex } from './canonical-json'

const LEFT_OUT = new Set([
  'id', 'parentId', 'childIds', 'source', 'instanceOverrides', 'componentPropertyAssignments', 'textPicture', 'derivedTextGlyphs',
  'derivedLayout', 'librarySource', 'pluginData', 'componentId', 'instanceIndex', 'name', 'symbolDescription',
])
const DEFAULT_LINE_HEIGHT = 17

function isDefaultFeatures(features: unknown): boolean {
  if (!Array.isArray(features)) return false
  if (features.length === 0) return true
  const tags = features.map((feature) => `${(feature as { tag?: string }).tag}:${(feature as { enabled?: boolean }).enabled}`)
  return features.length === 2 && tags.includes('LIGA:true') && tags.includes('CALT:true')
}

function normalized(graph: SceneGraph, node: SceneNode, path: ReadonlySet<string>): Record<string, unknown> {
  const content: Record<string, unknown> = {}
  for (const [key, value] of Object.entries(node)) if (!LEFT_OUT.has(key)) content[key] = value
  if (node.lineHeight === null || node.lineHeight === DEFAULT_LINE_HEIGHT) content.lineHeight = null
  if ('fontFeatures' in content && isDefaultFeatures(content.fontFeatures)) content.fontFeatures = []
  content.fills = node.fills.map((fill) => {
    const copy: Record<string, unknown> = { ...fill }
    if (copy.blendMode === 'NORMAL') delete copy.blendMode
    return copy
  })
  const component = node.componentId ? graph.getNode(node.componentId) : undefined
  if (component && (component.type === 'COMPONENT' || component.type === 'COMPONENT_SET')) {
    content.componentKey = component.componentKey ?? undefined
    if (!path.has(component.id)) content.componentDependency = normalized(graph, component, new Set([...path, component.id]))
  }
  content.children = graph.getChildren(node.id).map((child) => normalized(graph, child, path))
  return content
}

export function assetContentHash(graph: SceneGraph, node: SceneNode): Promise<string> {
  return sha256Hex(canonicalJson(normalized(graph, node, new Set([node.id]))))
}
