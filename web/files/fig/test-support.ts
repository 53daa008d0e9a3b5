// Helpers shared by the .fig tests: the real files from ../shared/fixtures and small made-up documents.
import { existsSync, readdirSync, readFileSync } from 'node:fs'
import { fileURLToPath } from 'node:url'
import type { KiwiGUID, NodeChange } from './kiwi-records'

export const FIXTURES_DIR = fileURLToPath(new URL('../../../../shared/fixtures/', import.meta.url))
export const hasFixtures = existsSync(FIXTURES_DIR)
if (!hasFixtures) console.log(`Skipping tests of real files: ${FIXTURES_DIR} is absent`)

export function fixture(relative: string): Uint8Array {
  return new Uint8Array(readFileSync(FIXTURES_DIR + relative))
}

export function fixtureNames(folder: string, suffix: string): string[] {
  return hasFixtures ? readdirSync(FIXTURES_DIR + folder).filter((name) => name.endsWith(suffix)) : []
}

export function guid(localID: number, sessionID = 1): KiwiGUID {
  return { sessionID, localID }
}

/** A node change with the fields every document node has. */
export function node(
  localID: number,
  type: string,
  parent: number | null,
  position: string,
  fields: Partial<NodeChange> = {},
): NodeChange {
  return {
    guid: guid(localID, localID <= 1 ? 0 : 1),
    phase: 'CREATED',
    type,
    ...(parent === null ? {} : { parentIndex: { guid: guid(parent, parent <= 1 ? 0 : 1), position } }),
    ...fields,
  }
}
