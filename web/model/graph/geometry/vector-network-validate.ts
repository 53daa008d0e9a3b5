// Checks a network from outside input (scripting, AI tools, typed JSON) before anything uses it.
// Messages come in a fixed order so that callers can report them joined.

type Loose = Record<string, unknown>

function isRecord(value: unknown): value is Loose {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
}

function isFinitePoint(value: unknown): boolean {
  return isRecord(value) && Number.isFinite(value.x) && Number.isFinite(value.y)
}

function hasIntegerEnds(segment: unknown): segment is Loose & { start: number; end: number } {
  return isRecord(segment) && Number.isInteger(segment.start) && Number.isInteger(segment.end)
}

/** A loop chains when walking it from either end vertex of its first segment reaches its last segment. */
function loopChains(loop: readonly number[], segments: readonly { start: number; end: number }[]): boolean {
  const first = segments[loop[0] ?? -1]
  if (!first || loop.length === 1) return true
  const walkFrom = (vertex: number): boolean => {
    let current = vertex
    for (let k = 1; k < loop.length; k++) {
      const segment = segments[loop[k] ?? -1]
      if (!segment) return false
      if (segment.start === current) current = segment.end
      else if (segment.end === current) current = segment.start
      else return false
    }
    return true
  }
  return walkFrom(first.end) || walkFrom(first.start)
}

function validateSegments(segments: readonly unknown[], vertexCount: number, errors: string[]): void {
  segments.forEach((segment, i) => {
    if (!isRecord(segment)) {
      errors.push(`segment[${i}] must be an object`)
      return
    }
    if (!hasIntegerEnds(segment)) {
      errors.push(`segment[${i}]: start and end must be integers`)
      return
    }
    if (segment.start < 0 || segment.start >= vertexCount) errors.push(`segment[${i}]: start index ${segment.start} out of range`)
    if (segment.end < 0 || segment.end >= vertexCount) errors.push(`segment[${i}]: end index ${segment.end} out of range`)
    for (const field of ['tangentStart', 'tangentEnd'] as const) {
      if (segment[field] !== undefined && !isFinitePoint(segment[field])) {
        errors.push(`segment[${i}]: ${field} must contain finite x and y numbers`)
      }
    }
  })
}

function validateLoop(loop: unknown, where: string, segments: readonly unknown[], errors: string[]): void {
  if (!Array.isArray(loop)) {
    errors.push(`${where} must be an array`)
    return
  }
  if (loop.length === 0) {
    errors.push(`${where} must contain at least one segment`)
    return
  }
  let allValid = true
  for (const entry of loop) {
    if (!Number.isInteger(entry) || (entry as number) < 0 || (entry as number) >= segments.length) {
      errors.push(`${where}: segment index ${String(entry)} out of range`)
      allValid = false
    }
  }
  if (!allValid) return
  if (new Set(loop).size !== loop.length) {
    errors.push(`${where} must not repeat segments`)
    return
  }
  if (segments.every(hasIntegerEnds) && !loopChains(loop as number[], segments as { start: number; end: number }[])) {
    errors.push(`${where} segments must form a continuous chain`)
  }
}

function validateRegions(regions: unknown, segments: readonly unknown[], errors: string[]): void {
  if (regions === undefined) return
  if (!Array.isArray(regions)) {
    errors.push('regions must be an array when provided')
    return
  }
  regions.forEach((region, i) => {
    if (!isRecord(region) || !Array.isArray(region.loops)) {
      errors.push(`region[${i}]: loops must be an array`)
      return
    }
    if (region.windingRule !== 'NONZERO' && region.windingRule !== 'EVENODD') {
      errors.push(`region[${i}]: windingRule must be NONZERO or EVENODD`)
    }
    if (region.loops.length === 0) errors.push(`region[${i}]: loops must contain at least one loop`)
    region.loops.forEach((loop: unknown, j: number) => validateLoop(loop, `region[${i}].loop[${j}]`, segments, errors))
  })
}

/** The problems of a would-be vector network, in a fixed order; empty when it is valid. Never throws. */
export function validateVectorNetwork(value: unknown): string[] {
  if (!isRecord(value)) return ['network must be an object']
  if (!Array.isArray(value.vertices)) return ['vertices must be an array']
  if (!Array.isArray(value.segments)) return ['segments must be an array']
  const errors: string[] = []
  value.vertices.forEach((vertex: unknown, i: number) => {
    if (!isFinitePoint(vertex)) errors.push(`vertex[${i}]: x and y must be finite numbers`)
  })
  validateSegments(value.segments, value.vertices.length, errors)
  validateRegions(value.regions, value.segments, errors)
  return errors
}
