// The vector members of proxies made while their node is a vector: paths, the network and handle mirroring.
import { vectorNetworkBounds } from '../graph/geometry/network-bounds'
import { parseSvgPathStrict, type PathWindingRule } from '../graph/geometry/svg-path-network'
import { cloneVectorNetwork, mergeVectorNetworks, transformVectorNetwork } from '../graph/geometry/vector-network'
import { validateVectorNetwork } from '../graph/geometry/vector-network-validate'
import { translated } from '../graph/geometry/matrix'
import type { SceneNode } from '../graph/nodes/node-types'
import type { Fill } from '../graph/nodes/paint-types'
import type { GeometryPath, HandleMirroring, VectorNetwork } from '../graph/nodes/vector-types'
import { cloneFills } from '../graph/copying/clone-values'
import type { NodeProxy } from './node-proxy'
import { nodeVectorPaths } from './vector-path-data'

const RULES: ReadonlySet<string> = new Set(['NONZERO', 'EVENODD', 'NONE'])
const MIRRORINGS: ReadonlySet<string> = new Set(['NONE', 'ANGLE', 'ANGLE_AND_LENGTH'])

function deepFreeze<T>(value: T): T {
  if (value && typeof value === 'object') {
    for (const inner of Object.values(value)) deepFreeze(inner)
    Object.freeze(value)
  }
  return value
}

/** Region fills of a written network: one entry per region, outlines left to be rebuilt from the network. */
type RegionFills = { windingRule: GeometryPath['windingRule']; fills: Fill[]; fillStyleId: string }[]

/** The one marked write of new geometry: the network moved to begin at (0, 0), the node moved by as much. */
function writeGeometry(proxy: NodeProxy, network: VectorNetwork, regionFills: RegionFills | null): void {
  const node = proxy.node()
  const hasVertices = network.vertices.length > 0
  const b = vectorNetworkBounds(network)
  const placed = hasVertices ? transformVectorNetwork(translated(-b.x, -b.y), network) : network
  const fillGeometry: GeometryPath[] = (regionFills ?? []).map((entry) => ({
    windingRule: entry.windingRule,
    commandsBlob: new Uint8Array(0),
    fills: entry.fills,
    ...(entry.fillStyleId ? { fillStyleId: entry.fillStyleId } : {}),
  }))
  proxy.write(
    {
      x: hasVertices ? node.x + b.x : node.x,
      y: hasVertices ? node.y + b.y : node.y,
      width: hasVertices ? b.width : 0,
      height: hasVertices ? b.height : 0,
      vectorNetwork: placed,
      fillGeometry,
      strokeGeometry: [],
    },
    true,
  )
}

function networkFromPaths(value: unknown): VectorNetwork {
  if (!Array.isArray(value)) throw new TypeError('vectorPaths must be an array')
  const networks = value.map((entry: unknown, i) => {
    const path = entry as { data?: unknown; windingRule?: unknown } | null
    if (typeof path !== 'object' || path === null || typeof path.data !== 'string') throw new TypeError(`vectorPaths[${i}].data must be a string`)
    if (typeof path.windingRule !== 'string' || !RULES.has(path.windingRule)) throw new TypeError(`vectorPaths[${i}].windingRule is invalid`)
    const parsed = parseSvgPathStrict(path.data, path.windingRule as PathWindingRule)
    if (!parsed.ok) throw new TypeError(`Invalid vector path: ${parsed.error}`)
    return parsed.network
  })
  return mergeVectorNetworks(networks.filter((network) => network.segments.length > 0))
}

