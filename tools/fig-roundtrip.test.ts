import { existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { describe, expect, it } from 'vitest'
import { parseFigArchive } from '../web/files/fig/parse-fig-archive'
import { fixture, fixtureNames } from '../web/files/fig/test-support'
import { main } from './fig-roundtrip'

const files = fixtureNames('fig', '.fig')

describe.skipIf(files.length === 0)('fig-roundtrip', () => {
  const dir = mkdtempSync(join(tmpdir(), 'fig-roundtrip-'))

  it('writes an untouched file back byte for byte and a renamed node with its new name', async () => {
    const input = join(dir, 'in.fig')
    const bytes = fixture(`fig/${files[0]!}`)
    writeFileSync(input, bytes)
    expect(await main([input, join(dir, 'same.fig')])).toBe(0)
    expect(new Uint8Array(readFileSync(join(dir, 'same.fig')))).toEqual(bytes)

    const target = parseFigArchive(bytes).nodeChanges.find((change) => change.type !== 'DOCUMENT' && change.type !== 'CANVAS')!
    const guid = `${target.guid!.sessionID}:${target.guid!.localID}`
    expect(await main([input, join(dir, 'renamed.fig'), '--rename', `${guid}=Renamed by the tool`])).toBe(0)
    const written = parseFigArchive(new Uint8Array(readFileSync(join(dir, 'renamed.fig'))))
    expect(written.nodeChanges.find((c) => c.guid?.localID === target.guid!.localID && c.guid?.sessionID === target.guid!.sessionID)?.name).toBe('Renamed by the tool')
  })

  it.each([
    [['only-one']],
    [['a.fig', 'b.fig', '--rename', 'no-equals']],
    [['a.fig', 'b.fig', '--bogus', 'x=y']],
  ])('answers a usage error for %j', async (args) => expect(await main(args)).toBe(2))

  it('reports a file that is not a .fig file and writes nothing', async () => {
    const input = join(dir, 'bad.fig')
    writeFileSync(input, 'not a zip')
    expect(await main([input, join(dir, 'out.fig')])).toBe(1)
    expect(existsSync(join(dir, 'out.fig'))).toBe(false)
  })
})
