import { compileSchema, decodeBinarySchema } from 'kiwi-schema'
import { inflateSync } from 'fflate'
import { expect, it } from 'vitest'
import { headlessEditor } from '../../model/editor/test-support'
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import type { VariableValue } from '../../model/graph/variables/variable-types'
import { buildFigFile, buildFigFileParts } from './build-fig-file'
import type { NodeChange } from './kiwi-records'
import { openFigArchive } from './open-fig-archive'
import { fixture, hasFixtures, plainDecodeFig } from './test-support'

/** The records as any kiwi reader sees them, with the document's own schema. */
function plainDecode(schemaDeflated: Uint8Array, kiwiData: Uint8Array): NodeChange[] {
  const codec = compileSchema(decodeBinarySchema(inflateSync(schemaDeflated))) as { decodeMessage(b: Uint8Array): { nodeChanges: NodeChange[] } }
  return codec.decodeMessage(kiwiData).nodeChanges
}

const exportSettings = [{ scale: 2.5, format: 'png' as const }, { scale: 1, format: 'webp' as const }]

/** Each edit the design panel makes, as the fields it writes, and what the read-back node shows. */
const EDITS: { name: string; type: SceneNode['type']; changes: NodeChanges }[] = [
  {
    name: 'effects, blend mode, corners and constraints',
    type: 'RECTANGLE',
    changes: {
      effects: [
        { type: 'DROP_SHADOW', color: { r: 1, g: 0, b: 0, a: 0.5 }, offset: { x: 3, y: 7 }, radius: 9, spread: 2, visible: true, blendMode: 'MULTIPLY', showShadowBehindNode: false },
        { type: 'LAYER_BLUR', color: { r: 0, g: 0, b: 0, a: 1 }, offset: { x: 0, y: 0 }, radius: 5, spread: 0, visible: false, blendMode: 'NORMAL', showShadowBehindNode: false },
      ],
      blendMode: 'SCREEN',
      independentCorners: true, topLeftRadius: 1, topRightRadius: 2, bottomRightRadius: 3, bottomLeftRadius: 4, cornerSmoothing: 0.5,
      horizontalConstraint: 'STRETCH', verticalConstraint: 'SCALE',
      fills: [{ type: 'SOLID', color: { r: 0.25, g: 0.5, b: 1, a: 1 }, opacity: 1, visible: true }, { type: 'IMAGE', color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 0.75, visible: true, blendMode: 'OVERLAY', imageHash: 'ab'.repeat(20), imageScaleMode: 'CROP', imageTransform: { m00: 0.5, m01: 0, m02: 0.25, m10: 0, m11: 0.5, m12: 0.125 } }],
      exportSettings,
    },
  },
  {
    name: 'strokes with side weights, caps and dashes; layout sizing and limits; clipping',
    type: 'FRAME',
    changes: {
      strokes: [{ color: { r: 0, g: 0, b: 1, a: 1 }, weight: 3, opacity: 1, visible: true, align: 'INSIDE' }],
      independentStrokeWeights: true, borderTopWeight: 1, borderRightWeight: 0, borderBottomWeight: 4, borderLeftWeight: 2,
      strokeCap: 'ROUND', strokeJoin: 'BEVEL', strokeMiterLimit: 7, dashPattern: [6, 3],
      layoutGrow: 1, layoutAlignSelf: 'STRETCH', layoutPositioning: 'ABSOLUTE', minWidth: 20, maxWidth: 300, minHeight: null, maxHeight: null,
      clipsContent: false, layoutMode: 'HORIZONTAL',
      layoutGrids: [{ type: 'STRETCH', axis: 'Y', visible: true, numSections: 3, offset: 8, sectionSize: 0, gutterSize: 12, color: { r: 1, g: 0, b: 0, a: 0.5 }, pattern: 'STRIPES' }], layoutDirection: 'RTL', isMask: true, maskType: 'VECTOR',
    },
  },
  {
    name: 'grid layout gaps',
    type: 'FRAME',
    changes: { layoutMode: 'GRID', gridRowGap: 6, gridColumnGap: 10 },
  },
  {
    name: 'typography and style runs',
    type: 'TEXT',
    changes: {
      text: 'Hello', styleRuns: [{ start: 0, length: 2, style: { fontWeight: 700 } }],
      textAlignHorizontal: 'CENTER', textAlignVertical: 'BOTTOM', textAutoResize: 'HEIGHT', textTruncation: 'ENDING', maxLines: 2,
      fontFeatures: [{ tag: 'LIGA', enabled: false }, { tag: 'KERN', enabled: false }], textDirection: 'RTL', letterSpacing: 1.5, fontSize: 22,
    },
  },
]

