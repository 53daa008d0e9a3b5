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

export { Yoga }
