// The flexbox engine, loaded once, and the one configuration every layout uses: no rounding to device pixels.
import Yoga, { type Config, type Node as YogaNode } from 'yoga-layout'

export * from 'yoga-layout'
export type { YogaNode }

let config: Config | undefined

export function yogaConfig(): Config {
  if (!config) {
    config = Yoga.Config.create()
    config.setPointScaleFactor(0)
  }
  return config
}

export function createYogaNode(): YogaNode {
  return Yoga.Node.create(yogaConfig())
}

/** Nodes set back to new by `releaseYogaNodes`: making a node is one of the engine's dearest calls. */
const spare: YogaNode[] = []
const SPARE_NODES = 4096

/**
 * A node as new, often one set back to new. The engine's reset cuts a node off from the wrapper it was made with:
 * such a node must not be given a measure function nor be reached through `getChild` or `getParent`.
 */
export function spareYogaNode(): YogaNode {
  return spare.pop() ?? createYogaNode()
}

/**
 * Lets go of the nodes of one tree: those that hold children are freed first, which detaches the rest; the childless
 * ones are set back to new and kept.
 */
export function releaseYogaNodes(made: readonly YogaNode[], parents: ReadonlySet<YogaNode>): void {
  for (const node of parents) node.free()
  for (const node of made) {
    if (parents.has(node)) continue
    if (spare.length >= SPARE_NODES) {
      node.free()
    } else {
      node.reset()
      spare.push(node)
    }
  }
}

export { Yoga }
