import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { handlePoints } from '../../model/graph/tree/transform'
import { buildFigFile } from '../../files/fig/build-fig-file'
import { openFigArchive } from '../../files/fig/open-fig-archive'
import { beginResize, finishResize, updateResize } from './resize-gesture'

it('saves a resize of an imported rectangle, a new guide and the colour space, and reads them back', async () => {
  const drawn = new SceneGraph()
  const page = drawn.getPages()[0]!
  drawn.createNode('RECTANGLE', page.id, { name: 'Box', x: 10, y: 20, width: 100, height: 50 })
  const imported = await openFigArchive(await buildFigFile(drawn))
  const { store } = testStore(imported)
  const box = imported.getPages()[0]!.childIds.map((id) => imported.getNode(id)!).find((node) => node.name === 'Box')!
  store.state.snappingPreferences = { geometry: false, objects: false, pixelGrid: false }
  store.select([box.id])
  const e = handlePoints(box, imported).e
  const drag = beginResize(e.x, e.y, store)!
  updateResize(drag, e.x + 30, e.y, false, store, false)
  finishResize(drag, store)
  expect(imported.getNode(box.id)!.source.fig.rawSize).toBeNull()
  const guideId = store.rulerGuides.addGuide(store.state.currentPageId, 'x', 75)
  store.setDocumentColorSpace('srgb')

  const reopened = await openFigArchive(await buildFigFile(imported))
  const reopenedPage = reopened.getPages()[0]!
  const reopenedBox = reopenedPage.childIds.map((id) => reopened.getNode(id)!).find((node) => node.name === 'Box')!
  expect(reopenedBox).toMatchObject({ x: 10, y: 20, width: 130, height: 50 })
  expect(reopenedPage.guides).toMatchObject([{ axis: 'x', position: 75 }])
  expect(guideId).not.toBeNull()
  expect(reopened.documentColorSpace).toBe('srgb')
})
