import { describe, expect, it } from 'vitest'
import type { NodeChanges, SceneNode } from '../nodes/node-types'
import type { Fill } from '../nodes/paint-types'
import { SceneGraph } from './scene-graph'

const red: Fill = { type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }

function setup(type: SceneNode['type'] = 'RECTANGLE', overrides: NodeChanges = {}) {
  const graph = new SceneGraph()
  const node = graph.createNode(type, graph.getPages()[0]?.id as string, overrides)
  const events: [string, string, NodeChanges][] = []
  graph.onNodeEvents({
    updated: (id, changes) => events.push(['updated', id, changes]),
    previewUpdated: (id, changes) => events.push(['preview', id, changes]),
  })
  return { graph, node, events }
}

describe('updateNode', () => {
  it('applies the changes and emits them, even when nothing differs', () => {
    const { graph, node, events } = setup()
    graph.updateNode(node.id, { opacity: 0.5, name: undefined })
    graph.updateNode(node.id, {})
    expect(node.opacity).toBe(0.5)
    expect(events).toEqual([
      ['updated', node.id, { opacity: 0.5 }],
      ['updated', node.id, {}],
    ])
  })

  it('ignores the structural keys id, parentId and childIds', () => {
    const { graph, node, events } = setup()
    const page = node.parentId
    graph.updateNode(node.id, { id: 'x', parentId: 'y', childIds: ['z'], x: 5 } as NodeChanges)
    expect(node).toMatchObject({ id: node.id, parentId: page, childIds: [], x: 5 })
    expect(graph.getNode(page as string)?.childIds).toContain(node.id)
    expect(events[0]?.[2]).toEqual({ x: 5 })
  })

  it('does nothing for an unknown id', () => {
    const { graph, events } = setup()
    graph.updateNode('nope', { x: 1 })
    graph.updateNodePreview('nope', { x: 1 })
    expect(events).toEqual([])
  })

  it.each([
    ['fontSize', { fontSize: 20 }, { textPicture: null, derivedTextGlyphs: null, textPathData: null }],
    ['fills', { fills: [red] }, { textPicture: null, derivedTextGlyphs: 'kept', textPathData: 'kept' }],
    ['fontSize with new glyphs', { fontSize: 20, derivedTextGlyphs: [] }, { textPicture: null, derivedTextGlyphs: [], textPathData: 'kept' }],
    ['opacity', { opacity: 0.2 }, { textPicture: 'kept', derivedTextGlyphs: 'kept', textPathData: 'kept' }],
  ] as [string, NodeChanges, Record<string, unknown>][])('on a text node, %s drops exactly the stale caches', (_name, changes, expected) => {
    const glyphs = [{ commandsBlob: new Uint8Array(), x: 0, y: 0, fontSize: 12, rotation: 0 }]
    const pathData = { network: { vertices: [], segments: [], regions: [] }, normalizedSize: { x: 1, y: 1 }, tValue: 0, forward: true }
    const picture = new Uint8Array([1])
    const { graph, node, events } = setup('TEXT', { textPicture: picture, derivedTextGlyphs: glyphs, textPathData: pathData })
    graph.updateNode(node.id, changes)
    const kept: Record<string, unknown> = { textPicture: picture, derivedTextGlyphs: glyphs, textPathData: pathData }
    for (const [field, value] of Object.entries(expected)) {
      expect(node[field as keyof SceneNode]).toEqual(value === 'kept' ? kept[field] : value)
    }
    expect(events[0]?.[2]).toMatchObject(Object.fromEntries(Object.entries(expected).filter(([, v]) => v !== 'kept')))
  })

  it.each([
    ['fills', 'fillStyleId', { fills: [red] }],
    ['strokes', 'strokeStyleId', { strokes: [] }],
    ['effects', 'effectStyleId', { effects: [] }],
    ['layoutGrids', 'gridStyleId', { layoutGrids: [] }],
    ['fontSize', 'textStyleId', { fontSize: 30 }],
    ['fontFeatures', 'textStyleId', { fontFeatures: [] }],
  ] as [string, keyof SceneNode, NodeChanges][])('setting %s directly breaks the %s link', (_field, link, changes) => {
    const { graph, node, events } = setup('TEXT', { [link]: 'S:1' })
    graph.updateNode(node.id, changes)
    expect(node[link]).toBeNull()
    expect(events[0]?.[2]).toMatchObject({ [link]: null })
    graph.updateNode(node.id, { ...changes, [link]: 'S:2' })
    expect(node[link]).toBe('S:2')
  })

  it('drops colour bindings that a shorter paint list no longer has', () => {
    const bound = Object.assign(Object.create(null), {
      'fills/0/color': 'v:0',
      'fills/1/color': 'v:1',
      'fills/2/color': 'v:2',
      'fills/x/color': 'v:x',
      fills: 'v:list',
      'strokes/1/color': 'v:s',
      width: 'v:w',
    })
    const { graph, node, events } = setup('RECTANGLE', { fills: [red, red, red], boundVariables: bound })
    graph.updateNode(node.id, { fills: [red] })
    expect({ ...node.boundVariables }).toEqual({ 'fills/0/color': 'v:0', 'strokes/1/color': 'v:s', width: 'v:w' })
    expect(events[0]?.[2].boundVariables).toEqual(node.boundVariables)
    expect(events[0]?.[2].boundVariables).not.toBe(node.boundVariables)
    graph.updateNode(node.id, { opacity: 1 })
    expect(events[1]?.[2]).not.toHaveProperty('boundVariables')
  })

  it('records edited fields once each, except inside a preservation scope', () => {
    const { graph, node } = setup()
    graph.updateNode(node.id, { x: 1, y: 2 })
    graph.updateNode(node.id, { y: 3, opacity: 1 })
    graph.preserveSourceMetadataDuring(() => graph.updateNode(node.id, { rotation: 5 }))
    expect(node.source.editedFields).toEqual(['x', 'y', 'opacity'])
    expect(graph.sourceMetadataPreservationDepth).toBe(0)
  })

  it('normalises a stored vector network', () => {
    const { graph, node } = setup('VECTOR')
    graph.updateNode(node.id, {
      vectorNetwork: { vertices: [{ x: 0, y: 0 }, { x: 1, y: 1 }], segments: [{ start: 0, end: 1, extra: 1 }] } as never,
    })
    expect(node.vectorNetwork).toEqual({
      vertices: [{ x: 0, y: 0 }, { x: 1, y: 1 }],
      segments: [{ start: 0, end: 1, tangentStart: { x: 0, y: 0 }, tangentEnd: { x: 0, y: 0 } }],
      regions: [],
    })
  })

  it('keeps the instance index exact when componentId or type changes', () => {
    const { graph, node } = setup('INSTANCE', { componentId: 'C:1' })
    graph.updateNode(node.id, { componentId: 'C:2' })
    expect(graph.instanceIndex.has('C:1')).toBe(false)
    expect([...(graph.instanceIndex.get('C:2') ?? [])]).toEqual([node.id])
    graph.updateNode(node.id, { type: 'FRAME' })
    expect(graph.instanceIndex.size).toBe(0)
    graph.updateNode(node.id, { componentId: null })
    graph.updateNode(node.id, { type: 'INSTANCE', componentId: 'C:3' })
    expect([...graph.instanceIndex.keys()]).toEqual(['C:3'])
  })
})

