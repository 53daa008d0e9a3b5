import { describe, expect, it, test, vi } from 'vitest'
import { UndoManager, type UndoEntry } from './undo-manager'

/** A document of one number; each entry sets it, remembering the value it replaced. */
function counter() {
  const doc = { value: 0, log: [] as string[] }
  const set = (to: number, key?: string, label = `set ${to}`): UndoEntry => {
    const from = doc.value
    doc.value = to
    const entry: UndoEntry = {
      label,
      forward: () => {
        doc.value = to
        doc.log.push(`+${label}`)
      },
      inverse: () => {
        doc.value = from
        doc.log.push(`-${label}`)
      },
    }
    if (key !== undefined) entry.coalesceKey = key
    return entry
  }
  return { doc, set }
}

describe('history limit', () => {
  it('keeps the newest 200 of 201 entries by default', () => {
    const undo = new UndoManager()
    const { doc, set } = counter()
    for (let k = 1; k <= 201; k++) undo.push(set(k))
    expect(undo.undoStack).toHaveLength(200)
    expect(undo.undoStack[0]?.label).toBe('set 2')
    for (let k = 0; k < 200; k++) expect(undo.undo()).not.toBeNull()
    expect(undo.undo()).toBeNull()
    expect(doc.value).toBe(1)
  })

  test.each([0, -5, Infinity, NaN])('a limit of %s keeps every entry', (limit) => {
    const undo = new UndoManager({ limit })
    const { set } = counter()
    for (let k = 1; k <= 250; k++) undo.push(set(k))
    expect(undo.undoStack).toHaveLength(250)
  })
})

describe('coalescing', () => {
  test.each([
    ['the same key', 'K', 'K', 1],
    ['different keys', 'K', 'L', 2],
    ['no key', undefined, undefined, 2],
    ['an empty key', '', '', 2],
  ])('two entries with %s', (_name, first, second, expected) => {
    const undo = new UndoManager()
    const { set } = counter()
    undo.push(set(1, first))
    undo.push(set(2, second))
    expect(undo.undoStack).toHaveLength(expected)
  })

  it('merges three entries into one that undoes to before the first and redoes to after the third', () => {
    const undo = new UndoManager()
    const { doc, set } = counter()
    undo.push(set(1, 'K', 'first'))
    undo.push(set(2, 'K', 'second'))
    undo.push(set(3, 'K', 'third'))
    expect(undo.undoLabel).toBe('third')
    expect(undo.undo()).toBe('third')
    expect(doc.value).toBe(0)
    expect(undo.canUndo).toBe(false)
    undo.redo()
    expect(doc.value).toBe(3)
  })

  it('a redone entry never merges with the one beneath it, but a new entry merges with it', () => {
    const undo = new UndoManager()
    const { doc, set } = counter()
    undo.push(set(1, 'K'))
    undo.push(set(2, 'L'))
    undo.push(set(3, 'L'))
    undo.undo()
    undo.redo()
    expect(undo.undoStack).toHaveLength(2)
    undo.push(set(4, 'L'))
    expect(undo.undoStack).toHaveLength(2)
    undo.undo()
    expect(doc.value).toBe(1)
  })

  it('a new entry empties the redo stack, also when it merges with the top', () => {
    const undo = new UndoManager()
    const { set } = counter()
    undo.push(set(1, 'K'))
    undo.push(set(2))
    undo.undo()
    expect(undo.canRedo).toBe(true)
    undo.push(set(3, 'K'))
    expect(undo.canRedo).toBe(false)
    expect(undo.undoStack).toHaveLength(1)
  })
})

