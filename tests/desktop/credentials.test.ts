// The credential commands against gnome-keyring's Secret Service on a private session bus, and
// against a bus that has no Secret Service at all.
import { spawnSync } from 'node:child_process'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'
import { startPrivateSessionBus, type PrivateSessionBus } from './private-session-bus'

const reference = { integrationId: 'openrouter', profileId: 'default', field: 'api-key' }

describe('with the Secret Service of gnome-keyring', () => {
  let bus: PrivateSessionBus
  let app: DesktopApp

  beforeAll(async () => {
    bus = await startPrivateSessionBus({ secretService: true })
    app = await DesktopApp.launch({ env: bus.env })
  })
  afterAll(async () => {
    expect((await app.stop()).code).toBe(0)
    await bus.stop()
  })

  test('write, read, status, remove twice, status again', async () => {
    expect(await app.invoke('credential_store_availability')).toEqual({ value: 'available' })
    expect(await app.invoke('credential_status', { reference })).toEqual({ value: 'missing' })
    expect(await app.invoke('credential_write', { reference, value: 'sk-or-test-1' })).toEqual({ value: null })
    expect(await app.invoke('credential_read', { reference })).toEqual({ value: 'sk-or-test-1' })
    expect(await app.invoke('credential_status', { reference })).toEqual({ value: 'configured' })

    // Another Secret Service client finds it under the application's service name and account text.
    // (secret-tool writes the attributes to standard error.)
    const search = spawnSync('secret-tool', ['search', '--all', 'service', 'app.brivel.design.credentials'], {
      env: { ...process.env, ...bus.env },
      encoding: 'utf8',
    })
    expect(search.stdout + search.stderr).toContain('attribute.account = v1:openrouter:default:api-key')

    expect(await app.invoke('credential_remove', { reference })).toEqual({ value: null })
    expect(await app.invoke('credential_remove', { reference })).toEqual({ value: null })
    expect(await app.invoke('credential_status', { reference })).toEqual({ value: 'missing' })
    expect(await app.invoke('credential_read', { reference })).toEqual({ value: null })
  })

  test('a value of 16,384 bytes is stored whole; 16,385 bytes are refused', async () => {
    const limit = 'k'.repeat(16_384)
    expect(await app.invoke('credential_write', { reference, value: limit })).toEqual({ value: null })
    expect(await app.invoke('credential_read', { reference })).toEqual({ value: limit })
    expect(await app.invoke('credential_write', { reference, value: limit + 'k' })).toEqual({
      error: { code: 'invalid-value', message: 'Credential value is invalid' },
    })
    expect(await app.invoke('credential_read', { reference })).toEqual({ value: limit })
  })

  test('references are checked before the store is asked', async () => {
    expect(await app.invoke('credential_read', { reference: { ...reference, integrationId: 'OpenRouter' } })).toEqual({
      error: { code: 'invalid-reference', message: 'Credential reference is invalid' },
    })
    expect(await app.invoke('credential_read', {})).toEqual({
      error: 'invalid args `reference` for command `credential_read`: command credential_read missing required key reference',
    })
  })
})

describe('without a Secret Service on the bus', () => {
  let bus: PrivateSessionBus
  let app: DesktopApp

  beforeAll(async () => {
    bus = await startPrivateSessionBus({ secretService: false })
    app = await DesktopApp.launch({ env: bus.env })
  })
  afterAll(async () => {
    expect((await app.stop()).code).toBe(0)
    await bus.stop()
  })

  test('the store is unavailable and reads fail with that code', async () => {
    const unavailable = { code: 'unavailable', message: 'The system credential store is unavailable' }
    expect(await app.invoke('credential_store_availability')).toEqual({ value: 'unavailable' })
    expect(await app.invoke('credential_status', { reference })).toEqual({ value: 'unavailable' })
    expect(await app.invoke('credential_read', { reference })).toEqual({ error: unavailable })
    expect(await app.invoke('credential_write', { reference, value: 'sk' })).toEqual({ error: unavailable })
  })
})
