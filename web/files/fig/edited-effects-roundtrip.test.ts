import { expect, it } from 'vitest'
import { headlessEditor } from '../../model/editor/test-support'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { Effect } from '../../model/graph/nodes/paint-types'
import { noiseEffects } from '../../render/renderer/noise-effect'
import { buildFigFile } from './build-fig-file'
import { openFigArchive } from './open-fig-archive'
import { fixture, hasFixtures, plainDecodeFig } from './test-support'

const NAME = 'textWithNoiseEffect'
const firstNamed = (graph: SceneGraph) => [...graph.getAllNodes()].find((node) => node.name === NAME)!

/** The file's settings of a progressive blur and of a noise, which the editor shows no control for. */
const PROGRESSIVE_BLUR = {
  type: 'FOREGROUND_BLUR', blurOpType: 'PROGRESSIVE', startRadius: 0, startOffset: { x: expect.closeTo(0.5176, 3) }, endOffset: { y: expect.closeTo(1.1616, 3) },
}
const NOISE = {
  type: 'NOISE', noiseType: 'MONOTONE', noiseSize: { x: 0.5, y: 0.5 }, seed: 3426, density: 1, opacity: expect.closeTo(0.15, 5),
  secondaryColor: { r: 1, g: 1, b: 1 }, clipToShape: false,
}

const EDITS: [string, (effects: readonly Effect[]) => Effect[][]][] = [
  ['hidden and shown again', (effects) => [effects.map((e, k) => ({ ...e, visible: k !== 1 })), [...effects]]],
  ['a blur radius edited', (effects) => [effects.map((e, k) => (k === 0 ? { ...e, radius: 12 } : e))]],
  ['a shadow added on top', (effects) => [[{ ...effects[1]!, type: 'DROP_SHADOW', radius: 3 }, ...effects]]],
]

it.skipIf(!hasFixtures).each(EDITS)('effects %s keep the settings the editor does not model', async (_name, edit) => {
  const { core, graph } = headlessEditor({ graph: await openFigArchive(fixture('fig/noise_and_grain.fig')) })
  const node = firstNamed(graph)
  for (const effects of edit(node.effects)) core.updateNodeWithUndo(node.id, { effects }, 'Change effect')
  const edited = firstNamed(graph).effects

  const bytes = await buildFigFile(graph)
  const record = plainDecodeFig(bytes).find((change) => change.name === NAME)!
  const written = record.effects as Record<string, unknown>[]
  const fromFile = written.slice(-2)
  expect(fromFile).toMatchObject([PROGRESSIVE_BLUR, NOISE])
  expect(written.map((effect) => [effect.radius, effect.visible])).toEqual(edited.map((effect) => [effect.radius, effect.visible]))
  // A new effect writes only what the editor has for it.
  for (const added of written.slice(0, -2)) expect(Object.keys(added).sort()).toEqual(['blendMode', 'color', 'offset', 'radius', 'showShadowBehindNode', 'spread', 'type', 'visible'])

  expect(firstNamed(await openFigArchive(bytes)).effects).toEqual(edited)
})

it.skipIf(!hasFixtures).each([
  ['a blur radius edited', (effects: readonly Effect[]) => effects.map((e, k) => (k === 0 ? { ...e, radius: 12 } : e)), 1],
  ['the noise hidden', (effects: readonly Effect[]) => effects.map((e, k) => (k === 1 ? { ...e, visible: false } : e)), 0],
])('with %s, the canvas draws the noises the node still has', async (_name, edit, noises) => {
  const { core, graph } = headlessEditor({ graph: await openFigArchive(fixture('fig/noise_and_grain.fig')) })
  const node = firstNamed(graph)
  expect(noiseEffects(node)).toHaveLength(1)
  core.updateNodeWithUndo(node.id, { effects: edit(node.effects) }, 'Change effect')
  expect(noiseEffects(firstNamed(graph))).toMatchObject(Array.from({ length: noises }, () => ({ density: 1, opacity: expect.closeTo(0.15, 5) })))
})