describe('preview updates', () => {
  it('emit nothing and keep the version when every value is unchanged', () => {
    const { graph, node, events } = setup('RECTANGLE', { x: 10 })
    graph.updateNodePreview(node.id, { x: 10, y: 0 })
    graph.updateNodePreview(node.id, {})
    expect(events).toEqual([])
    expect(graph.positionPreviewVersion).toBe(0)
    graph.updateNodePositionPreview(node.id, 11, 0)
    expect(events).toEqual([['preview', node.id, { x: 11, y: 0 }]])
    expect(graph.positionPreviewVersion).toBe(1)
  })

  it('turn updateNode into previews inside runPreviewUpdates, with no edited fields, even after a throw', () => {
    const { graph, node, events } = setup()
    expect(() =>
      graph.runPreviewUpdates(() => {
        graph.updateNode(node.id, { width: 50 })
        throw new Error('gesture failed')
      }),
    ).toThrow('gesture failed')
    expect(events).toEqual([['preview', node.id, { width: 50 }]])
    expect(node.source.editedFields).toEqual([])
    expect(graph.previewMutationDepth).toBe(0)
    graph.updateNode(node.id, { width: 60 })
    expect(events[1]?.[0]).toBe('updated')
  })

  it('never take structural keys either', () => {
    const { graph, node } = setup()
    graph.updateNodePreview(node.id, { parentId: 'elsewhere', childIds: ['a'] } as NodeChanges)
    expect(node.childIds).toEqual([])
    expect(node.parentId).toBe(graph.getPages()[0]?.id)
  })

  it('mark layout writes while the layout scope runs', () => {
    const { graph } = setup()
    expect(graph.withLayoutMutations(() => graph.isApplyingLayout)).toBe(true)
    expect(graph.isApplyingLayout).toBe(false)
  })
})