it('the panel edits survive a save: our reader and a plain kiwi decode both show each of them', async () => {
  const { core, graph, page } = headlessEditor()
  const ids = EDITS.map(({ name, type }) => graph.createNode(type, page.id, { name, x: 0, y: 0, width: 100, height: 50 }).id)
  const frame = ids[1]!
  const child = graph.createNode('RECTANGLE', frame, { name: 'inside' }).id
  EDITS.forEach(({ changes }, k) => core.updateNodeWithUndo(ids[k]!, changes, 'Edit'))
  core.updateNodeWithUndo(ids[0]!, { pluginData: [{ pluginId: 'brivel-design', key: 'exportSettings', value: JSON.stringify(exportSettings) }] }, 'Edit')
  // Ids as the panel makes them, which are no file GUIDs: the file names the variables by the GUIDs they get.
  core.variables.addCollection({ id: 'col:0a1b2c3d', name: 'Colors', modes: [{ modeId: 'default', name: 'Mode 1' }], defaultModeId: 'default', variableIds: [] })
  const variable = (id: string, name: string, type: 'COLOR' | 'FLOAT', value: VariableValue) =>
    core.variables.addVariable({ id, name, type, collectionId: 'col:0a1b2c3d', valuesByMode: { default: value }, description: '', hiddenFromPublishing: false })
  variable('var:0a1b2c3d', 'Brand', 'COLOR', { r: 0.25, g: 0.5, b: 1, a: 1 })
  variable('var:4e5f6a7b', 'Half', 'FLOAT', 0.5)
  core.bindVariable(ids[0]!, 'fills/0/color', 'var:0a1b2c3d')
  core.bindVariable(child, 'opacity', 'var:4e5f6a7b')
  const saved = ids.map((id) => graph.getNode(id)!)

  const reopened = await openFigArchive(await buildFigFile(graph))
  const byName = (name: string) => [...reopened.getAllNodes()].find((node) => node.name === name)!
  // The file has no layer blur of its own: it is the file's foreground blur.
  const readBack = (changes: NodeChanges): NodeChanges =>
    changes.effects ? { ...changes, effects: changes.effects.map((effect) => (effect.type === 'LAYER_BLUR' ? { ...effect, type: 'FOREGROUND_BLUR' } : effect)) } : changes
  EDITS.forEach(({ name, changes }) => expect(byName(name), name).toMatchObject(readBack(changes)))
  const read = byName(EDITS[0]!.name)
  const brandRead = [...reopened.variables.values()].find((variable) => variable.name === 'Brand')!
  expect(read.boundVariables).toEqual({ 'fills/0/color': brandRead.id })
  expect(byName('inside').boundVariables.opacity).toBe([...reopened.variables.values()].find((variable) => variable.name === 'Half')!.id)
  expect(read.exportSettings).toEqual(exportSettings)
  expect(saved[0]!.boundVariables['fills/0/color']).toBe('var:0a1b2c3d')

  const parts = await buildFigFileParts(graph)
  const records = plainDecode(parts.schemaDeflated, parts.kiwiData)
  const record = (name: string) => records.find((change) => change.name === name) as Record<string, unknown>
  expect(record(EDITS[0]!.name)).toMatchObject({
    blendMode: 'SCREEN',
    effects: [{ type: 'DROP_SHADOW', radius: 9, spread: 2, offset: { x: 3, y: 7 }, blendMode: 'MULTIPLY' }, { type: 'FOREGROUND_BLUR', visible: false }],
    horizontalConstraint: 'STRETCH',
    rectangleCornerRadiiIndependent: true,
    rectangleBottomLeftCornerRadius: 4,
    exportSettings: [{ imageType: 'PNG', constraint: { type: 'CONTENT_SCALE', value: 2.5 } }],
    fillPaints: [{ colorVar: { value: { alias: { guid: expect.any(Object) } }, dataType: 'ALIAS', resolvedDataType: 'COLOR' } }, { blendMode: 'OVERLAY', imageScaleMode: 'STRETCH' }],
  })
  expect(record(EDITS[1]!.name)).toMatchObject({
    borderStrokeWeightsIndependent: true, borderBottomWeight: 4, strokeCap: 'ROUND', strokeJoin: 'BEVEL', dashPattern: [6, 3],
    stackChildPrimaryGrow: 1, stackPositioning: 'ABSOLUTE', minSize: { value: { x: 20 } }, frameMaskDisabled: true, maskType: 'OUTLINE',
    layoutGrids: [{ axis: 'Y', numSections: 3, gutterSize: 12, pattern: 'STRIPES' }],
  })
  expect(record('grid layout gaps')).toMatchObject({ stackMode: 'GRID', gridRowGap: 6, gridColumnGap: 10 })
  expect(record(EDITS[3]!.name)).toMatchObject({ textAlignHorizontal: 'CENTER', textTruncation: 'ENDING', maxLines: 2, toggledOffOTFeatures: ['LIGA', 'KERN'] })
  expect(record('inside').variableConsumptionMap).toMatchObject({ entries: [{ variableField: 'OPACITY', variableData: { dataType: 'ALIAS' } }] })
})