describe('batches', () => {
  it('an empty batch leaves both stacks as they were', () => {
    const undo = new UndoManager()
    const { set } = counter()
    undo.push(set(1))
    undo.push(set(2))
    undo.undo()
    undo.beginBatch('Nothing')
    undo.commitBatch()
    expect(undo.undoStack.map((e) => e.label)).toEqual(['set 1'])
    expect(undo.redoStack.map((e) => e.label)).toEqual(['set 2'])
  })

  it('a nested batch becomes one entry of the outer one, and one undo reverts both, the inner last', () => {
    const undo = new UndoManager()
    const { doc, set } = counter()
    undo.beginBatch('Outer')
    undo.push(set(1, undefined, 'a'))
    undo.beginBatch('Inner')
    undo.push(set(2, undefined, 'b'))
    undo.commitBatch()
    expect(undo.currentBatch?.entries).toHaveLength(2)
    expect(undo.canUndo).toBe(false)
    undo.commitBatch()
    expect(undo.undoStack.map((e) => e.label)).toEqual(['Outer'])
    undo.undo()
    expect(doc.log).toEqual(['-b', '-a'])
    expect(doc.value).toBe(0)
    undo.redo()
    expect(doc.log.slice(2)).toEqual(['+a', '+b'])
  })

  it('a committed batch merges with the top-level entry of the same key', () => {
    const undo = new UndoManager()
    const { doc, set } = counter()
    undo.runBatch('Set', () => undo.push(set(4)), 'digits')
    undo.runBatch('Set', () => undo.push(set(45)), 'digits')
    expect(undo.undoStack).toHaveLength(1)
    undo.undo()
    expect(doc.value).toBe(0)
  })

  it('runBatch reverts what the failing action recorded, newest first, records nothing and rethrows', () => {
    const undo = new UndoManager()
    const { doc, set } = counter()
    const failure = new Error('boom')
    expect(() =>
      undo.runBatch('Fails', () => {
        undo.push(set(1, undefined, 'a'))
        undo.push(set(2, undefined, 'b'))
        throw failure
      }),
    ).toThrow(failure)
    expect(doc.log).toEqual(['-b', '-a'])
    expect(doc.value).toBe(0)
    expect(undo.canUndo).toBe(false)
    expect(undo.isBatching).toBe(false)
  })

  it('a rollback whose newest inverse throws still reverts the older entries', () => {
    const undo = new UndoManager()
    const { doc, set } = counter()
    undo.beginBatch('Gesture')
    undo.push(set(1, undefined, 'a'))
    undo.push({ label: 'broken', forward: () => {}, inverse: () => { throw new Error('broken') } })
    expect(() => undo.rollbackBatch()).toThrow('broken')
    expect(doc.value).toBe(0)
    expect(undo.isBatching).toBe(false)
  })

  it('an undo while a batch is open reverts the newest committed entry and keeps the batch open', () => {
    const undo = new UndoManager()
    const { doc, set } = counter()
    undo.push(set(1))
    undo.beginBatch('Open')
    expect(undo.undo()).toBe('set 1')
    expect(doc.value).toBe(0)
    expect(undo.isBatching).toBe(true)
  })

  test.each([
    ['commitBatch', (u: UndoManager) => u.commitBatch()],
    ['rollbackBatch', (u: UndoManager) => u.rollbackBatch()],
  ])('%s without an open batch does nothing', (_name, close) => {
    const undo = new UndoManager()
    expect(() => close(undo)).not.toThrow()
    expect(undo.canUndo).toBe(false)
  })
})

describe('batch owners', () => {
  test.each(['assistant', 'automation', 'collaborator'] as const)(
    'a change of the %s never joins the batch the user holds open',
    (origin) => {
      const undo = new UndoManager()
      const { doc, set } = counter()
      undo.beginBatch('Create shape')
      undo.push(set(1, undefined, 'draw'))
      undo.push(set(2, undefined, 'remote'), origin)
      expect(undo.undoStack.map((e) => e.label)).toEqual(['remote'])
      undo.push(set(3, undefined, 'resize'))
      undo.commitBatch()
      expect(undo.undoStack.map((e) => e.label)).toEqual(['remote', 'Create shape'])
      undo.undo()
      expect(doc.log).toEqual(['-resize', '-draw'])
    },
  )

  it('closing the user batch finds it under a batch the assistant opened later', () => {
    const undo = new UndoManager()
    const { set } = counter()
    undo.beginBatch('Create shape')
    undo.beginBatch('AI: create', undefined, 'assistant')
    undo.push(set(1, undefined, 'ai step'), 'assistant')
    undo.push(set(2, undefined, 'draw'))
    undo.commitBatch()
    expect(undo.undoStack.map((e) => e.label)).toEqual(['Create shape'])
    undo.commitBatch('assistant')
    expect(undo.undoStack.map((e) => e.label)).toEqual(['Create shape', 'AI: create'])
  })
})

