import { describe, expect, test } from 'vitest'
import type { Path } from 'canvaskit-wasm'
import { createSceneNode } from '../../model/graph/nodes/create-node'
import type { NodeChanges, SceneNodeType } from '../../model/graph/nodes/node-types'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { NodePathCache } from './node-path-cache'
import { makeNodeShapePath } from './node-shape-path'
import { ShapeOutlineCache } from './shape-outline-cache'

const ck = await initCanvasKit()
let next = 0
const node = (type: SceneNodeType, fields: NodeChanges) => createSceneNode(() => `1:${++next}`, type, fields)

function used(cache: ShapeOutlineCache, of: ReturnType<typeof node>): Path {
  let seen: Path | undefined
  cache.use(of, (path) => {
    seen = path
  })
  return seen!
}

describe('ShapeOutlineCache', () => {
  const paths = new NodePathCache(ck)

  test.each([
    ['a box', 'RECTANGLE', { width: 30, height: 20 }],
    ['a rounded box', 'FRAME', { width: 30, height: 20, cornerRadius: 6 }],
    ['independent corners', 'RECTANGLE', { width: 30, height: 20, independentCorners: true, topLeftRadius: 2, bottomRightRadius: 9 }],
    ['an oval', 'ELLIPSE', { width: 30, height: 20 }],
    ['an arc', 'ELLIPSE', { width: 30, height: 20, arcData: { startingAngle: 0.5, endingAngle: 3, innerRadius: 0.4 } }],
    ['a star', 'STAR', { width: 30, height: 20, pointCount: 6, starInnerRadius: 0.3 }],
    ['a line', 'LINE', { width: 30, height: 0 }],
    ['a smoothed box', 'RECTANGLE', { width: 30, height: 20, cornerRadius: 8, cornerSmoothing: 0.6 }],
  ] as const)('%s: the outline a new path would have', (_name, type, fields) => {
    const cache = new ShapeOutlineCache(ck, paths)
    const shape = node(type, fields)
    const fresh = makeNodeShapePath(ck, paths, shape)!
    let svg = ''
    cache.use(shape, (path) => {
      svg = path.toSVGString()
    })
    expect(svg).toBe(fresh.toSVGString())
    fresh.delete()
    cache.clear()
  })

  test('equal shapes share one kept outline; a changed one gets the outline of its new values', () => {
    const cache = new ShapeOutlineCache(ck, paths)
    const a = node('RECTANGLE', { width: 30, height: 20, cornerRadius: 4 })
    const b = node('FRAME', { x: 50, width: 30, height: 20, cornerRadius: 4 })
    const kept = used(cache, a)
    expect(used(cache, b)).toBe(kept)
    b.width = 40
    const grown = used(cache, b)
    expect(grown).not.toBe(kept)
    expect(Array.from(grown.getBounds())).toEqual([0, 0, 40, 20])
    expect(used(cache, a)).toBe(kept)
    cache.clear()
    expect(kept.isDeleted()).toBe(true)
  })

  test('smoothed boxes and vectors are made for each use and deleted after it', () => {
    const cache = new ShapeOutlineCache(ck, paths)
    const smoothed = node('RECTANGLE', { width: 30, height: 20, cornerRadius: 8, cornerSmoothing: 0.6 })
    const first = used(cache, smoothed)
    expect(first.isDeleted()).toBe(true)
    expect(used(cache, smoothed)).not.toBe(first)
  })
})
