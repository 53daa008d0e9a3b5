// OKLCH paint colours: conversion to and from the model's sRGB channels, gamut tests and mapping.
import { converter, inGamut, toGamut, type Oklch, type P3, type Rgb } from 'culori'
import type { Color } from './basic-types'

export interface OklchColor {
  /** Hue in degrees, [0, 360). */
  h: number
  /** Chroma, ≥ 0. */
  c: number
  /** Lightness, 0..1. */
  l: number
  /** Alpha, 0..1. */
  a?: number
}

export type GamutSpace = 'srgb' | 'display-p3'

const toRgbMode = converter('rgb')
const toP3Mode = converter('p3')
const toOklchMode = converter('oklch')
const inSrgb = inGamut('rgb')
const inP3 = inGamut('p3')
const mapToSrgb = toGamut('rgb', 'oklch')
const mapToP3 = toGamut('p3', 'oklch')

const finiteOr = (value: unknown, fallback: number): number => (typeof value === 'number' && Number.isFinite(value) ? value : fallback)
const clamp01 = (value: number): number => Math.min(1, Math.max(0, value))

/** Hue wrapped into [0, 360), chroma at least 0, lightness and alpha clamped to 0..1; non-numbers count 0 (alpha 1). */
export function normalizeOklch(color: Partial<OklchColor> | null | undefined): Required<OklchColor> {
  const hue = finiteOr(color?.h, 0) % 360
  return {
    h: hue < 0 ? hue + 360 : hue,
    c: Math.max(0, finiteOr(color?.c, 0)),
    l: clamp01(finiteOr(color?.l, 0)),
    a: clamp01(finiteOr(color?.a, 1)),
  }
}

/** Channels 0 when missing or not numbers, alpha 1; nothing gives opaque black. */
export function normalizeColor(color: Partial<Color> | null | undefined): Color {
  return { r: finiteOr(color?.r, 0), g: finiteOr(color?.g, 0), b: finiteOr(color?.b, 0), a: finiteOr(color?.a, 1) }
}

export function culoriOklch(color: OklchColor): Oklch {
  const normal = normalizeOklch(color)
  return { mode: 'oklch', l: normal.l, c: normal.c, h: normal.h, alpha: normal.a }
}

function modelColor(color: Rgb | P3): Color {
  return { r: finiteOr(color.r, 0), g: finiteOr(color.g, 0), b: finiteOr(color.b, 0), a: finiteOr(color.alpha, 1) }
}

export function isInGamut(color: OklchColor, space: GamutSpace): boolean {
  const oklch = culoriOklch(color)
  return space === 'srgb' ? inSrgb(oklch) : inP3(oklch)
}

/** The colour mapped into the space's gamut, in that space's own channels (0..1, rounding noise removed). */
export function mapIntoGamut(color: OklchColor, space: GamutSpace): Color {
  const oklch = culoriOklch(color)
  const mapped = modelColor(space === 'srgb' ? mapToSrgb(oklch) : mapToP3(oklch))
  return { r: clamp01(mapped.r), g: clamp01(mapped.g), b: clamp01(mapped.b), a: mapped.a }
}

/** sRGB channels of the colour, mapped into the sRGB gamut. */
export function oklchToRgb(color: OklchColor): Color {
  return mapIntoGamut(color, 'srgb')
}

/** Display P3 channels converted to (unclamped) sRGB channels. */
export function p3ToRgb(color: Color): Color {
  return modelColor(toRgbMode({ mode: 'p3', r: color.r, g: color.g, b: color.b, alpha: color.a }))
}

export function rgbToP3(color: Color): Color {
  return modelColor(toP3Mode({ mode: 'rgb', r: color.r, g: color.g, b: color.b, alpha: color.a }))
}

export function rgbToOklch(color: Partial<Color>): Required<OklchColor> {
  const rgb = normalizeColor(color)
  const oklch = toOklchMode({ mode: 'rgb', r: rgb.r, g: rgb.g, b: rgb.b, alpha: rgb.a })
  return normalizeOklch({ l: oklch.l, c: oklch.c, h: oklch.h ?? 0, a: oklch.alpha ?? 1 })
}
