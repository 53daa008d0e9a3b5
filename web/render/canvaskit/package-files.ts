// Outside a browser, CanvasKit's files sit next to its resolved package entry.
type LocateFile = (file: string) => string

export async function locateNextToPackage(specifier: string): Promise<LocateFile> {
  const { createRequire } = await import(/* @vite-ignore */ 'node:module')
  const { dirname, join } = await import(/* @vite-ignore */ 'node:path')
  const directory = dirname(createRequire(import.meta.url).resolve(specifier))
  return (file) => join(directory, file)
}
