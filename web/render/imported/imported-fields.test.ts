import { describe, expect, test } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { freshFigSource, freshRawNodeField, freshRawNodeFields, staleImportedFields } from './imported-fields'

function imported(editedFields: string[]) {
  const graph = new SceneGraph()
  const node = graph.createNode('TEXT', graph.getPages()[0]!.id, {})
  node.source = {
    format: 'fig',
    id: '1:2',
    orderKey: null,
    editedFields,
    fig: { ...node.source.fig, rawSize: { x: 1, y: 2 }, rawTransform: { m00: 1, m01: 0, m02: 0, m10: 0, m11: 1, m12: 0 }, rawNodeFields: { fontName: 'A', fontVersion: 'v', textData: {}, derivedTextData: {}, fillPaints: [], cornerRadius: 4 } },
  }
  return node
}

describe('imported-field preservation', () => {
  test('editing fontFamily drops the font names and the text layout but keeps the paints', () => {
    const node = imported(['fontFamily'])
    expect(Object.keys(freshRawNodeFields(node)).sort()).toEqual(['cornerRadius', 'fillPaints'])
    expect(freshRawNodeField(node, 'fontName')).toBeUndefined()
    expect(freshRawNodeField(node, 'cornerRadius')).toBe(4)
  })

  test.each([
    [['x'], false, true],
    [['width'], true, false],
    [[], true, true],
  ])('after editing %j the raw transform stays: %s, the raw size stays: %s', (edited, transform, rawSize) => {
    const fig = freshFigSource(imported(edited))
    expect(fig.rawTransform !== null).toBe(transform)
    expect(fig.rawSize !== null).toBe(rawSize)
  })

  test.each([
    ['topLeftRadius', ['rectangleTopLeftCornerRadius', 'rectangleCornerRadiiIndependent']],
    ['strokeCap', ['strokeGeometry', 'vectorData']],
    ['vectorNetwork', ['vectorData', 'fillGeometry', 'strokeGeometry']],
    ['name', []],
  ])('%s makes stale %j', (field, stale) => {
    expect([...staleImportedFields([field])].sort()).toEqual([...stale].sort())
  })

  test('a never-edited node answers its own fields, and a hostile key is only data', () => {
    const node = imported([])
    node.source.fig.rawNodeFields = JSON.parse('{"__proto__": {"polluted": 1}, "mask": true}') as Record<string, unknown>
    const fresh = freshRawNodeFields(node)
    expect(fresh.mask).toBe(true)
    expect(({} as Record<string, unknown>).polluted).toBeUndefined()
  })
})
