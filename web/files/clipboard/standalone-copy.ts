// The copied nodes in a document of their own, as the .fig writer takes one: the nodes on a page, the
// components their instances show (and that were not copied) on an internal page, their images.
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { copyClosure, definitionClosure } from '../libraries/copy-definitions'

export function standaloneCopy(source: SceneGraph, nodeIds: readonly string[]): SceneGraph {
  const target = new SceneGraph()
  target.documentColorSpace = source.documentColorSpace
  const page = target.getPages()[0]!.id
  const closure = definitionClosure(source, nodeIds)
  const { copies } = copyClosure(source, closure, target, page)
  const copied = new Set(nodeIds.map((id) => copies.get(id)))
  nodeIds.forEach((id, k) => copies.has(id) && target.reorderChild(copies.get(id) as string, page, k))
  const extras = target.getChildren(page).filter((node) => !copied.has(node.id))
  if (extras.length > 0) {
    const internal = target.addPage('Internal Only Canvas')
    target.updateNode(internal.id, { internalOnly: true })
    for (const node of extras) target.reparentNode(node.id, internal.id)
  }
  return target
}
