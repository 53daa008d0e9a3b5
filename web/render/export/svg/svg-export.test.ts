// SVG export of small scenes: exact output of a bare rectangle, paints with alpha, rings, strokes and text.
import { execFileSync } from 'node:child_process'
import { describe, expect, test } from 'vitest'
import { CUBIC_TO, LINE_TO, MOVE_TO } from '../../../model/graph/geometry/commands-blob'
import { ProbeScene, redToBlue, solid, stroke } from '../../test-support/probe'
import { renderNodesToSVG } from './svg-export'

function blob(...commands: [number, ...number[]][]): Uint8Array {
  const bytes: number[] = []
  for (const [command, ...values] of commands) {
    bytes.push(command)
    const floats = new Uint8Array(new Float32Array(values).buffer)
    bytes.push(...floats)
  }
  return new Uint8Array(bytes)
}

const LEFT_TO_RIGHT = redToBlue()

const svgOf = (scene: ProbeScene, ids: string[], options = {}) => renderNodesToSVG(scene.graph, scene.pageId, ids, options)!

describe('renderNodesToSVG', () => {
  test('a lone opaque red rectangle is a bare rect at the origin', () => {
    const scene = new ProbeScene()
    const node = scene.add('RECTANGLE', { x: 10, y: 20, width: 100, height: 50, fills: [solid(1, 0, 0)] })
    expect(svgOf(scene, [node.id])).toBe(
      [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="100" height="50" viewBox="0 0 100 50">',
        '  <rect width="100" height="50" fill="#FF0000"/>',
        '</svg>',
      ].join('\n'),
    )
    expect(svgOf(scene, [node.id], { xmlDeclaration: false }).startsWith('<svg ')).toBe(true)
  })

  test('nothing to draw gives nothing', () => {
    const scene = new ProbeScene()
    const hidden = scene.add('RECTANGLE', { width: 10, height: 10, fills: [solid(1, 0, 0)], visible: false })
    expect(renderNodesToSVG(scene.graph, scene.pageId, [hidden.id])).toBeNull()
    expect(renderNodesToSVG(scene.graph, scene.pageId, ['9:9'])).toBeNull()
  })

  // Colour alpha × paint opacity, carried by the opacity attribute in sRGB and by the colour alone in display-p3.
  test.each([
    ['a fill at 50 %', solid(0, 0, 1, 1, 0.5), 'srgb', 'fill="#0000FF" fill-opacity="0.5"'],
    ['a colour of alpha 0.5 at 50 %', solid(0, 0, 1, 0.5, 0.5), 'srgb', 'fill="#0000FF" fill-opacity="0.25"'],
    ['an opaque fill', solid(0, 0, 1), 'srgb', 'fill="#0000FF"/>'],
    ['a fill at 50 % in display-p3', solid(0, 0, 1, 1, 0.5), 'display-p3', / fill="color\(display-p3 [\d. ]+ \/ 0\.5\)"\/>/],
  ])('%s', (_name, fill, colorSpace, expected) => {
    const scene = new ProbeScene()
    const node = scene.add('RECTANGLE', { width: 10, height: 10, fills: [fill] })
    const svg = svgOf(scene, [node.id], { colorSpace })
    if (typeof expected === 'string') expect(svg).toContain(expected)
    else expect(svg).toMatch(expected)
    if (colorSpace === 'display-p3') expect(svg).not.toContain('opacity')
  })

  test('a translucent stroke carries its colour alpha times its opacity', () => {
    const scene = new ProbeScene()
    const node = scene.add('RECTANGLE', { width: 10, height: 10, strokes: [stroke(2, 'CENTER', { color: { r: 0, g: 0, b: 0, a: 0.5 }, opacity: 0.5 })] })
    expect(svgOf(scene, [node.id])).toContain('fill="none" stroke="#000000" stroke-opacity="0.25" stroke-width="2"')
  })

  test('a linear gradient places its stops in percent', () => {
    const scene = new ProbeScene()
    const gradient = {
      type: 'GRADIENT_LINEAR' as const,
      color: { r: 0, g: 0, b: 0, a: 1 },
      opacity: 1,
      visible: true,
      gradientTransform: { m00: 1, m01: 0, m02: 0, m10: 0, m11: 1, m12: 0.5 },
      gradientStops: [
        { position: 0, color: { r: 1, g: 0, b: 0, a: 1 } },
        { position: 0.255, color: { r: 0, g: 1, b: 0, a: 0.5 } },
        { position: 1, color: { r: 0, g: 0, b: 1, a: 1 } },
      ],
    }
    const node = scene.add('RECTANGLE', { width: 100, height: 10, fills: [gradient] })
    const svg = svgOf(scene, [node.id])
    expect(svg).toContain('<linearGradient id="grad0" x1="0%" y1="50%" x2="100%" y2="50%" gradientUnits="objectBoundingBox">')
    expect(svg).toContain('<stop offset="0%" stop-color="#FF0000"/>')
    expect(svg).toContain('<stop offset="25.5%" stop-color="#00FF00" stop-opacity="0.5"/>')
    expect(svg).toContain('<stop offset="100%" stop-color="#0000FF"/>')
    expect(svg).toContain('fill="url(#grad0)"')
  })

  test('a full ring is two outer half arcs and two reversed inner half arcs filled even-odd', () => {
    const scene = new ProbeScene()
    const arcData = { startingAngle: 0, endingAngle: 2 * Math.PI, innerRadius: 0.5 }
    const node = scene.add('ELLIPSE', { width: 100, height: 100, arcData, fills: [solid(0, 0, 0)] })
    expect(svgOf(scene, [node.id])).toContain(
      '<path d="M100 50A50 50 0 0 1 0 50A50 50 0 0 1 100 50ZM75 50A25 25 0 0 0 25 50A25 25 0 0 0 75 50Z" fill-rule="evenodd" fill="#000000"/>',
    )
  })

  test('with stroke geometry the fill paths carry no stroke and the outline is filled with the stroke colour', () => {
    const scene = new ProbeScene()
    const square = blob([MOVE_TO, 0, 0], [LINE_TO, 10, 0], [LINE_TO, 10, 10], [0])
    const outline = blob([MOVE_TO, -1, -1], [CUBIC_TO, 0, 0, 5, 5, 11, 11], [0])
    const node = scene.add('VECTOR', {
      width: 10,
      height: 10,
      fills: [solid(1, 0, 0)],
      strokes: [stroke(2, 'CENTER', { opacity: 0.5 })],
      fillGeometry: [{ windingRule: 'NONZERO', commandsBlob: square }],
      strokeGeometry: [{ windingRule: 'NONZERO', commandsBlob: outline }],
    })
    const svg = svgOf(scene, [node.id])
    expect(svg).toContain('<path d="M0 0L10 0L10 10Z" fill="#FF0000"/>')
    expect(svg).toContain('<path d="M-1 -1C0 0 5 5 11 11Z" fill="#000000" fill-opacity="0.5"/>')
    expect(svg).not.toContain('stroke=')
  })

  test('a rotated, flipped node turns about its centre after its translate, the flip between', () => {
    const scene = new ProbeScene()
    const frame = scene.add('FRAME', { width: 200, height: 200, fills: [solid(1, 1, 1)] })
    scene.add('RECTANGLE', { x: 10, y: 20, width: 40, height: 20, rotation: 30, flipX: true, fills: [solid(0, 0, 0)] }, frame.id)
    expect(svgOf(scene, [frame.id])).toContain('transform="translate(10, 20) translate(40, 0) scale(-1, 1) rotate(30, 20, 10)"')
  })

  test('a clipping frame with children defines a clip path and groups its children in it', () => {
    const scene = new ProbeScene()
    const frame = scene.add('FRAME', { width: 50, height: 50, clipsContent: true, fills: [solid(1, 1, 1)] })
    scene.add('ELLIPSE', { x: 20, y: 20, width: 60, height: 60, fills: [solid(0, 0, 1), solid(1, 0, 0, 1, 0.5)], strokes: [stroke(1, 'CENTER')] }, frame.id)
    const svg = svgOf(scene, [frame.id])
    expect(svg).toContain('<clipPath id="clip0">')
    expect(svg).toContain('<g clip-path="url(#clip0)">')
    expect(svg.match(/<ellipse /g)).toHaveLength(2)
    expect(svg.match(/stroke="#000000"/g)).toHaveLength(1)
  })

  test('a star of five points with inner radius 0.5 starts at the top centre', () => {
    const scene = new ProbeScene()
    const node = scene.add('STAR', { width: 100, height: 100, pointCount: 5, starInnerRadius: 0.5, fills: [solid(0, 0, 0)] })
    const points = /points="([^"]+)"/.exec(svgOf(scene, [node.id]))![1]!.split(' ')
    expect(points).toHaveLength(10)
    expect(points[0]).toBe('50,0')
  })

  test('style runs become tspans and the text between them stays plain text', () => {
    const scene = new ProbeScene()
    const styleRuns = [
      { start: 0, length: 5, style: { fontWeight: 700 } },
      { start: 6, length: 5, style: { italic: true } },
    ]
    const node = scene.add('TEXT', { width: 100, height: 20, text: 'Hello World', fontSize: 16, fills: [solid(0, 0, 0)], styleRuns })
    expect(svgOf(scene, [node.id])).toMatch(/<tspan font-weight="700">Hello<\/tspan> <tspan font-style="italic">World<\/tspan><\/text>/)
  })

  test('each laid-out line is its own text element at its baseline, a style run split across lines', () => {
    const scene = new ProbeScene()
    const styleRuns = [{ start: 3, length: 6, style: { fontWeight: 700 } }]
    const node = scene.add('TEXT', { width: 100, height: 60, text: 'one two three', fontSize: 16, fills: [solid(0, 0, 0)], styleRuns, textAutoResize: 'HEIGHT' })
    const textLines = () => [
      { start: 0, end: 7, baseline: 15 },
      { start: 8, end: 8, baseline: 30 },
      { start: 8, end: 13, baseline: 45.5 },
    ]
    const lines = [...svgOf(scene, [node.id], { textLines }).matchAll(/<text [^>]*y="([\d.]+)"[^>]*>(.*)<\/text>/g)].map((match) => [match[1], match[2]])
    expect(lines).toEqual([
      ['15', 'one<tspan font-weight="700"> two</tspan>'],
      ['45.5', '<tspan font-weight="700">t</tspan>hree'],
    ])
  })

  test.each([
    ['a fixed box', { textAutoResize: 'NONE', fills: [solid(0, 0, 0)] }, true],
    ['a growing box', { textAutoResize: 'HEIGHT', fills: [solid(0, 0, 0)] }, false],
    ['a gradient, which covers only the box', { textAutoResize: 'HEIGHT', fills: [LEFT_TO_RIGHT] }, true],
  ])('a text in %s is clipped to its box as on the canvas', (_name, fields, clipped) => {
    const scene = new ProbeScene()
    const node = scene.add('TEXT', { width: 80, height: 20, text: 'Clip', fontSize: 16, ...(fields as object) })
    expect(svgOf(scene, [node.id]).includes('clip-path="url(#')).toBe(clipped)
  })

  test('a gradient on a text spans the node box, not the glyphs', () => {
    const scene = new ProbeScene()
    const node = scene.add('TEXT', { width: 80, height: 20, text: 'Box', fontSize: 16, fills: [LEFT_TO_RIGHT] })
    expect(svgOf(scene, [node.id])).toContain('<linearGradient id="grad0" x1="0" y1="0.5" x2="1" y2="0.5" gradientUnits="userSpaceOnUse" gradientTransform="scale(80, 20)">')
  })

  test('a text holding U+0001 and other characters XML forbids exports as well-formed XML', () => {
    const scene = new ProbeScene()
    const node = scene.add('TEXT', { name: 'a\u0002b', width: 100, height: 20, text: 'A\u0001B\uFFFE & <C>\uD800', fontFamily: 'In\u0007ter', fontSize: 16, fills: [solid(0, 0, 0)] })
    const svg = svgOf(scene, [node.id])
    expect(svg).toContain('font-family="Inter"')
    expect(svg).toContain('>AB &amp; &lt;C&gt;</text>')
    execFileSync('xmllint', ['--noout', '-'], { input: svg })
  })
})

test('a vector network without regions is written as chains of its segments', () => {
  const scene = new ProbeScene()
  const straight = { tangentStart: { x: 0, y: 0 }, tangentEnd: { x: 0, y: 0 } }
  const vectorNetwork = {
    vertices: [{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 10, y: 10 }, { x: 50, y: 50 }, { x: 60, y: 50 }],
    segments: [{ start: 1, end: 2, ...straight }, { start: 0, end: 1, ...straight }, { start: 3, end: 4, ...straight }],
    regions: [],
  }
  const node = scene.add('VECTOR', { width: 60, height: 50, vectorNetwork, strokes: [stroke(1, 'CENTER')] })
  expect(svgOf(scene, [node.id])).toContain('d="M0 0L10 0L10 10M50 50L60 50"')
})