describe('undo and redo', () => {
  it('return null on empty stacks', () => {
    const undo = new UndoManager()
    expect(undo.undo()).toBeNull()
    expect(undo.redo()).toBeNull()
    expect(undo.undoLabel).toBeNull()
    expect(undo.redoLabel).toBeNull()
  })

  it('an entry whose inverse throws is dropped from the history and the error reaches the caller', () => {
    const undo = new UndoManager()
    const { set } = counter()
    undo.push(set(1))
    undo.push({ label: 'broken', forward: () => {}, inverse: () => { throw new Error('gone') } })
    expect(() => undo.undo()).toThrow('gone')
    expect(undo.undoLabel).toBe('set 1')
    expect(undo.canRedo).toBe(false)
  })

  it('execute runs the entry first and does not record it when forward throws', () => {
    const undo = new UndoManager()
    const forward = vi.fn()
    undo.execute({ label: 'Run', forward, inverse: () => {} })
    expect(forward).toHaveBeenCalledOnce()
    expect(undo.undoLabel).toBe('Run')
    expect(() => undo.execute({ label: 'Fail', forward: () => { throw new Error('no') }, inverse: () => {} })).toThrow('no')
    expect(undo.undoLabel).toBe('Run')
  })
})

describe('pending edits', () => {
  /** A burst of edits held outside the history until something closes it. */
  function pendingBurst(undo: UndoManager, doc: { value: number }) {
    let start: number | null = null
    undo.addPendingEdit(() => {
      if (start === null) return
      const from = start
      const to = doc.value
      start = null
      undo.push({ label: 'Burst', forward: () => void (doc.value = to), inverse: () => void (doc.value = from) })
    })
    return (delta: number) => {
      start ??= doc.value
      doc.value += delta
    }
  }

  test.each([
    ['a new entry', (u: UndoManager, e: UndoEntry) => u.push(e), ['Burst', 'set 9']],
    ['a batch', (u: UndoManager, e: UndoEntry) => u.runBatch('Batch', () => u.push(e)), ['Burst', 'Batch']],
    ['an assistant entry', (u: UndoManager, e: UndoEntry) => u.push(e, 'assistant'), ['Burst', 'set 9']],
  ])('close before %s', (_name, act, labels) => {
    const undo = new UndoManager()
    const { doc, set } = counter()
    const nudge = pendingBurst(undo, doc)
    nudge(1)
    nudge(1)
    act(undo, set(9))
    expect(undo.undoStack.map((e) => e.label)).toEqual(labels)
  })

  it('an undo in the middle of a burst first closes the burst and then undoes it', () => {
    const undo = new UndoManager()
    const { doc, set } = counter()
    undo.push(set(10))
    const nudge = pendingBurst(undo, doc)
    nudge(1)
    nudge(1)
    expect(undo.undo()).toBe('Burst')
    expect(doc.value).toBe(10)
    expect(undo.undoLabel).toBe('set 10')
  })
})

it('runAs gives the records of its action that origin, and the default returns afterwards, also when it throws', () => {
  const undo = new UndoManager()
  const { set } = counter()
  undo.beginBatch('Gesture')
  undo.runAs('collaborator', () => undo.push(set(1, undefined, 'remote')))
  expect(() => undo.runAs('automation', () => { throw new Error('tool failed') })).toThrow('tool failed')
  undo.push(set(2, undefined, 'local'))
  expect(undo.undoStack.map((e) => e.label)).toEqual(['remote'])
  expect(undo.currentBatch?.entries.map((e) => e.label)).toEqual(['local'])
})

describe('a batch held open by a control', () => {
  function held(undo: UndoManager) {
    undo.beginBatch('Edit value')
    const off = undo.holdBatch('user', () => {
      off()
      undo.commitBatch('user')
    })
  }

  test.each([
    ['undo', (u: UndoManager) => u.undo(), [], ['Edit value']],
    ['an assistant step', (u: UndoManager, e: UndoEntry) => u.runAs('assistant', () => u.runBatch('AI: set', () => u.push(e))), ['Edit value', 'AI: set'], []],
  ])('is committed before %s, which never joins it', (_name, act, undoLabels, redoLabels) => {
    const undo = new UndoManager()
    const { set } = counter()
    held(undo)
    undo.push(set(1, undefined, 'typed'))
    act(undo, set(2, undefined, 'ai'))
    expect(undo.batches).toEqual([])
    expect(undo.undoStack.map((e) => e.label)).toEqual(undoLabels)
    expect(undo.redoStack.map((e) => e.label)).toEqual(redoLabels)
  })

  it('takes further changes of its own origin', () => {
    const undo = new UndoManager()
    const { set } = counter()
    held(undo)
    undo.push(set(1))
    undo.push(set(2))
    expect(undo.currentBatch?.entries).toHaveLength(2)
    expect(undo.undoStack).toEqual([])
  })
})
