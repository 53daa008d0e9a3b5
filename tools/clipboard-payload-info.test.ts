import { expect, it } from 'vitest'
import { encodeBase64Text } from '../web/model/graph/nodes/base64'
import { SceneGraph } from '../web/model/graph/tree/scene-graph'
import { encodeClipboardPayload } from '../web/files/clipboard/own-payload'
import { describeClipboardPayload } from './clipboard-payload-info'

it('describes an own payload by type, name and size', () => {
  const graph = new SceneGraph()
  const frame = graph.createNode('FRAME', graph.getPages()[0]!.id, { name: 'Card', width: 120, height: 80 })
  graph.createNode('TEXT', frame.id, { name: 'label', width: 30, height: 14 })
  expect(describeClipboardPayload(encodeClipboardPayload([frame.id], graph)).split('\n').slice(-3)).toEqual([
    'Nodes:',
    '  FRAME "Card" 120×80',
    '    TEXT "label" 30×14',
  ])
})

it('describes a legacy payload and refuses text that holds none', () => {
  const legacy = encodeBase64Text(JSON.stringify({ format: 'vaskorel/v1', nodes: [{ type: 'ELLIPSE', name: 'dot', width: 4, height: 4 }] }))
  expect(describeClipboardPayload(`<!--(vaskorel)${legacy}(/vaskorel)-->`)).toContain('ELLIPSE "dot" 4×4')
  expect(() => describeClipboardPayload('plain text')).toThrow('No Brivel Design or Figma clipboard payload found')
})
