import { compileSchema, decodeBinarySchema } from 'kiwi-schema'
import { inflateSync } from 'fflate'
import { describe, expect, it } from 'vitest'
import { headlessEditor } from '../../model/editor/test-support'
import type { ComponentPropertyDefinition } from '../../model/graph/components/component-types'
import { createInstance } from '../../model/graph/components/instances'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { buildFigFile, buildFigFileParts } from './build-fig-file'
import { guidToText, type NodeChange } from './kiwi-records'
import { openFigArchive } from './open-fig-archive'

function plainDecode(schemaDeflated: Uint8Array, kiwiData: Uint8Array): NodeChange[] {
  const codec = compileSchema(decodeBinarySchema(inflateSync(schemaDeflated))) as { decodeMessage(b: Uint8Array): { nodeChanges: NodeChange[] } }
  return codec.decodeMessage(kiwiData).nodeChanges
}

const label: ComponentPropertyDefinition = { id: 'prop:0123456789abcdef', name: 'Label', type: 'TEXT', defaultValue: 'OK' }
const icon: ComponentPropertyDefinition = { id: 'prop:fedcba9876543210', name: 'Icon', type: 'INSTANCE_SWAP', defaultValue: '' }

/**
 * A variant set made from Button/Primary/Large, Button/Secondary/Small and Button/Secondary/Large; a Card component with a
 * label text and an icon instance of the first variant; an instance of Card with its label set, its
 * icon swapped; an instance switched to Secondary, Large; a detached one.
 */
function editedDocument() {
  const { core, graph, page } = headlessEditor()
  const primary = graph.createNode('COMPONENT', page.id, { name: 'Button/Primary/Large', width: 40, height: 20 })
  const secondary = graph.createNode('COMPONENT', page.id, { name: 'Button/Secondary/Small', x: 60, width: 40, height: 20 })
  graph.createNode('RECTANGLE', primary.id, { name: 'Body', width: 40, height: 20 })
  graph.createNode('ELLIPSE', secondary.id, { name: 'Dot', width: 20, height: 20 })
  const large = graph.createNode('COMPONENT', page.id, { name: 'Button/Secondary/Large', x: 120, width: 40, height: 20 })
  core.setSelectedIds(new Set([primary.id, secondary.id, large.id]))
  core.components.createComponentSetFromComponents()
  const set = graph.getNode(graph.getNode(primary.id)!.parentId!)!

  const card = graph.createNode('COMPONENT', page.id, { name: 'Card', y: 200, width: 100, height: 60, componentPropertyDefinitions: [label, icon] })
  graph.createNode('TEXT', card.id, { name: 'Title', text: 'OK', componentPropertyReferences: [{ propertyId: label.id, field: 'TEXT' }] })
  createInstance(graph, primary.id, card.id, { name: 'Glyph', componentPropertyReferences: [{ propertyId: icon.id, field: 'INSTANCE_SWAP' }] })

  const cardInstance = core.components.createInstanceFromComponent(card.id)!
  core.components.setInstanceComponentProperty(cardInstance, label.id, 'Send')
  core.components.setInstanceComponentProperty(cardInstance, icon.id, secondary.id)
  const button = core.components.createInstanceFromComponent(primary.id, 0, 400)!
  const variant = set.componentPropertyDefinitions[0]!
  core.components.setInstanceComponentProperty(button, variant.id, 'Secondary')
  const detached = core.components.createInstanceFromComponent(card.id, 0, 500)!
  core.setSelectedIds(new Set([detached]))
  core.components.detachInstance()
  return { graph, set, card, button }
}

/** Components, instances, overrides and the variant set, by names, independent of ids. */
function summary(graph: SceneGraph) {
  const name = (id: string | null) => (id ? graph.getNode(id)?.name : undefined)
  const nodes = [...graph.getAllNodes()].filter((node) => node.type !== 'CANVAS' && node.parentId === graph.getPages()[0]!.id)
  const describe = (node: SceneNode): unknown => ({
    type: node.type,
    name: node.name,
    component: node.type === 'INSTANCE' ? name(node.componentId) : undefined,
    values: { ...node.componentPropertyValues },
    definitions: node.componentPropertyDefinitions.map((d) => [d.name, d.type, d.variantOptions, d.defaultValue]),
    texts: graph.flattenTree(node.id).flatMap(({ node: child }) => (child.type === 'TEXT' ? [child.text] : [])),
    children: graph.getChildren(node.id).map(describe),
  })
  return nodes.map(describe)
}

