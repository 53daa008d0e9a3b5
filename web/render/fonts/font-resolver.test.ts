import { expect, test, vi } from 'vitest'
import { faceDemand, remoteCoverageDemand, scriptCoverageDemand } from './font-demands'
import { FontResolver, type CandidateLoader } from './font-resolver'

const deferred = () => {
  let resolve!: (value: boolean) => void
  const promise = new Promise<boolean>((r) => (resolve = r))
  return { promise, resolve }
}

test('a throwing local candidate settles failed without trying cache and remote', async () => {
  const load = vi.fn<CandidateLoader>(async (candidate) => {
    if (candidate.source === 'local') throw new Error('denied')
    return false
  })
  const snapshot = await new FontResolver(load).demand(faceDemand(' Inter ', 'Bold'))
  expect(snapshot).toMatchObject({ key: 'face:inter:bold', state: 'failed', source: 'local' })
  expect(load.mock.calls.map(([candidate]) => candidate.source)).toEqual(['registered', 'local'])
})

test('two node demands for one key share a resolution and one callback gets both node ids', async () => {
  const gate = deferred()
  const resolver = new FontResolver(() => gate.promise)
  const callback = vi.fn()
  const demand = scriptCoverageDemand('cjk-sc', '你好')
  const first = resolver.demandForNode(demand, '1:1', callback)
  const second = resolver.demandForNode(demand, '1:2', callback)
  expect(resolver.pendingNodeIds(demand.key)).toEqual(['1:1', '1:2'])
  gate.resolve(true)
  expect(await first).toBe(await second)
  expect(callback).toHaveBeenCalledTimes(1)
  expect(callback).toHaveBeenCalledWith(expect.objectContaining({ state: 'loaded', source: 'fallback' }), ['1:1', '1:2'])
})

test('all candidates answering false exhaust the demand; retry only reopens failed ones', async () => {
  const resolver = new FontResolver(async () => false)
  const demand = faceDemand('Missing', 'Regular')
  expect((await resolver.demand(demand)).state).toBe('exhausted')
  expect((await resolver.retry(demand)).state).toBe('exhausted')
  resolver.reset(demand.key)
  expect(resolver.state(demand.key).state).toBe('idle')
})

test('a reset during a resolution ends it idle without calling back; throwing callbacks do not stop others', async () => {
  const gate = deferred()
  const resolver = new FontResolver(() => gate.promise)
  const events: string[] = []
  resolver.subscribe((event, snapshot) => events.push(`${event}:${snapshot.key}`))
  const callback = vi.fn()
  const pending = resolver.demand(faceDemand('A', 'Regular'), callback)
  resolver.reset()
  gate.resolve(true)
  expect((await pending).state).toBe('idle')
  expect(callback).not.toHaveBeenCalled()
  expect(events).toEqual(['started:face:a:regular', 'reset:*'])

  vi.spyOn(console, 'error').mockImplementation(() => {})
  const after = vi.fn()
  const ok = new FontResolver(async () => true)
  ok.demand(faceDemand('B', 'Regular'), () => {
    throw new Error('boom')
  })
  await ok.demand(faceDemand('B', 'Regular'), after)
  expect(after).toHaveBeenCalledOnce()
  expect(console.error).toHaveBeenCalledWith('Font resolution callback failed:', expect.any(Error))
})

test('demand keys', () => {
  expect(remoteCoverageDemand('Noto Sans', 'Bold Italic', 'cba').key).toBe('remote-coverage:noto sans:bold italic:abc')
  expect(scriptCoverageDemand('arabic', 'بب').key).toBe('coverage:arabic:628')
})
