// Noise effects, kept only among the file's own effects of imported nodes: a sparse grain of small squares.
import type { Canvas } from 'canvaskit-wasm'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { fileEffectRecords } from '../imported/imported-effects'
import { freshRawNodeField } from '../imported/imported-fields'
import type { CanvasRenderer } from './canvas-renderer'
import { plainColor } from './paint-colors'

export interface NoiseEffect {
  density: number
  grain: number
  color: Color
  opacity: number
}

const record = (value: unknown): Record<string, unknown> | undefined => (value && typeof value === 'object' ? (value as Record<string, unknown>) : undefined)
const number = (value: unknown): number | undefined => (typeof value === 'number' && Number.isFinite(value) ? value : undefined)

/** Asked for every node of every frame: one empty list rather than a new one each time. */
const NONE: readonly NoiseEffect[] = []

function fromRecords(records: readonly unknown[]): readonly NoiseEffect[] {
  return records.flatMap((value) => {
    const effect = record(value)
    if (!effect || effect.type !== 'NOISE' || effect.visible === false) return []
    const color = record(effect.color) ? plainColor(effect.color as Partial<Color>) : { r: 0, g: 0, b: 0, a: 1 }
    return [
      {
        density: Math.min(1, Math.max(0, number(effect.density) ?? 0.3)),
        grain: Math.max(2, Math.round((number(record(effect.noiseSize)?.x) ?? 0.5) * 8)),
        color,
        opacity: number(effect.opacity) ?? color.a,
      },
    ]
  })
}

/** The file's noises while its effects are untouched; once edited, those of its records that the node's effects still are. */
export function noiseEffects(node: Pick<SceneNode, 'source' | 'effects'>): readonly NoiseEffect[] {
  const fresh = freshRawNodeField(node, 'effects')
  if (Array.isArray(fresh)) return fromRecords(fresh)
  const kept = node.source?.fig?.rawNodeFields?.effects
  if (!Array.isArray(kept) || !node.effects.some((effect) => (effect.type as string) === 'NOISE')) return NONE
  const records = fileEffectRecords(node.effects, kept)
  return fromRecords(node.effects.map((effect, k) => records[k] && { ...records[k], visible: effect.visible }))
}

/** A repeatable pseudo-random value in 0..1 for the cell at (x, y). */
export function noiseHash(x: number, y: number): number {
  const value = Math.sin(((x + 1) * 73856093 + (y + 1) * 19349663) * 12.9898) * 43758.5453
  return value - Math.floor(value)
}

export const noiseCell = (effect: NoiseEffect, width: number, height: number) => Math.max(effect.grain, Math.ceil(Math.sqrt((width * height) / 12000)))

export function drawNoise(r: CanvasRenderer, canvas: Canvas, node: SceneNode, effect: NoiseEffect): void {
  const ck = r.ck
  const clip = r.shapePath(node)
  if (!clip) return
  const cell = noiseCell(effect, node.width, node.height)
  const paint = r.auxFill
  paint.setAntiAlias(false)
  canvas.save()
  try {
    canvas.clipPath(clip, ck.ClipOp.Intersect, false)
    for (let y = 0; y < node.height; y += cell) {
      for (let x = 0; x < node.width; x += cell) {
        const h = noiseHash(x, y)
        if (h > effect.density) continue
        const alpha = Math.min(1, Math.max(0, effect.opacity * (0.35 + 0.65 * h)))
        paint.setColor(ck.Color4f(effect.color.r, effect.color.g, effect.color.b, alpha))
        canvas.drawRect(ck.XYWHRect(x, y, 1, 1), paint)
      }
    }
  } finally {
    canvas.restore()
    paint.setAntiAlias(true)
    clip.delete()
  }
}