describe('components written to a .fig file', () => {
  it('a plain kiwi decode shows the links, overrides, swaps, properties and the variant set', async () => {
    const { graph, set, card, button } = editedDocument()
    const parts = await buildFigFileParts(graph)
    const changes = plainDecode(parts.schemaDeflated, parts.kiwiData)
    const byName = (name: string) => changes.filter((change) => change.name === name)
    const guidOfName = (name: string) => guidToText(byName(name)[0]!.guid)

    const setRecord = byName(set.name)[0]!
    expect(setRecord).toMatchObject({ type: 'FRAME', isStateGroup: true })
    const defs = setRecord.componentPropDefs as { name: string; type: string; preferredValues: { stringValues: string[] } }[]
    expect(defs.map((d) => [d.name, d.type, d.preferredValues.stringValues])).toEqual([
      ['Variant', 'VARIANT', ['Primary', 'Secondary']],
      ['Property 2', 'VARIANT', ['Large', 'Small']],
    ])
    const specs = byName('Secondary, Small')[0]!.variantPropSpecs as { value: string }[]
    expect(specs.map((spec) => spec.value)).toEqual(['Secondary', 'Small'])

    const [instanceRecord] = changes.filter((change) => change.type === 'INSTANCE' && change.name === 'Card')
    const symbolData = instanceRecord!.symbolData as { symbolID: unknown; symbolOverrides: Record<string, unknown>[] }
    expect(guidToText(symbolData.symbolID)).toBe(guidOfName(card.name))
    const text = symbolData.symbolOverrides.find((entry) => entry.textData)!
    expect(text.textData).toMatchObject({ characters: 'Send' })
    const swap = symbolData.symbolOverrides.find((entry) => entry.overriddenSymbolID)!
    expect(guidToText(swap.overriddenSymbolID)).toBe(guidOfName('Secondary, Small'))
    expect(instanceRecord!.componentPropAssignments).toHaveLength(2)

    const buttonRecord = byName(graph.getNode(button)!.name).find((change) => change.type === 'INSTANCE')!
    expect(guidToText((buttonRecord.symbolData as { symbolID: unknown }).symbolID)).toBe(guidOfName('Secondary, Large'))
    // The detached card is a frame with its content as records of its own.
    const detached = changes.find((change) => change.name === 'Card' && change.type === 'FRAME')!
    expect(detached.symbolData).toBeUndefined()
    expect(changes.some((change) => guidToText(change.parentIndex?.guid) === guidToText(detached.guid))).toBe(true)
  })

  it('reads back through our reader with the same components, instances, overrides and variant set', async () => {
    const { graph } = editedDocument()
    const saved = summary(graph)
    const reopened = await openFigArchive(await buildFigFile(graph))
    expect(summary(reopened)).toEqual(saved)
  })

  it('edits of a reopened file, kept records included, survive the next save', async () => {
    const reopened = await openFigArchive(await buildFigFile(editedDocument().graph))
    const { core } = headlessEditor({ graph: reopened })
    const instances = [...reopened.getAllNodes()].filter((node) => node.type === 'INSTANCE' && node.parentId === reopened.getPages()[0]!.id)
    const card = instances.find((node) => node.name === 'Card')!
    const labelId = core.components.getInstanceComponentPropertyDefinitions(card.id).find((d) => d.name === 'Label')!.id
    core.components.setInstanceComponentProperty(card.id, labelId, 'Again')
    core.setSelectedIds(new Set([instances.find((node) => node.name === 'Secondary, Large')!.id]))
    core.components.detachInstance()

    const again = summary(await openFigArchive(await buildFigFile(reopened)))
    expect(again).toEqual(summary(reopened))
    expect(again.map((node) => (node as { type: string }).type)).toEqual(['COMPONENT_SET', 'COMPONENT', 'INSTANCE', 'FRAME', 'FRAME'])
  })
})
