import { expect, it, test } from 'vitest'
import { assertLibraryEditable, assertNodesEditable, checkLibraryEditability, ReadOnlyLibraryDefinitionError } from './library-guard'
import type { LibrarySource } from '../nodes/node-types'
import { SceneGraph } from '../tree/scene-graph'

function library(readOnly: boolean) {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const librarySource: LibrarySource = { identity: { libraryId: 'lib-7', assetKey: 'btn', revisionId: 'r1' }, sourceNodeId: null, readOnly }
  const component = graph.createNode('COMPONENT', page, { librarySource })
  const child = graph.createNode('TEXT', graph.createNode('FRAME', component.id).id)
  const loose = graph.createNode('RECTANGLE', page)
  return { graph, page, component, child, loose }
}

test.each([
  ['the definition', true, 'component', false],
  ['a node deep inside it', true, 'child', false],
  ['a node outside it', true, 'loose', true],
  ['a definition that may be edited', false, 'child', true],
] as const)('%s: editable %s', (_name, readOnly, which, editable) => {
  const fixture = library(readOnly)
  expect(checkLibraryEditability(fixture.graph, fixture[which].id).editable).toBe(editable)
})

it('the error names the library and asset, with the fixed message', () => {
  const { graph, child } = library(true)
  const error = (() => {
    try {
      assertLibraryEditable(graph, child.id)
    } catch (caught) {
      return caught
    }
  })() as ReadOnlyLibraryDefinitionError
  expect(error).toBeInstanceOf(ReadOnlyLibraryDefinitionError)
  expect(error).toMatchObject({ name: 'ReadOnlyLibraryDefinitionError', libraryId: 'lib-7', assetKey: 'btn' })
  expect(error.message).toBe('This component belongs to library lib-7. Edit the source library to change it.')
})

it('a change is checked on every node it writes, a parent gaining a child included, before anything happens', () => {
  const { graph, page, component, loose } = library(true)
  expect(() => assertNodesEditable(graph, [loose.id, page, component.id])).toThrow(ReadOnlyLibraryDefinitionError)
  expect(() => assertNodesEditable(graph, [loose.id, page, null, 'unknown'])).not.toThrow()
})
