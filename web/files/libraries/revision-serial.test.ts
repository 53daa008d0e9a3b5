import { describe, expect, it } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { createCollection, createVariable } from '../../model/graph/variables/variables'
import { buildRevision } from './build-revision'
import { decodeRevision, serializeRevision } from './revision-serial'

describe('revision variables', () => {
  it('come back as they were written; entries of the wrong shape are left out', async () => {
    const source = new SceneGraph()
    source.createNode('COMPONENT', source.getPages()[0]!.id, { name: 'Chip', componentKey: 'chip' })
    const revision = await buildRevision({ libraryId: 'vars', name: 'Vars', graph: source })
    const collection = createCollection(revision.graph, 'Theme')
    const brand = createVariable(revision.graph, 'brand', 'COLOR', collection.id, { r: 1, g: 0.5, b: 0, a: 1 })
    const gap = createVariable(revision.graph, 'gap', 'FLOAT', collection.id, 8)
    const text = serializeRevision(revision)
      .replace('"variables":[', '"variables":[["var:evil",{"type":"COLOR","collectionId":"col:missing","valuesByMode":{}}],["__proto__",{"type":"FLOAT"}],')
      .replace(`"name":"gap"`, `"name":"gap","__proto__":{"polluted":true}`)
    const { revision: read } = decodeRevision(new TextEncoder().encode(text), 1000)
    expect([...read.graph.variableCollections.values()]).toEqual([collection])
    expect([...read.graph.variables.keys()]).toEqual([brand.id, gap.id])
    expect(read.graph.variables.get(brand.id)?.valuesByMode[collection.defaultModeId]).toEqual({ r: 1, g: 0.5, b: 0, a: 1 })
    expect(read.graph.variables.get(gap.id)).toEqual(gap)
    expect(read.graph.activeMode.get(collection.id)).toBe(collection.defaultModeId)
    expect(({} as Record<string, unknown>).polluted).toBeUndefined()
  })
})
