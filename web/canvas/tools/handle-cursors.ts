// The cursors shown over resize handles and rotation zones, turned with the node.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { absoluteRotation, type NodeLookup } from '../../model/graph/tree/transform'
import type { CornerName, HandleName } from './transform-handles'

const OUTLINE = 'stroke="#fff" stroke-width="33.33" stroke-linejoin="round" paint-order="stroke"'
const RESIZE_IMAGE = {
  viewBox: '0 0 1024 1024',
  centre: '512 512',
  path: 'M112 512 L312 312 V432 H712 V312 L912 512 L712 712 V592 H312 V712 Z',
}
const ROTATE_IMAGE = {
  viewBox: '680 1800 640 620',
  centre: '1002 2110',
  path: 'M760 2340 C760 2050 900 1900 1150 1880 V1820 L1290 1940 L1150 2060 V1990 C980 2010 880 2120 880 2340 Z',
}

const AXES: Readonly<Record<HandleName, readonly [number, number]>> = {
  nw: [1, 1], ne: [-1, 1], se: [-1, -1], sw: [1, -1], n: [0, 1], e: [1, 0], s: [0, -1], w: [-1, 0],
}
const ZONE_ANGLES: Readonly<Record<CornerName, number>> = { nw: 0, ne: 90, se: 180, sw: 270 }

const normalise = (angle: number) => (((angle % 360) + 360) % 360)

export function resizeCursorAngle(handle: HandleName, node: SceneNode, graph: NodeLookup): number {
  const [dx, dy] = AXES[handle]
  return normalise((Math.atan2(dy, dx) * 180) / Math.PI - absoluteRotation(node, graph))
}

export function rotationCursorAngle(corner: CornerName, node: SceneNode, graph: NodeLookup): number {
  return normalise(ZONE_ANGLES[corner] - absoluteRotation(node, graph))
}

function cursorFor(image: typeof RESIZE_IMAGE, angle: number): string {
  const degrees = Math.round(angle)
  const path = `<path d="${image.path}" fill="#000" ${OUTLINE}/>`
  const body = degrees === 0 ? path : `<g transform="rotate(${degrees} ${image.centre})">${path}</g>`
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="${image.viewBox}">${body}</svg>`
  return `url("data:image/svg+xml,${encodeURIComponent(svg)}") 12 12, auto`
}

export function resizeCursor(angle: number): string {
  return cursorFor(RESIZE_IMAGE, angle)
}

const rotationCursors = new Map<number, string>()

/** Cached per whole degree: the cursor changes on every pointer move over a zone. */
export function rotationCursor(angle: number): string {
  const degrees = Math.round(angle)
  let cursor = rotationCursors.get(degrees)
  if (!cursor) rotationCursors.set(degrees, (cursor = cursorFor(ROTATE_IMAGE, degrees)))
  return cursor
}
