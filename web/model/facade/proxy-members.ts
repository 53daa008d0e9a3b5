// The field-mapped members of node proxies, as one table installed as accessors on the prototype.
import type { SceneNode } from '../graph/nodes/node-types'
import type { Stroke } from '../graph/nodes/paint-types'
import { NodeProxy } from './node-proxy'
import './component-property-members'
import { frozenCopies, normalizePaints, readSizing, sizingChanges } from './value-mappings'
import { getNodeVariableModeId } from '../graph/variables/variable-modes'

type Changes = Record<string, unknown>

interface Member {
  read: (node: SceneNode, proxy: NodeProxy) => unknown
  /** The node changes a write makes; none for read-only members. */
  write?: (value: unknown, node: SceneNode, proxy: NodeProxy) => Changes
  /** Written fields count as instance overrides. */
  mark: boolean
}

type Kind = 'number' | 'boolean' | 'string' | 'any'

function checked(member: string, kind: Kind, value: unknown): unknown {
  const ok =
    kind === 'any' ||
    (kind === 'number' ? typeof value === 'number' && Number.isFinite(value) : typeof value === kind)
  if (!ok) throw new TypeError(`${member} expects a ${kind === 'number' ? 'finite number' : kind}`)
  return value
}

const field = (name: string) => (node: SceneNode) => (node as unknown as Changes)[name]

/** A member stored as given in the field of the same (or another) name. */
function sameField(member: string, kind: Kind, mark = true, fieldName = member): Member {
  return { read: field(fieldName), write: (value) => ({ [fieldName]: checked(member, kind, value) }), mark }
}

/** A member whose stored value shows under another name to scripts. */
function renamedValue(fieldName: string, stored: string, shown: string): Member {
  return {
    read: (node) => {
      const value = field(fieldName)(node)
      return value === stored ? shown : value
    },
    write: (value) => ({ [fieldName]: value === shown ? stored : value }),
    mark: true,
  }
}

function strokeShortcut(key: 'weight' | 'align', empty: unknown, kind: Kind): Member {
  return {
    read: (node) => node.strokes[0]?.[key] ?? empty,
    write: (value, node) => {
      const [first, ...rest] = node.strokes
      return first ? { strokes: [{ ...first, [key]: checked(`stroke ${key}`, kind, value) }, ...rest] } : {}
    },
    mark: true,
  }
}

function everyStroke(fieldName: 'strokeCap' | 'strokeJoin', key: 'cap' | 'join'): Member {
  return {
    read: field(fieldName),
    write: (value, node) => ({ [fieldName]: value, strokes: node.strokes.map((stroke): Stroke => ({ ...stroke, [key]: value })) }),
    mark: true,
  }
}

function sideWeight(fieldName: string): Member {
  return { read: field(fieldName), write: (value) => ({ [fieldName]: checked(fieldName, 'number', value), independentStrokeWeights: true }), mark: true }
}

function cornerMember(fieldName: string): Member {
  return { read: field(fieldName), write: (value) => ({ [fieldName]: checked(fieldName, 'number', value), independentCorners: true }), mark: true }
}

function paintList(fieldName: 'fills' | 'strokes' | 'effects', withStops: boolean): Member {
  return {
    read: (node) => frozenCopies(node[fieldName] as readonly unknown[]),
    write: (value) => ({ [fieldName]: normalizePaints(value, withStops) }),
    mark: true,
  }
}

function sizing(axis: 'HORIZONTAL' | 'VERTICAL'): Member {
  const parentOf = (proxy: NodeProxy) => proxy.parent?.node()
  return {
    read: (node, proxy) => readSizing(node, parentOf(proxy), axis),
    write: (value, node, proxy) => sizingChanges(node, parentOf(proxy), axis, checked('layout sizing', 'string', value)),
    mark: true,
  }
}

const readOnly = (read: Member['read']): Member => ({ read, mark: false })

/** Keeps style runs inside new text; runs past its end are cut or dropped. */
function replaceText(value: unknown, node: SceneNode): Changes {
  const text = checked('characters', 'string', value) as string
  const styleRuns = node.styleRuns
    .map((run) => ({ ...run, length: Math.min(run.start + run.length, text.length) - run.start }))
    .filter((run) => run.length > 0)
  return { text, styleRuns }
}

