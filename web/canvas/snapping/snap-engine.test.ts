import { describe, expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { snapMovingRect, snapThreshold, type SnapGuide } from './snap-engine'
import { snapGuideTargets, toParentFrame, unionBounds } from './snap-targets'

const only = (objects: boolean, pixelGrid: boolean, zoom = 1) => ({ zoom, snappingPreferences: { geometry: true, objects, pixelGrid } })
const sibling = { id: 's', x: 0, y: 0, width: 100, height: 100 }

describe('snapMovingRect', () => {
  it.each([
    ['a gap of 4 snaps with one line spanning both boxes', 104, { x: -4, y: 0 }, [{ axis: 'x', position: 100, from: 0, to: 100 }]],
    ['a gap of 6 does not snap', 106, { x: 0, y: 0 }, []],
  ])('objects only, zoom 1: %s', (_, x, correction, guides) => {
    const result = snapMovingRect(['m'], { x, y: 20, width: 50, height: 40 }, [sibling], only(true, false))
    expect(result).toEqual({ correction, guides })
  })

  it('at zoom 4 takes 1.25 canvas units as the threshold', () => {
    expect(snapThreshold(4)).toBe(1.25)
    expect(snapThreshold(0)).toBe(5 / 2 ** -52)
    expect(snapMovingRect(['m'], { x: 101.2, y: 20, width: 50, height: 40 }, [sibling], only(true, false, 4)).correction.x).toBeCloseTo(-1.2)
    expect(snapMovingRect(['m'], { x: 101.3, y: 20, width: 50, height: 40 }, [sibling], only(true, false, 4)).correction.x).toBe(0)
  })

  it('prefers a page guide at 100 over a sibling edge at 101, and shows only the guide', () => {
    const guide: SnapGuide = { axis: 'x', position: 100, from: -1e6, to: 1e6, kind: 'canvas-guide' }
    const edge = { id: 's', x: 51, y: 300, width: 50, height: 40 }
    const result = snapMovingRect(['m'], { x: 98, y: 20, width: 50, height: 40 }, [edge], only(true, false), [guide])
    expect(result).toEqual({ correction: { x: 2, y: 0 }, guides: [guide] })
  })

  it('with the pixel grid alone moves (10.3, 20.6) by (-0.3, +0.4) and marks the left and top edges', () => {
    const result = snapMovingRect(['m'], { x: 10.3, y: 20.6, width: 5, height: 5 }, [sibling], only(false, true))
    expect(result.correction.x).toBeCloseTo(-0.3)
    expect(result.correction.y).toBeCloseTo(0.4)
    expect(result.guides).toEqual([{ axis: 'x', position: 10, from: 20.6, to: 25.6 }, { axis: 'y', position: 21, from: 10.3, to: 15.3 }])
  })

  it('shows both of two siblings equally far and merges lines at one position', () => {
    const a = { id: 'a', x: 0, y: 0, width: 10, height: 10 }
    const b = { id: 'b', x: 0, y: 200, width: 10, height: 10 }
    const result = snapMovingRect(['m'], { x: 2, y: 100, width: 50, height: 20 }, [a, b], only(true, false))
    expect(result.correction).toEqual({ x: -2, y: 0 })
    expect(result.guides).toEqual([{ axis: 'x', position: 0, from: 0, to: 210 }])
  })

  it('lets geometry targets win over lines on their axis', () => {
    const line: SnapGuide = { axis: 'x', position: 3, from: 0, to: 0 }
    const vertex: SnapGuide = { axis: 'x', position: -1, from: 5, to: 5, kind: 'geometry' }
    const result = snapMovingRect(['m'], { x: 0, y: 0.5, width: 10, height: 10 }, [], only(false, false), [line], [vertex])
    expect(result).toEqual({ correction: { x: -1, y: 0 }, guides: [vertex] })
  })
})

describe('snap targets', () => {
  it('maps a parent frame’s grid lines and corrections through its transform; the page leaves them alone', () => {
    const { store } = testStore()
    const pageId = store.state.currentPageId
    store.graph.updateNode(pageId, { guides: [{ id: 'g', axis: 'y', position: 40 }] })
    const frame = store.graph.createNode('FRAME', pageId, {
      x: 100, y: 0, width: 200, height: 100, rotation: 90,
      layoutGrids: [{ pattern: 'GRID', sectionSize: 150, visible: true } as never],
    })
    expect(toParentFrame({ x: 5, y: 0 }, pageId, store)).toEqual({ x: 5, y: 0 })
    const local = toParentFrame({ x: 5, y: 0 }, frame.id, store)
    expect(local.x).toBeCloseTo(0)
    expect(Math.abs(local.y)).toBeCloseTo(5)
    const targets = snapGuideTargets(frame.id, store)
    expect(targets[0]).toEqual({ axis: 'y', position: 40, from: -1e6, to: 1e6, kind: 'canvas-guide' })
    // Turned a quarter, the frame's two vertical grid lines lie across the canvas and its one horizontal line upright.
    expect(targets.slice(1).map((t) => t.axis).sort()).toEqual(['x', 'y', 'y'])
    expect(targets.every((t) => t.kind !== 'layout-guide' || t.from < t.to)).toBe(true)
  })

  it('bounds boxes after turning each about its centre', () => {
    expect(unionBounds([])).toBeNull()
    const box = unionBounds([{ x: 0, y: 0, width: 10, height: 10 }, { x: 20, y: 0, width: 20, height: 10, rotation: 90 }])!
    expect(box.x).toBe(0)
    expect(box.y).toBeCloseTo(-5)
    expect(box.width).toBeCloseTo(35)
    expect(box.height).toBeCloseTo(20)
  })
})
