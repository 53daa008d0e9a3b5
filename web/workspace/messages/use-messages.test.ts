// @vitest-environment happy-dom
import { beforeEach, expect, test, vi } from 'vitest'
import { effectScope } from 'vue'

beforeEach(() => {
  localStorage.clear()
  vi.resetModules()
})

test('the messages follow the locale inside a scope and stop following when it ends', async () => {
  const { useMessages } = await import('./use-messages')
  const scope = effectScope()
  const messages = scope.run(() => useMessages())!
  expect(messages.locale.value).toBe('en')
  expect(messages.availableLocales).toHaveLength(9)
  expect(messages.localeLabels['zh-CN']).toBe('中文（简体）')
  expect(messages.common.value.close).toBe('Close')
  messages.setLocale('fr')
  await vi.waitFor(() => expect(messages.common.value.close).toBe('Fermer'))
  expect(messages.locale.value).toBe('fr')
  expect(messages.updates.value.checkFailed({ error: 'hors ligne' })).toBe('Impossible de rechercher des mises à jour : hors ligne')
  scope.stop()
  messages.setLocale('it')
  expect(messages.locale.value).toBe('fr')
})

test('outside a scope a namespace is read once', async () => {
  const { useMessages } = await import('./use-messages')
  const { settingsMessages } = await import('./namespaces/settings')
  expect(useMessages(settingsMessages).value.notifications).toBe('Notifications')
})
