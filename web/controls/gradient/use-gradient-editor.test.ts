import { describe, expect, it } from 'vitest'
import { ref } from 'vue'
import type { Fill } from '../../model/graph/nodes/paint-types'
import { useGradientEditor } from './use-gradient-editor'

const red = { r: 1, g: 0, b: 0, a: 1 }
const white = { r: 1, g: 1, b: 1, a: 1 }

function editor(positions: number[]) {
  const fill = ref<Fill>({
    type: 'GRADIENT_LINEAR',
    color: red,
    opacity: 1,
    visible: true,
    gradientStops: positions.map((position, k) => ({ color: k === 0 ? red : white, position })),
  })
  const emitted: Fill[] = []
  const gradient = useGradientEditor(
    () => fill.value,
    (next) => {
      emitted.push(next)
      fill.value = next
    },
  )
  const positionsOf = () => fill.value.gradientStops?.map((stop) => stop.position)
  return { gradient, emitted, positionsOf }
}

describe('committed stops stay sorted by position', () => {
  it.each([
    ['a typed position', (g: ReturnType<typeof editor>['gradient']) => g.updateStopPosition(0, 80)],
    ['a drag', (g: ReturnType<typeof editor>['gradient']) => g.dragStop(0, 0.8)],
  ])('after %s the moved stop stays active where it lands', (_name, act) => {
    const { gradient, positionsOf } = editor([0, 0.5, 1])
    gradient.selectStop(0)
    act(gradient)
    expect(positionsOf()).toEqual([0.5, 0.8, 1])
    expect(gradient.activeStopIndex.value).toBe(1)
    expect(gradient.activeColor.value).toEqual(red)
  })

  it('an added stop lands between the last two and becomes active', () => {
    const { gradient, positionsOf } = editor([0, 1])
    gradient.addStop()
    expect(positionsOf()).toEqual([0, 0.5, 1])
    expect(gradient.activeStopIndex.value).toBe(1)
  })

  it('a two-stop gradient keeps both stops', () => {
    const { gradient, emitted } = editor([0, 1])
    gradient.removeStop(0)
    expect(emitted).toEqual([])
  })
})
