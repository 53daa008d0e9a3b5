import { expect, test, vi } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import type { FontReport } from '../../render/fonts/font-report'
import { createFontStatus, faceResolutionKey, type FontStatusServices } from './font-status'

function setup(loadFont: FontStatusServices['loadFont'] = async () => undefined) {
  const { store } = testStore()
  const page = store.state.currentPageId
  const ghost = store.graph.createNode('TEXT', page, { name: 'Ghost', text: 'Hi', fontFamily: 'No Such Font' })
  const other = store.graph.createNode('TEXT', page, { name: 'Other', text: 'Yo', fontFamily: 'No Such Font' })
  let missing = true
  const issue = { family: 'No Such Font', style: 'Regular', status: 'unresolved', substituteFamily: null, source: null, nodeIds: [ghost.id, other.id], nodeNames: [] }
  const services: FontStatusServices = {
    report: () => ({ faithful: !missing, faces: [], issues: missing ? [issue] : [] }) as unknown as FontReport,
    localAccessState: () => 'unsupported',
    requestLocalFontAccess: vi.fn(async () => []),
    resetWebFontFailures: vi.fn(),
    resetResolution: vi.fn(),
    loadFont: vi.fn(async (...args: Parameters<FontStatusServices['loadFont']>) => {
      await loadFont(...args)
      missing = false
    }),
  }
  return { store, ghost, other, services, status: createFontStatus(store, services) }
}

test('a retry asked for twice runs once: each face is forgotten, reset and loaded, and the banner clears', async () => {
  const { services, status } = setup()
  expect(status.status.value?.issues).toHaveLength(1)
  const first = status.retry()
  const second = status.retry()
  expect(status.retrying.value).toBe(true)
  await Promise.all([first, second])
  expect(services.loadFont).toHaveBeenCalledTimes(1)
  expect(services.resetWebFontFailures).toHaveBeenCalledWith('No Such Font', 'Regular')
  expect(services.resetResolution).toHaveBeenCalledWith(faceResolutionKey('No Such Font', 'Regular'))
  expect(faceResolutionKey('  No Such Font ', 'Bold Italic')).toBe('face:no such font:bold italic')
  expect([status.retrying.value, status.status.value?.issues]).toEqual([false, []])
})

test('a failed retry is reported through the preparation and leaves the issue open', async () => {
  const { store, services, status } = setup(async () => {
    throw new Error('offline')
  })
  const failures: string[] = []
  store.onPreparationEvent('preparation:failed', (failure) => failures.push(`${failure.code}: ${failure.message}`))
  await status.retry()
  expect(failures).toEqual(['font-failed: offline'])
  expect(services.loadFont).toHaveBeenCalledTimes(1)
  expect([status.retrying.value, status.status.value?.issues.length]).toEqual([false, 1])
})

test('"Select layers" selects every layer that uses a face with a problem', () => {
  const { store, ghost, other, status } = setup()
  status.selectAffectedNodes()
  expect([...store.state.selectedIds]).toEqual([ghost.id, other.id])
})

test('a burst of node events, as when a page is built, makes one report once the work is done', async () => {
  const { store, services } = setup()
  const report = vi.spyOn(services, 'report')
  for (let i = 0; i < 50; i++) store.graph.createNode('TEXT', store.state.currentPageId, { name: `T${i}`, text: 'x' })
  expect(report).not.toHaveBeenCalled()
  await Promise.resolve()
  expect(report).toHaveBeenCalledTimes(1)
})

test('a report is made again after an edit of what it reads (a name, a face), not after a move or a colour', async () => {
  const { store, ghost, services } = setup()
  const report = vi.spyOn(services, 'report')
  const edits: [string, () => void, number][] = [
    ['a move', () => store.graph.updateNode(ghost.id, { x: 40, y: 12 }), 0],
    ['an opacity', () => store.graph.updateNode(ghost.id, { opacity: 0.5 }), 0],
    ['a rename', () => store.graph.updateNode(ghost.id, { name: 'Renamed' }), 1],
    ['a family', () => store.graph.updateNode(ghost.id, { fontFamily: 'Inter' }), 1],
    ['a run', () => store.graph.updateNode(ghost.id, { styleRuns: [{ start: 0, length: 1, style: { fontWeight: 700 } }] }), 1],
  ]
  for (const [edit, run, reports] of edits) {
    report.mockClear()
    run()
    await Promise.resolve()
    expect(report.mock.calls.length, edit).toBe(reports)
  }
})