const MEMBERS: Record<string, Member> = {
  name: sameField('name', 'string', false),
  x: sameField('x', 'number', false),
  y: sameField('y', 'number', false),
  width: readOnly(field('width')),
  height: readOnly(field('height')),
  primaryAxisAlignItems: sameField('primaryAxisAlignItems', 'string', true, 'primaryAxisAlign'),
  counterAxisAlignItems: sameField('counterAxisAlignItems', 'string', true, 'counterAxisAlign'),
  primaryAxisSizingMode: renamedValue('primaryAxisSizing', 'HUG', 'AUTO'),
  counterAxisSizingMode: renamedValue('counterAxisSizing', 'HUG', 'AUTO'),
  layoutAlign: renamedValue('layoutAlignSelf', 'AUTO', 'INHERIT'),
  layoutDirection: { read: (node) => node.layoutDirection ?? 'AUTO', write: (value) => ({ layoutDirection: value }), mark: true },
  layoutSizingHorizontal: sizing('HORIZONTAL'),
  layoutSizingVertical: sizing('VERTICAL'),
  constraints: {
    read: (node) => ({ horizontal: node.horizontalConstraint, vertical: node.verticalConstraint }),
    write: (value) => {
      const given = (typeof value === 'object' && value !== null ? value : {}) as Changes
      return { horizontalConstraint: given.horizontal, verticalConstraint: given.vertical }
    },
    mark: true,
  },
  fills: paintList('fills', true),
  strokes: paintList('strokes', false),
  effects: paintList('effects', false),
  cornerRadius: {
    read: (node, proxy) => (node.independentCorners ? proxy.facade.mixed : node.cornerRadius),
    write: (value, _node, proxy) => {
      if (value === proxy.facade.mixed) return {}
      const r = checked('cornerRadius', 'number', value)
      return { cornerRadius: r, topLeftRadius: r, topRightRadius: r, bottomRightRadius: r, bottomLeftRadius: r, independentCorners: false }
    },
    mark: true,
  },
  topLeftRadius: cornerMember('topLeftRadius'),
  topRightRadius: cornerMember('topRightRadius'),
  bottomLeftRadius: cornerMember('bottomLeftRadius'),
  bottomRightRadius: cornerMember('bottomRightRadius'),
  explicitVariableModes: readOnly((node) => Object.freeze({ ...node.variableModes })),
  resolvedVariableModes: readOnly((node, proxy) => {
    const modes: Record<string, string> = {}
    for (const collectionId of proxy.facade.graph.variableCollections.keys()) {
      const modeId = getNodeVariableModeId(proxy.facade.graph, node.id, collectionId)
      if (modeId) modes[collectionId] = modeId
    }
    return Object.freeze(modes)
  }),
  strokeWeight: strokeShortcut('weight', 0, 'number'),
  strokeAlign: strokeShortcut('align', 'INSIDE', 'string'),
  dashPattern: {
    read: (node) => Object.freeze([...node.dashPattern]),
    write: (value) => {
      if (!Array.isArray(value) || !value.every((n) => typeof n === 'number' && Number.isFinite(n))) throw new TypeError('dashPattern expects a list of numbers')
      return { dashPattern: [...value] }
    },
    mark: true,
  },
  strokeCap: everyStroke('strokeCap', 'cap'),
  strokeJoin: everyStroke('strokeJoin', 'join'),
  strokeTopWeight: sideWeight('borderTopWeight'),
  strokeRightWeight: sideWeight('borderRightWeight'),
  strokeBottomWeight: sideWeight('borderBottomWeight'),
  strokeLeftWeight: sideWeight('borderLeftWeight'),
  characters: { read: (node) => node.text, write: replaceText, mark: true },
}

const NUMBER_FIELDS = [
  'itemSpacing', 'counterAxisSpacing', 'paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft', 'layoutGrow',
  'opacity', 'cornerSmoothing', 'strokeMiterLimit', 'fontSize', 'fontWeight', 'letterSpacing',
]
const BOOLEAN_FIELDS = ['itemReverseZIndex', 'strokesIncludedInLayout', 'visible', 'locked', 'clipsContent', 'isMask', 'expanded', 'autoRename']
const OPEN_FIELDS = [
  'layoutMode', 'layoutWrap', 'counterAxisAlignContent', 'layoutPositioning', 'minWidth', 'maxWidth', 'minHeight', 'maxHeight',
  'blendMode', 'textAlignHorizontal', 'textAlignVertical', 'textDirection', 'textAutoResize', 'lineHeight', 'textCase',
  'textDecoration', 'maxLines', 'textTruncation', 'maskType',
]
for (const [names, kind] of [[NUMBER_FIELDS, 'number'], [BOOLEAN_FIELDS, 'boolean'], [OPEN_FIELDS, 'any']] as const) {
  for (const name of names) MEMBERS[name] = sameField(name, kind)
}

for (const [name, member] of Object.entries(MEMBERS)) {
  const { read, write, mark } = member
  Object.defineProperty(NodeProxy.prototype, name, {
    get(this: NodeProxy) {
      return read(this.node(), this)
    },
    set(this: NodeProxy, value: unknown) {
      if (!write) throw new TypeError(`${name} is read-only`)
      this.write(write(value, this.node(), this), mark)
    },
    enumerable: false,
    configurable: true,
  })
}

export const FIELD_MEMBERS: readonly string[] = Object.keys(MEMBERS)
export { NodeProxy }
