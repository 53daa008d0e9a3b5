// @vitest-environment happy-dom
import { beforeEach, expect, test, vi } from 'vitest'
import { nextTick } from 'vue'

beforeEach(() => {
  localStorage.clear()
  vi.resetModules()
})

async function recents() {
  return import('./recent-documents')
}

test('eleven opened files leave the newest ten; reopening the oldest moves it to the front without a copy', async () => {
  const { rememberLocalDocument, recentDocuments, recentLocalPaths } = await recents()
  for (let n = 1; n <= 11; n++) rememberLocalDocument(`/docs/file-${n}.fig`)
  expect(recentLocalPaths.value).toEqual(Array.from({ length: 10 }, (_, k) => `/docs/file-${11 - k}.fig`))
  rememberLocalDocument('/docs/file-2.fig')
  expect(recentLocalPaths.value[0]).toBe('/docs/file-2.fig')
  expect(recentLocalPaths.value.filter((path) => path === '/docs/file-2.fig')).toHaveLength(1)
  expect(recentDocuments.value).toHaveLength(10)
  await nextTick()
  expect(JSON.parse(localStorage.getItem('brivel-design:recent-documents')!)).toHaveLength(10)
})

test.each([
  ['/a/b/Report.fig', 'Report.fig'],
  ['C:\\work\\Plan.fig', 'Plan.fig'],
  ['bare.fig', 'bare.fig'],
  ['/ends/with/', ''],
])('the name of %s is %j', async (path, name) => {
  const { fileNameOfPath } = await recents()
  expect(fileNameOfPath(path)).toBe(name)
})

test('a local and a stored document of the same name are two entries; forgetting and clearing empty the list', async () => {
  const { rememberLocalDocument, rememberStorageDocument, recentDocuments, forgetLocalDocument, clearRecentDocuments, recentLocalPathAt } = await recents()
  rememberLocalDocument('/docs/Same.fig')
  rememberStorageDocument('s3', 'doc-1', 'Same.fig')
  expect(recentDocuments.value.map((entry) => entry.id)).toEqual(['storage:s3:doc-1', 'local:/docs/Same.fig'])
  expect(recentLocalPathAt(0)).toBe('/docs/Same.fig')
  forgetLocalDocument('/docs/Same.fig')
  expect(recentDocuments.value.map((entry) => entry.kind)).toEqual(['storage'])
  await clearRecentDocuments()
  expect(recentDocuments.value).toEqual([])
})

test('a stored list that is not an array of entries reads as what it holds that is valid', async () => {
  localStorage.setItem(
    'brivel-design:recent-documents',
    JSON.stringify([{ id: 'local:/x.fig', kind: 'local', path: '/x.fig', name: 'x.fig', updatedAt: '' }, { id: 3 }, 'junk']),
  )
  const { recentLocalPaths } = await recents()
  expect(recentLocalPaths.value).toEqual(['/x.fig'])
})
