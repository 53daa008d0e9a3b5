import type { SceneGraph } from '../../graph/tree/scene-graph'

/** The program's own payload: node records as sent (the outside-input sanitiser takes them) and images by key. */
export interface OwnClipboardPayload {
  nodes: unknown[]
  images: ReadonlyMap<string, Uint8Array>
}

/** A decoded Figma payload, ready to create its nodes in a graph. */
export interface FigmaClipboardPayload {
  /** The pasted file's key when it is a valid one, for fetching the images it lacks. */
  fileKey: string | null
  /** Creates the nodes under the parent; answers the new top-level ids. */
  insert(graph: SceneGraph, parentId: string): string[]
}

/** What pasting asks of the clipboard codecs; the application's are the file-layer payload readers. */
export interface ClipboardPayloadReader {
  readOwn(html: string): OwnClipboardPayload | null
  readFigma(html: string): FigmaClipboardPayload | null
}

/** Fetches images a Figma paste lacks: file key and image keys → the images found. */
export type FigmaImageResolver = (fileKey: string, hashes: string[]) => Promise<ReadonlyMap<string, Uint8Array>>
