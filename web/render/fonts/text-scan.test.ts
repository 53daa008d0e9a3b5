// A page's text scan reads what the general collectors read, also where letter case and runs change the characters.
import { expect, test } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { runSteps } from '../../model/editor/pages/run-in-slices'
import { collectFontKeys, collectPageTextSteps, collectTextScan } from './text-scan'

test('a page text scan gives the faces, characters and text nodes of the general collectors', () => {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const frame = graph.createNode('FRAME', page, {})
  const texts = [
    { text: 'Straße 😀 ǆ', textCase: 'ORIGINAL' },
    { text: 'straße', textCase: 'UPPER' },
    { text: 'title case here', textCase: 'TITLE', fontWeight: 700, italic: true },
    { text: 'İSTANBUL', textCase: 'LOWER', textLanguage: 'tr' },
    { text: 'mixed runs', fontFamily: 'Roboto', styleRuns: [{ start: 0, length: 5, style: { textCase: 'UPPER', fontWeight: 300 } }, { start: 6, length: 4, style: { fontFamily: 'Lora', italic: true } }] },
    { text: '', fontFamily: 'Empty' },
  ] as const
  for (const [index, fields] of texts.entries()) graph.createNode('TEXT', index % 2 === 0 ? frame.id : page, { ...fields, styleRuns: 'styleRuns' in fields ? [...fields.styleRuns] : [] })
  const nested = graph.createNode('TEXT', frame.id, { text: 'ﬀ twice', textCase: 'UPPER' })
  // A damaged tree lists a node twice; both scans read it once.
  graph.getNode(page)!.childIds.push(nested.id)

  const scanned = runSteps(collectPageTextSteps(graph, [page]))
  const general = collectTextScan(graph, [page])
  expect(scanned.faces.map(({ family, style }) => [family, style])).toEqual(collectFontKeys(graph, [page]))
  expect(scanned.characters).toBe(general.characters)
  expect(scanned.textNodes).toEqual(general.nodes.filter((node) => node.type === 'TEXT'))
  // Letters only letter case gives: a run's, a node's, title case's.
  for (const mapped of ['X', 'F', 'H']) expect(scanned.characters).toContain(mapped)
})