function checkedNetwork(value: unknown): { network: VectorNetwork; regionFills: RegionFills | null } {
  const findings = validateVectorNetwork(value)
  if (findings.length > 0) throw new TypeError(`Invalid vectorNetwork: ${findings.join('; ')}`)
  type GivenRegion = VectorNetwork['regions'][number] & { fills?: unknown; fillStyleId?: unknown }
  const given = value as Omit<VectorNetwork, 'regions'> & { regions?: GivenRegion[] }
  const regions: GivenRegion[] = given.regions ?? []
  regions.forEach((region, i) => {
    if (region.fills !== undefined && !Array.isArray(region.fills)) throw new TypeError(`vectorNetwork.regions[${i}].fills must be an array`)
    if (region.fillStyleId !== undefined && typeof region.fillStyleId !== 'string') throw new TypeError(`vectorNetwork.regions[${i}].fillStyleId must be a string`)
  })
  const network = cloneVectorNetwork({
    vertices: given.vertices,
    segments: given.segments.map((s) => ({ ...s, tangentStart: { x: s.tangentStart?.x ?? 0, y: s.tangentStart?.y ?? 0 }, tangentEnd: { x: s.tangentEnd?.x ?? 0, y: s.tangentEnd?.y ?? 0 } })),
    regions: regions.map((region) => ({ windingRule: region.windingRule, loops: region.loops })),
  })
  const withFills = regions.some((region) => region.fills !== undefined || region.fillStyleId !== undefined)
  const regionFills = withFills
    ? regions.map((region) => ({ windingRule: region.windingRule, fills: cloneFills((region.fills as Fill[] | undefined) ?? []), fillStyleId: (region.fillStyleId as string | undefined) ?? '' }))
    : null
  return { network, regionFills }
}

function readNetwork(node: SceneNode): unknown {
  const network = node.vectorNetwork ?? { vertices: [], segments: [], regions: [] }
  return deepFreeze({
    vertices: network.vertices.map((v) => ({
      ...v,
      strokeCap: v.strokeCap ?? node.strokeCap,
      strokeJoin: v.strokeJoin ?? node.strokeJoin,
      cornerRadius: v.cornerRadius ?? 0,
      handleMirroring: v.handleMirroring ?? 'NONE',
    })),
    segments: network.segments.map((s) => ({ ...s, tangentStart: { ...s.tangentStart }, tangentEnd: { ...s.tangentEnd } })),
    regions: (network.regions ?? []).map((region, i) => ({
      windingRule: region.windingRule,
      loops: region.loops.map((loop) => [...loop]),
      fillStyleId: node.fillGeometry[i]?.fillStyleId ?? '',
      fills: cloneFills(node.fillGeometry[i]?.fills ?? []),
    })),
  })
}

function setNetwork(proxy: NodeProxy, value: unknown): void {
  const { network, regionFills } = checkedNetwork(value)
  writeGeometry(proxy, network, regionFills)
}

/** Installs the members as the proxy's own properties. */
export function installVectorMembers(proxy: NodeProxy): void {
  const define = (name: string, descriptor: PropertyDescriptor) => Object.defineProperty(proxy, name, { ...descriptor, enumerable: true, configurable: true })
  define('vectorPaths', {
    get: () => deepFreeze(nodeVectorPaths(proxy.node())),
    set: (value: unknown) => writeGeometry(proxy, networkFromPaths(value), null),
  })
  define('vectorNetwork', { get: () => readNetwork(proxy.node()), set: (value: unknown) => setNetwork(proxy, value) })
  define('setVectorNetworkAsync', {
    value: (network: unknown) => Promise.resolve().then(() => setNetwork(proxy, network)),
    writable: true,
  })
  define('handleMirroring', {
    get: () => {
      const node = proxy.node()
      const vertices = node.vectorNetwork?.vertices ?? []
      if (vertices.length === 0) return node.handleMirroring
      const values = new Set(vertices.map((v) => v.handleMirroring ?? 'NONE'))
      return values.size > 1 ? proxy.facade.mixed : [...values][0]
    },
    set: (value: unknown) => {
      if (typeof value !== 'string' || !MIRRORINGS.has(value)) throw new TypeError(`Invalid handleMirroring: ${String(value)}`)
      const node = proxy.node()
      const mirroring = value as HandleMirroring
      const changes: Record<string, unknown> = { handleMirroring: mirroring }
      if (node.vectorNetwork) {
        const network = cloneVectorNetwork(node.vectorNetwork)
        for (const vertex of network.vertices) vertex.handleMirroring = mirroring
        changes.vectorNetwork = network
      }
      proxy.write(changes, true)
    },
  })
}
