// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { importSvg, parseSvg } from './svg-import'

const svg = (body: string, attributes = 'width="100" height="100"') => `<svg xmlns="http://www.w3.org/2000/svg" ${attributes}>${body}</svg>`

function imported(markup: string) {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const frame = importSvg(graph, page, markup, { name: 'Icon', x: 10, y: 20 })
  /** The subtree as nested names, each child under its parent. */
  const tree = (id: string): unknown => {
    const node = graph.getNode(id)!
    return node.childIds.length === 0 ? node.name : { [node.name]: node.childIds.map(tree) }
  }
  return { graph, page, frame, tree: frame ? tree(frame.id) : null }
}

describe('reading SVG', () => {
  it('maps a 200 × 200 view box into 100 × 50 uniformly at 0.25, centred horizontally', () => {
    const result = parseSvg(svg('<rect x="0" y="0" width="200" height="200"/>', 'width="100" height="50" viewBox="0 0 200 200"'))!
    expect(result).toMatchObject({ width: 100, height: 50, contentBounds: { x: 25, y: 0, width: 50, height: 50 } })
  })

  it.each([
    ['rx alone rounds both axes', '<rect width="100" height="60" rx="10"/>', { x: 10, y: 0 }],
    ['rx beyond half the width is limited to it', '<rect width="40" height="100" rx="30"/>', { x: 20, y: 0 }],
  ])('a rect whose %s', (_, body, firstVertex) => {
    const network = parseSvg(svg(body))!.paths[0]!.vectorNetwork
    expect(network.vertices[0]).toEqual(firstVertex)
    expect(network.segments.some((segment) => segment.tangentStart.x !== 0 || segment.tangentStart.y !== 0)).toBe(true)
  })

  it('gives a shape without fill or stroke the default colour', () => {
    const [path] = parseSvg(svg('<path d="M0 0H10V10Z" fill="none"/>'), { defaultColor: '#ff0000' })!.paths
    expect(path!.fills).toEqual([{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }])
  })

  it.each([['#3050e0'], ['rgb(48, 80, 224)'], ['#3050E0']])('reads the fill %s as a colour', (fill) => {
    const [path] = parseSvg(svg(`<path d="M0 0H10V10Z" fill="${fill}"/>`))!.paths
    expect(path!.fills[0]!.color).toEqual({ r: 48 / 255, g: 80 / 255, b: 224 / 255, a: 1 })
  })

  it.each([
    ['linear, in the shape’s box', '<linearGradient id="g"><stop offset="100%" stop-color="#00f"/><stop offset="0" stop-color="#f00"/></linearGradient>', { type: 'GRADIENT_LINEAR', gradientTransform: { m00: 1, m01: -0, m02: 0, m10: 0, m11: 1, m12: 0 } }],
    ['linear, in user space across the shape', '<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="10" y1="0" x2="60" y2="0"><stop stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient>', { type: 'GRADIENT_LINEAR', gradientTransform: { m00: 0.5, m01: -0, m02: 0, m10: 0, m11: 0.5, m12: 0 } }],
    ['radial', '<radialGradient id="g"><stop stop-color="#f00"/><stop offset="1" stop-color="#00f"/></radialGradient>', { type: 'GRADIENT_RADIAL', gradientTransform: { m00: 0.5, m01: 0, m02: 0.5, m10: 0, m11: 0.5, m12: 0.5 } }],
  ])('reads a %s gradient, its stops in order', (_, gradient, expected) => {
    const [path] = parseSvg(svg(`<defs>${gradient}</defs><rect x="10" y="0" width="100" height="100" fill="url(#g)"/>`))!.paths
    expect(path!.fills[0]).toMatchObject(expected)
    expect(path!.fills[0]!.gradientStops!.map((stop) => stop.color)).toEqual([{ r: 1, g: 0, b: 0, a: 1 }, { r: 0, g: 0, b: 1, a: 1 }])
  })

  it('expands a use of its own ancestor once', () => {
    const result = parseSvg(svg('<g id="g"><rect width="10" height="10"/><use href="#g" x="20"/></g>'))!
    expect(result.paths).toHaveLength(2)
  })

  it.each([
    ['a script', '<script>window.ran = true</script><rect width="10" height="10"/>', 1],
    ['an outside use target', '<use href="https://example.com/a.svg#x"/><rect width="10" height="10"/>', 1],
    ['an image', '<image href="https://example.com/a.png" width="10" height="10"/>', 0],
    ['a foreign object', '<foreignObject width="10" height="10"><div xmlns="http://www.w3.org/1999/xhtml">x</div></foreignObject>', 0],
  ])('reads only shapes, never %s', (_, body, count) => {
    expect(parseSvg(svg(body))?.paths.length ?? 0).toBe(count)
    expect((window as unknown as { ran?: boolean }).ran).toBeUndefined()
  })

  it('drops a document type declaration without expanding its entities', () => {
    const markup = `<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]>${svg('<rect width="10" height="10"/>')}`
    expect(parseSvg(markup)?.paths).toHaveLength(1)
  })

  it.each([['not markup at all'], [svg('<g/>')], ['<html><body/></html>']])('gives nothing for %s', (markup) => {
    expect(parseSvg(markup)).toBeNull()
  })
})

describe('building layers', () => {
  it('merges plain filled paths and splits the run at a stroked one', () => {
    const { tree, graph, frame } = imported(svg('<path d="M0 0H10V10Z" fill="red"/><path d="M20 0H30V10Z" fill="lime"/><path d="M0 20H10" stroke="blue"/><path d="M40 0H50V10Z" fill="red"/><path d="M60 0H70V10Z" fill="blue"/><path d="M80 0H90V10Z" fill="lime"/>'))
    expect(tree).toEqual({ Icon: ['path 1', 'path 3', 'path 4'] })
    const merged = graph.getNode(frame!.childIds[2]!)!
    expect(merged.fillGeometry.map((entry) => entry.fills?.[0]?.color)).toEqual([{ r: 1, g: 0, b: 0, a: 1 }, { r: 0, g: 0, b: 1, a: 1 }, { r: 0, g: 1, b: 0, a: 1 }])
    expect(frame).toMatchObject({ x: 10, y: 20, width: 100, height: 100, fills: [] })
  })

  it('nests a clip chain of two as two clip frames, each starting with its white vector mask', () => {
    const { tree, graph, frame } = imported(
      svg('<defs><clipPath id="a"><rect width="50" height="50"/></clipPath><clipPath id="b"><circle cx="25" cy="25" r="20"/></clipPath></defs><g clip-path="url(#a)"><g clip-path="url(#b)"><rect width="100" height="100" fill="red"/></g></g>'),
    )
    expect(tree).toEqual({ Icon: [{ 'clip 1': ['path 1', { 'clip 1': ['path 1', 'path 1'] }] }] })
    const outer = graph.getNode(frame!.childIds[0]!)!
    expect(graph.getNode(outer.childIds[0]!)).toMatchObject({ isMask: true, maskType: 'VECTOR', fills: [{ color: { r: 1, g: 1, b: 1, a: 1 } }], width: 50, height: 50 })
  })

  it('leaves no frame behind when nothing is drawable', () => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!
    expect(importSvg(graph, page.id, svg('<path d="M0 0"/>'))).toBeNull()
    expect(page.childIds).toEqual([])
  })
})
