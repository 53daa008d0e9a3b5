import { describe, expect, it } from 'vitest'
import { SceneGraph } from '../graph/tree/scene-graph'
import { PluginFacade } from './plugin-facade'
import { FakeFacadeServices } from './services/fake-facade-services'
import type { NodeProxy } from './node-proxy'

function vectorAt(x: number, y: number) {
  const facade = new PluginFacade(new SceneGraph(), new FakeFacadeServices())
  const vector = facade.createVector() as NodeProxy & Record<string, unknown>
  vector.x = x
  vector.y = y
  return { facade, vector, node: () => facade.graph.getNode(vector.id)! }
}

const zero = { x: 0, y: 0 }

describe('vectorPaths', () => {
  it('writes a closed path as one region of three segments, keeping the position', () => {
    const { vector, node } = vectorAt(100, 100)
    vector.vectorPaths = [{ windingRule: 'NONZERO', data: 'M0 0L10 0L10 10Z' }]
    expect(node()).toMatchObject({ x: 100, y: 100, width: 10, height: 10 })
    expect(node().vectorNetwork!.segments).toHaveLength(3)
    expect(node().vectorNetwork!.regions).toEqual([{ windingRule: 'NONZERO', loops: [[0, 1, 2]] }])
    expect(vector.vectorPaths).toEqual([{ windingRule: 'NONZERO', data: 'M0 0L10 0L10 10L0 0Z' }])
  })

  it('reads the fill geometry when the network has no segments', () => {
    const { facade, vector } = vectorAt(0, 0)
    // M 1 2, L 3 4, Z as a command blob: a command byte, then float32 pairs.
    const blob = new Uint8Array(1 + 8 + 1 + 8 + 1)
    const view = new DataView(blob.buffer)
    blob[0] = 1
    view.setFloat32(1, 1, true)
    view.setFloat32(5, 2, true)
    blob[9] = 2
    view.setFloat32(10, 3, true)
    view.setFloat32(14, 4, true)
    blob[18] = 0
    facade.graph.updateNode(vector.id, { fillGeometry: [{ windingRule: 'EVENODD', commandsBlob: blob }, { windingRule: 'NONZERO', commandsBlob: blob }] })
    expect(vector.vectorPaths).toEqual([{ windingRule: 'EVENODD', data: 'M1 2L3 4Z' }, { windingRule: 'NONZERO', data: 'M1 2L3 4Z' }])
  })

  it('reads a leading relative move as an absolute one', () => {
    const { vector, node } = vectorAt(100, 100)
    vector.vectorPaths = [{ windingRule: 'NONZERO', data: 'm0 0L10 0L10 10Z' }]
    expect(node()).toMatchObject({ width: 10, height: 10 })
  })

  it.each([
    ['not a list', 'M0 0', 'vectorPaths must be an array'],
    ['data that is no text', [{ windingRule: 'NONZERO', data: 1 }], 'vectorPaths[0].data must be a string'],
    ['a missing winding rule', [{ data: 'M0 0L1 1' }], 'vectorPaths[0].windingRule is invalid'],
    ['a relative line', [{ windingRule: 'NONE', data: 'M0 0l10 0' }], 'Invalid vector path: Unsupported path command l'],
    ['an arc', [{ windingRule: 'NONE', data: 'M0 0A5 5 0 0 1 10 0' }], 'Invalid vector path: Unsupported path command A'],
  ])('refuses %s and changes nothing', (_name, value, message) => {
    const { vector, node } = vectorAt(100, 100)
    const before = structuredClone(node())
    expect(() => (vector.vectorPaths = value)).toThrow(message)
    expect(node()).toEqual(before)
  })

  it('empties the node at its old position for an empty list', () => {
    const { vector, node } = vectorAt(30, 40)
    vector.vectorPaths = []
    expect(node()).toMatchObject({ x: 30, y: 40, width: 0, height: 0, vectorNetwork: { vertices: [], segments: [], regions: [] } })
  })
})

describe('vectorNetwork and handleMirroring', () => {
  const network = {
    vertices: [{ x: 5, y: 5 }, { x: 25, y: 5, handleMirroring: 'ANGLE' }, { x: 25, y: 25 }],
    segments: [{ start: 0, end: 1 }, { start: 1, end: 2, tangentStart: zero, tangentEnd: zero }, { start: 2, end: 0 }],
    regions: [{ windingRule: 'EVENODD', loops: [[0, 1, 2]], fills: [{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }] }],
  }

  it('writes a network moved to begin at (0, 0), with region fills, and reads it back frozen with defaults', () => {
    const { vector, node } = vectorAt(0, 0)
    vector.vectorNetwork = network
    expect(node()).toMatchObject({ x: 5, y: 5, width: 20, height: 20 })
    expect(node().fillGeometry).toHaveLength(1)
    const read = vector.vectorNetwork as { vertices: Record<string, unknown>[]; regions: { fills: unknown[] }[] }
    expect(read.vertices[0]).toMatchObject({ x: 0, y: 0, handleMirroring: 'NONE', cornerRadius: 0 })
    expect(read.regions[0]!.fills).toHaveLength(1)
    expect(Object.isFrozen(read.vertices[0])).toBe(true)
    expect(vector.handleMirroring).toBe((vector as unknown as { facade: PluginFacade }).facade.mixed)
  })

  it.each([
    ['a segment naming a missing vertex', { vertices: [zero], segments: [{ start: 0, end: 3 }], regions: [] }, 'Invalid vectorNetwork: '],
    ['region fills that are no list', { ...network, regions: [{ windingRule: 'NONZERO', loops: [[0, 1, 2]], fills: 'red' }] }, 'vectorNetwork.regions[0].fills must be an array'],
  ])('refuses %s before anything changes', (_name, value, message) => {
    const { vector, node } = vectorAt(0, 0)
    const before = structuredClone(node())
    expect(() => (vector.vectorNetwork = value)).toThrow(message)
    expect(node()).toEqual(before)
  })

  it('writes the network after the calling code yields', async () => {
    const { vector, node } = vectorAt(0, 0)
    const done = (vector.setVectorNetworkAsync as (n: unknown) => Promise<void>)(network)
    expect(node().vectorNetwork).toBeNull()
    await done
    expect(node().vectorNetwork!.vertices).toHaveLength(3)
    await expect((vector.setVectorNetworkAsync as (n: unknown) => Promise<void>)({})).rejects.toThrow('Invalid vectorNetwork')
  })

  it('sets every vertex mirroring and refuses other values', () => {
    const { vector, node } = vectorAt(0, 0)
    vector.vectorNetwork = network
    vector.handleMirroring = 'ANGLE_AND_LENGTH'
    expect(node().vectorNetwork!.vertices.map((v) => v.handleMirroring)).toEqual(['ANGLE_AND_LENGTH', 'ANGLE_AND_LENGTH', 'ANGLE_AND_LENGTH'])
    expect(() => (vector.handleMirroring = 'SMOOTH')).toThrow('Invalid handleMirroring: SMOOTH')
  })
})
