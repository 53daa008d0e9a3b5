// Ruler guides of pages, frames and components. Each edit writes a fresh copy of the owner's list,
// which also marks `guides` edited once so the file writer saves them, and records one step.
import type { RulerGuide, SceneNode } from '../../graph/nodes/node-types'
import type { EditorContext } from '../editor-context'

type GuideContext = Pick<EditorContext, 'graph' | 'undo' | 'emitEditorEvent' | 'requestRender'>

const OWNER_TYPES: ReadonlySet<string> = new Set(['CANVAS', 'FRAME', 'COMPONENT'])

export const isGuideOwner = (node: SceneNode): boolean => OWNER_TYPES.has(node.type)

const copyGuides = (guides: readonly RulerGuide[]): RulerGuide[] => guides.map((guide) => ({ ...guide }))

export function createRulerGuides(ctx: GuideContext) {
  const ownerGuides = (ownerId: string): readonly RulerGuide[] | null => {
    const owner = ctx.graph.getNode(ownerId)
    return owner && isGuideOwner(owner) ? owner.guides : null
  }

  const write = (ownerId: string, guides: readonly RulerGuide[]) => {
    const graph = ctx.graph
    if (!graph.getNode(ownerId)) return
    graph.updateNode(ownerId, { guides: copyGuides(guides) })
    ctx.emitEditorEvent('guides:changed', ownerId, copyGuides(guides))
    ctx.requestRender()
  }

  /** Writes the after-lists and records a step that writes the before- or after-lists together. */
  const record = (label: string, changes: { ownerId: string; before: RulerGuide[]; after: RulerGuide[] }[]) => {
    const apply = (side: 'before' | 'after') => () => changes.forEach((change) => write(change.ownerId, change[side]))
    apply('after')()
    ctx.undo.push({ label, forward: apply('after'), inverse: apply('before') })
  }

  function moveGuide(ownerId: string, guideId: string, position: number): boolean {
    const guides = ownerGuides(ownerId)
    const guide = guides?.find((entry) => entry.id === guideId)
    if (!guides || !guide || !Number.isFinite(position) || guide.position === position) return false
    const after = copyGuides(guides).map((entry) => (entry.id === guideId ? { ...entry, position } : entry))
    record('Move guide', [{ ownerId, before: copyGuides(guides), after }])
    return true
  }

  return {
    moveGuide,

    addGuide(ownerId: string, axis: 'x' | 'y', position: number): string | null {
      const guides = ownerGuides(ownerId)
      if (!guides || !Number.isFinite(position)) return null
      const id = `guide:${crypto.randomUUID()}`
      record('Add guide', [{ ownerId, before: copyGuides(guides), after: [...copyGuides(guides), { id, axis, position }] }])
      return id
    },

    removeGuide(ownerId: string, guideId: string): boolean {
      const guides = ownerGuides(ownerId)
      if (!guides?.some((entry) => entry.id === guideId)) return false
      record('Remove guide', [{ ownerId, before: copyGuides(guides), after: copyGuides(guides).filter((entry) => entry.id !== guideId) }])
      return true
    },

    /** Into the same owner this is a move: the guide is never doubled. */
    transferGuide(fromId: string, toId: string, guideId: string, position: number): boolean {
      if (fromId === toId) return moveGuide(fromId, guideId, position)
      const from = ownerGuides(fromId)
      const to = ownerGuides(toId)
      const guide = from?.find((entry) => entry.id === guideId)
      if (!from || !to || !guide || !Number.isFinite(position)) return false
      record('Move guide to frame', [
        { ownerId: fromId, before: copyGuides(from), after: copyGuides(from).filter((entry) => entry.id !== guideId) },
        { ownerId: toId, before: copyGuides(to), after: [...copyGuides(to), { id: guide.id, axis: guide.axis, position }] },
      ])
      return true
    },
  }
}

export type RulerGuides = ReturnType<typeof createRulerGuides>
