import { expect, test } from 'vitest'
import { encodeNodeChangesContainer } from '../web/files/fig/encode-node-changes'
import { node } from '../web/files/fig/test-support'
import { describeFigFile } from './fig-info'

test('lists the version, node counts by type and the first nodes of each page in order', async () => {
  const bytes = await encodeNodeChangesContainer(
    [
      node(0, 'DOCUMENT', null, ''),
      node(1, 'CANVAS', 0, '!', { name: 'Home' }),
      node(5, 'FRAME', 1, 'a', { name: 'Card', size: { x: 40, y: 20 } }),
      node(6, 'TEXT', 5, 'a', { name: 'Title', textData: { characters: 'Hello' } }),
      node(7, 'RECTANGLE', 1, 'b', { name: 'Later' }),
      node(8, 'RECTANGLE', 1, 'c', { name: 'Beyond the limit' }),
    ],
    [],
    106,
  )
  expect(describeFigFile(bytes, 3).split('\n')).toEqual([
    'fig-kiwi version 106, 6 nodes, 0 blobs, 0 images',
    'Node counts by type:',
    '  RECTANGLE            2',
    '  DOCUMENT             1',
    '  CANVAS               1',
    '  FRAME                1',
    '  TEXT                 1',
    'Page "Home" 0:1',
    '  FRAME "Card" 1:5 40×20 at 0,0',
    '    TEXT "Title" 1:6 text "Hello"',
    '  RECTANGLE "Later" 1:7',
  ])
})
