// Draws the product icon (a pen nib on a near-black rounded square) and writes every size the
// desktop package and the web app need: PNG, ICO, ICNS, the SVG artwork and the raw 32 × 32 RGBA
// window icon. Run it once after changing the artwork: `node tools/make-icons.mjs`.
import { mkdirSync, writeFileSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { crc32, deflateSync } from 'node:zlib'

const root = join(dirname(fileURLToPath(import.meta.url)), '..')
const BACKGROUND = [30, 30, 30]
const INK = [222, 222, 222]
const CORNER = 0.225 // corner radius as a share of the side

// The nib in a 24-unit box, as in the page's boot splash.
const OUTLINE = [[12.5, 3.5], [20.5, 11.5], [15, 17], [9, 18.5], [4, 20], [5.5, 15], [7, 9]]
const SLIT = [[4, 20], [10.2, 13.8]]
const HOLE = { x: 11.5, y: 12.5, r: 1.6 }
const STROKE = 1.5
const NIB_CENTRE = [12.25, 11.75]
const NIB_SPAN = 16.5

/** Placement of the nib: `nib` is the nib's span as a share of the side; `rounded` keeps corners transparent. */
const STYLES = {
  rounded: { nib: 0.56, rounded: true },
  fullBleed: { nib: 0.42, rounded: false },
}

function segments() {
  const closed = OUTLINE.map((point, i) => [point, OUTLINE[(i + 1) % OUTLINE.length]])
  return [...closed, SLIT]
}

function distanceToSegment(px, py, [[ax, ay], [bx, by]]) {
  const dx = bx - ax
  const dy = by - ay
  const t = Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
  return Math.hypot(px - ax - t * dx, py - ay - t * dy)
}

function insideRoundedSquare(x, y, side, radius) {
  const cx = Math.min(Math.max(x, radius), side - radius)
  const cy = Math.min(Math.max(y, radius), side - radius)
  return Math.hypot(x - cx, y - cy) <= radius
}

function onNib(u, v) {
  const half = STROKE / 2
  if (Math.abs(Math.hypot(u - HOLE.x, v - HOLE.y) - HOLE.r) <= half) return true
  return segments().some((segment) => distanceToSegment(u, v, segment) <= half)
}

/** Renders one square icon as RGBA bytes, 4 × 4 samples per pixel. */
function render(side, style) {
  const { nib, rounded } = STYLES[style]
  const scale = (nib * side) / NIB_SPAN
  const radius = rounded ? CORNER * side : 0
  const samples = 4
  const pixels = Buffer.alloc(side * side * 4)
  for (let y = 0; y < side; y++) {
    for (let x = 0; x < side; x++) {
      let square = 0
      let ink = 0
      for (let sy = 0; sy < samples; sy++) {
        for (let sx = 0; sx < samples; sx++) {
          const px = x + (sx + 0.5) / samples
          const py = y + (sy + 0.5) / samples
          if (!insideRoundedSquare(px, py, side, radius)) continue
          square++
          if (onNib((px - side / 2) / scale + NIB_CENTRE[0], (py - side / 2) / scale + NIB_CENTRE[1])) ink++
        }
      }
      const offset = (y * side + x) * 4
      const total = samples * samples
      for (let c = 0; c < 3; c++) {
        pixels[offset + c] = square ? Math.round((BACKGROUND[c] * (square - ink) + INK[c] * ink) / square) : 0
      }
      pixels[offset + 3] = Math.round((255 * square) / total)
    }
  }
  return pixels
}

function chunk(type, data) {
  const head = Buffer.alloc(8)
  head.writeUInt32BE(data.length, 0)
  head.write(type, 4, 'ascii')
  const crc = Buffer.alloc(4)
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0)
  return Buffer.concat([head, data, crc])
}

function png(side, rgba) {
  const header = Buffer.alloc(13)
  header.writeUInt32BE(side, 0)
  header.writeUInt32BE(side, 4)
  header.set([8, 6, 0, 0, 0], 8) // 8-bit RGBA, no interlace
  const rows = Buffer.alloc(side * (side * 4 + 1))
  for (let y = 0; y < side; y++) rgba.copy(rows, y * (side * 4 + 1) + 1, y * side * 4, (y + 1) * side * 4)
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])
  return Buffer.concat([
    signature,
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ])
}