// An opened file is written with its own schema, which names a paint's variable only in `colorVar`.
it.skipIf(!hasFixtures)('a fill bound to a colour variable in an opened file is saved with the variable and its colour', async () => {
  const { core, graph } = headlessEditor({ graph: await openFigArchive(fixture('fig/stacks_wrap.fig')) })
  const node = graph.getChildren(graph.getPages()[0]!.id)[0]!
  core.updateNodeWithUndo(node.id, { name: 'Bound', fills: [{ type: 'SOLID', color: { r: 0.83, g: 0.83, b: 0.83, a: 1 }, opacity: 1, visible: true }] }, 'Edit')
  core.variables.addCollection({ id: 'col:0a1b2c3d', name: 'Colors', modes: [{ modeId: 'default', name: 'Mode 1' }], defaultModeId: 'default', variableIds: [] })
  core.variables.addVariable({ id: 'var:0a1b2c3d', name: 'Brand', type: 'COLOR', collectionId: 'col:0a1b2c3d', valuesByMode: { default: { r: 1, g: 0.2, b: 0.4, a: 1 } }, description: '', hiddenFromPublishing: false })
  core.bindVariable(node.id, 'fills/0/color', 'var:0a1b2c3d')
  const bytes = await buildFigFile(graph)
  const [paint] = plainDecodeFig(bytes).find((change) => change.name === 'Bound')!.fillPaints as Record<string, unknown>[]
  expect(paint).toMatchObject({ color: { r: 1, g: expect.closeTo(0.2, 5), b: expect.closeTo(0.4, 5) }, colorVar: { value: { alias: { guid: expect.any(Object) } }, dataType: 'ALIAS' } })
  const reopened = await openFigArchive(bytes)
  const read = [...reopened.getAllNodes()].find((each) => each.name === 'Bound')!
  expect(read.boundVariables['fills/0/color']).toBe([...reopened.variables.values()].find((variable) => variable.name === 'Brand')!.id)
})
