import { expect, it } from 'vitest'
import { SceneGraph } from '../tree/scene-graph'

it('a stored image key never takes other bytes, whoever writes it', () => {
  const graph = new SceneGraph()
  const key = 'a'.repeat(40)
  const first = new Uint8Array([1, 2, 3])
  graph.images.set(key, first)
  graph.images.set(key, new Uint8Array([9, 9, 9]))
  expect(graph.images.insert(key, new Uint8Array([9]))).toBe(false)
  expect(graph.images.insert(key, new Uint8Array([1, 2, 3]))).toBe(true)
  expect(graph.images.get(key)).toBe(first)
  expect(graph.images.insert('b'.repeat(40), new Uint8Array([4]))).toBe(true)
  expect([...graph.images.keys()]).toEqual([key, 'b'.repeat(40)])
})
