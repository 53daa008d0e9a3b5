// The native menu built into the desktop binary and the web application's menu model cannot drift apart.
import { readFileSync } from 'node:fs'
import { expect, it } from 'vitest'
import { nativeMenuSchema } from './native-menu-schema'
import { COMMAND_MENU_IDS, SHELL_MENU_IDS, allMenuEntries } from './app-menu-model'

const source = readFileSync(new URL('../../../src/menu/menu_schema_text.cpp', import.meta.url), 'utf8')
const builtIn = JSON.parse(/R"json\(([\s\S]*)\)json"/.exec(source)![1]!)

it('derives exactly the schema compiled into the desktop menu', () => {
  expect(nativeMenuSchema()).toEqual(builtIn)
})

it('holds 84 distinct ids and keeps shell ids and command ids apart', () => {
  const ids = allMenuEntries().map((entry) => entry.id)
  expect(new Set(ids).size).toBe(84)
  expect(ids.length).toBe(84)
  expect([...SHELL_MENU_IDS].filter((id) => COMMAND_MENU_IDS.has(id))).toEqual([])
  expect(SHELL_MENU_IDS.has('check-updates')).toBe(true)
})
