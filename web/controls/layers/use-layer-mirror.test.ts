import { effectScope } from 'vue'
import { describe, expect, test } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { useLayerMirror } from './use-layer-mirror'

function mirrored() {
  const { store } = testStore()
  const pageId = store.state.currentPageId
  const scope = effectScope()
  const mirror = scope.run(() => useLayerMirror(store))!
  return { store, pageId, mirror, scope }
}

const rowNames = (mirror: ReturnType<typeof mirrored>['mirror']) => mirror.visibleRows.value.map((row) => `${row.level}:${row.node.name}:${row.hasChildren}`)
const settle = () => new Promise<void>((resolve) => queueMicrotask(resolve))

describe('useLayerMirror', () => {
  test('leaves internal nodes out; a node whose children are all internal has children but no child rows', async () => {
    const { store, pageId, mirror } = mirrored()
    const group = store.graph.createNode('GROUP', pageId, { name: 'G' })
    store.graph.createNode('RECTANGLE', group.id, { name: 'hidden', internalOnly: true })
    const frame = store.graph.createNode('FRAME', pageId, { name: 'F' })
    store.graph.createNode('RECTANGLE', frame.id, { name: 'R' })
    await settle()
    expect(mirror.childrenOf(mirror.items.value[0]!)).toEqual([])
    expect(rowNames(mirror)).toEqual(['1:G:false', '1:F:true'])
    mirror.expand([frame.id])
    expect(rowNames(mirror)).toEqual(['1:G:false', '1:F:true', '2:R:false'])
  })

  test('items below the top level are built as their parents are first shown expanded; what is expanded deep down stays so', async () => {
    const { store, pageId, mirror } = mirrored()
    const outer = store.graph.createNode('FRAME', pageId, { name: 'Outer' })
    const inner = store.graph.createNode('FRAME', outer.id, { name: 'Inner' })
    const leaf = store.graph.createNode('RECTANGLE', inner.id, { name: 'Leaf' })
    await settle()
    expect(mirror.items.value.map((item) => item.children)).toEqual([undefined])
    expect(rowNames(mirror)).toEqual(['1:Outer:true'])
    // A selection revealed in the tree expands every ancestor at once.
    mirror.expand([inner.id, outer.id])
    expect(rowNames(mirror)).toEqual(['1:Outer:true', '2:Inner:true', '3:Leaf:false'])
    store.structure.renameNode(leaf.id, 'Renamed leaf')
    expect(rowNames(mirror)).toContain('3:Renamed leaf:false')
    store.graph.createNode('RECTANGLE', pageId, { name: 'Beside' })
    await settle()
    expect(mirror.expanded.value).toEqual([inner.id, outer.id])
    expect(rowNames(mirror)).toEqual(['1:Outer:true', '2:Inner:true', '3:Renamed leaf:false', '1:Beside:false'])
  })

  test('a burst of structural events rebuilds once; a rename patches in place', async () => {
    const { store, pageId, mirror } = mirrored()
    const before = mirror.treeVersion.value
    const ids = Array.from({ length: 50 }, () => store.graph.createNode('RECTANGLE', pageId).id)
    await settle()
    expect(mirror.treeVersion.value).toBe(before + 1)
    const item = mirror.items.value[3]
    expect(item?.id).toBe(ids[3])
    store.structure.renameNode(ids[3]!, 'Renamed')
    expect(item?.name).toBe('Renamed')
    expect(mirror.treeVersion.value).toBe(before + 1)
    store.graph.reparentNode(ids[3]!, ids[4]!)
    await settle()
    expect(mirror.treeVersion.value).toBe(before + 2)
  })

  test('an expanded group stays expanded while it exists and is dropped once it is gone', async () => {
    const { store, pageId, mirror } = mirrored()
    const group = store.graph.createNode('GROUP', pageId)
    const child = store.graph.createNode('RECTANGLE', group.id)
    await settle()
    mirror.expand([group.id])
    store.graph.deleteNode(child.id)
    await settle()
    expect(mirror.expanded.value).toEqual([group.id])
    store.graph.deleteNode(group.id)
    await settle()
    expect(mirror.expanded.value).toEqual([])
  })

  test('stops listening when its scope ends', async () => {
    const { store, pageId, mirror, scope } = mirrored()
    const before = mirror.treeVersion.value
    scope.stop()
    store.graph.createNode('RECTANGLE', pageId)
    await settle()
    expect(mirror.treeVersion.value).toBe(before)
  })
})
