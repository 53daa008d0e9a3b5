// A one-colour PNG made in memory, for image fills in tests.
import { initCanvasKit } from '../canvaskit/init-canvaskit'

const ck = await initCanvasKit()

export function pngBytes(width: number, height: number, [r, g, b, a]: [number, number, number, number]): Uint8Array {
  const surface = ck.MakeSurface(width, height)
  if (!surface) throw new Error('No surface')
  try {
    surface.getCanvas().clear(ck.Color(r, g, b, a / 255))
    const image = surface.makeImageSnapshot()
    const bytes = image.encodeToBytes(ck.ImageFormat.PNG, 100)
    image.delete()
    if (!bytes) throw new Error('No PNG')
    return bytes
  } finally {
    surface.delete()
  }
}