function pngIcon(side, style = 'rounded') {
  return png(side, render(side, style))
}

/** An ICO whose images are PNG streams, one per size. */
function ico(sizes) {
  const images = sizes.map((side) => pngIcon(side))
  const header = Buffer.alloc(6 + 16 * sizes.length)
  header.writeUInt16LE(1, 2)
  header.writeUInt16LE(sizes.length, 4)
  let offset = header.length
  sizes.forEach((side, i) => {
    const entry = 6 + 16 * i
    header[entry] = side >= 256 ? 0 : side
    header[entry + 1] = side >= 256 ? 0 : side
    header.writeUInt16LE(1, entry + 4)
    header.writeUInt16LE(32, entry + 6)
    header.writeUInt32LE(images[i].length, entry + 8)
    header.writeUInt32LE(offset, entry + 12)
    offset += images[i].length
  })
  return Buffer.concat([header, ...images])
}

/** An ICNS with PNG entries (ic07 = 128, ic08 = 256, ic09 = 512). */
function icns() {
  const entries = [['ic07', 128], ['ic08', 256], ['ic09', 512]].map(([type, side]) => {
    const data = pngIcon(side)
    const head = Buffer.alloc(8)
    head.write(type, 0, 'ascii')
    head.writeUInt32BE(data.length + 8, 4)
    return Buffer.concat([head, data])
  })
  const body = Buffer.concat(entries)
  const head = Buffer.alloc(8)
  head.write('icns', 0, 'ascii')
  head.writeUInt32BE(body.length + 8, 4)
  return Buffer.concat([head, body])
}

function svg() {
  const side = 512
  const scale = (STYLES.rounded.nib * side) / NIB_SPAN
  const at = ([u, v]) => `${+((u - NIB_CENTRE[0]) * scale + side / 2).toFixed(2)} ${+((v - NIB_CENTRE[1]) * scale + side / 2).toFixed(2)}`
  const hole = at([HOLE.x, HOLE.y]).split(' ')
  const grey = `rgb(${INK.join(',')})`
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${side}" height="${side}" viewBox="0 0 ${side} ${side}">
  <rect width="${side}" height="${side}" rx="${CORNER * side}" fill="rgb(${BACKGROUND.join(',')})"/>
  <g fill="none" stroke="${grey}" stroke-width="${+(STROKE * scale).toFixed(2)}" stroke-linecap="round" stroke-linejoin="round">
    <path d="M${OUTLINE.map(at).join(' ')}Z"/>
    <path d="M${SLIT.map(at).join(' ')}"/>
    <circle cx="${hole[0]}" cy="${hole[1]}" r="${+(HOLE.r * scale).toFixed(2)}"/>
  </g>
</svg>
`
}

const outputs = {
  'resources/icons/icon.svg': svg(),
  'resources/icons/32x32.png': pngIcon(32),
  'resources/icons/32x32.rgba': render(32, 'rounded'),
  'resources/icons/128x128.png': pngIcon(128),
  'resources/icons/128x128@2x.png': pngIcon(256),
  'resources/icons/icon.ico': ico([16, 24, 32, 48, 64, 256]),
  'resources/icons/icon.icns': icns(),
  'resources/public/favicon.ico': ico([16, 32, 48]),
  'resources/public/favicon-32.png': pngIcon(32),
  'resources/public/favicon-128.png': pngIcon(128),
  'resources/public/apple-touch-icon.png': pngIcon(180, 'fullBleed'),
  'resources/public/pwa-192.png': pngIcon(192),
  'resources/public/pwa-512.png': pngIcon(512),
  'resources/public/pwa-maskable-512.png': pngIcon(512, 'fullBleed'),
}

for (const [path, data] of Object.entries(outputs)) {
  const target = join(root, path)
  mkdirSync(dirname(target), { recursive: true })
  writeFileSync(target, data)
  console.log(`${path} (${data.length} bytes)`)
}
