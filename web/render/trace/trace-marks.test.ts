import { expect, test, vi } from 'vitest'
import { subscribeTraceMarks, traceMark } from './trace-marks'

test('marks reach listeners with a browser performance mark, and cost nothing once none listens', () => {
  const mark = vi.spyOn(performance, 'mark')
  traceMark('render:start')
  expect(mark).not.toHaveBeenCalled()
  const seen: unknown[] = []
  const off = subscribeTraceMarks((record) => seen.push([record.name, record.detail]))
  traceMark('viewport:changed', { zoom: 2 })
  expect(seen).toEqual([['viewport:changed', { zoom: 2 }]])
  expect(mark).toHaveBeenCalledWith('zavezadudove:viewport:changed', { detail: { zoom: 2 } })
  off()
  traceMark('render:end')
  expect(seen).toHaveLength(1)
})
