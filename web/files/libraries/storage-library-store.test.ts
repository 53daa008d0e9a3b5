import { describe, expect, it } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { testAdapter, useProxiedTestS3Server } from '../storage/storage-test-support'
import { validateRevisionId } from './library-ids'
import { LIBRARIES_PREFIX, StorageLibraryStore } from './storage-library-store'

const server = useProxiedTestS3Server()
let store: StorageLibraryStore

function documentWithButton(color = 0.2): SceneGraph {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const button = graph.createNode('COMPONENT', page, { name: 'Button', componentKey: 'button', width: 80, height: 32 })
  graph.createNode('RECTANGLE', button.id, { fills: [{ type: 'SOLID', color: { r: color, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }] })
  graph.createNode('INSTANCE', page, { componentId: button.id })
  return graph
}

function setup() {
  store = new StorageLibraryStore(testAdapter(server()).libraryObjects)
  return testAdapter(server()).libraryObjects
}

describe('libraries in a bucket', () => {
  it('publishes, lists and reads back a verified revision', async () => {
    setup()
    const published = await store.publishRevision({ libraryId: 'ui', name: ' UI kit ', graph: documentWithButton() })
    expect(validateRevisionId(published.manifest.revisionId)).toBe(published.manifest.revisionId)
    expect(await store.listLibraries()).toEqual([expect.objectContaining({ libraryId: 'ui', name: 'UI kit', assetCount: 1 })])
    const read = await store.getRevision('ui')
    expect(read.manifest).toEqual(published.manifest)
    const definition = read.graph.getNode(read.manifest.assets[0]!.sourceNodeId)
    expect(definition?.type).toBe('COMPONENT')
    expect(read.graph.getChildren(definition!.id)[0]?.fills[0]?.color.r).toBe(0.2)
  })

  it('gives the second of two concurrent publishes the conflict', async () => {
    setup()
    const first = await store.publishRevision({ libraryId: 'race', name: 'Race', graph: documentWithButton() })
    const outcomes = await Promise.allSettled([
      store.publishRevision({ libraryId: 'race', name: 'Race', graph: documentWithButton(0.5), previousRevisionId: first.manifest.revisionId }),
      store.publishRevision({ libraryId: 'race', name: 'Race', graph: documentWithButton(0.7), previousRevisionId: first.manifest.revisionId }),
    ])
    expect(outcomes.filter((outcome) => outcome.status === 'fulfilled')).toHaveLength(1)
    expect(outcomes.find((outcome) => outcome.status === 'rejected')).toMatchObject({
      reason: { message: 'Library revision conflict: latest revision has changed' },
    })
    await expect(store.publishRevision({ libraryId: 'race', name: 'Race', graph: documentWithButton(), previousRevisionId: first.manifest.revisionId })).rejects.toThrow(
      'Library revision conflict: latest revision has changed',
    )
  })

  it.each([
    ['changed bytes', (text: string) => text.replace('"r":0.2', '"r":0.9'), 'Component library content hash mismatch: button'],
    ['a renamed asset', (text: string) => text.replace('"name":"Button"', '"name":"Other"'), 'Component library revision hash mismatch'],
    ['a revision id that is not a digest', (text: string) => text.replace(/"revisionId":"[0-9a-f]{64}"/, '"revisionId":"../../x"'), 'Invalid library revision ID'],
    ['a prototype key', (text: string) => text.replace('"manifest":{', '"manifest":{"__proto__":{"schemaVersion":2},'), null],
  ])('refuses a revision with %s', async (_, tamper, message) => {
    const objects = setup()
    const { manifest } = await store.publishRevision({ libraryId: 'tamper', name: 'UI', graph: documentWithButton(), previousRevisionId: undefined }).catch(async () => store.getRevision('tamper'))
    const key = `${LIBRARIES_PREFIX}/tamper/revisions/${manifest.revisionId}.json`
    const original = new TextDecoder().decode((await objects.getObject(key))!)
    await objects.putObject(key, new TextEncoder().encode(tamper(original)), 'application/json')
    if (message === null) {
      const read = await store.getRevision('tamper')
      expect(Object.getPrototypeOf(read.manifest)).toBe(Object.prototype)
      expect(({} as Record<string, unknown>).schemaVersion).toBeUndefined()
    } else {
      await expect(store.getRevision('tamper')).rejects.toThrow(message)
    }
    await objects.putObject(key, new TextEncoder().encode(original), 'application/json')
  })

  it('refuses a revision stored under another id', async () => {
    const objects = setup()
    const a = await store.publishRevision({ libraryId: 'moved', name: 'A', graph: documentWithButton(0.1) })
    const b = await store.publishRevision({ libraryId: 'moved', name: 'A', graph: documentWithButton(0.3), previousRevisionId: a.manifest.revisionId })
    const bytesOfB = await objects.getObject(`${LIBRARIES_PREFIX}/moved/revisions/${b.manifest.revisionId}.json`)
    await objects.putObject(`${LIBRARIES_PREFIX}/moved/revisions/${a.manifest.revisionId}.json`, bytesOfB!, 'application/json')
    await expect(store.getRevision('moved', a.manifest.revisionId)).rejects.toThrow('Library revision identity mismatch')
    await expect(store.getRevision('moved', '../manifest')).rejects.toThrow('Invalid library revision ID')
  })
})
