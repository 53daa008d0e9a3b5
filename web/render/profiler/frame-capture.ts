// One captured frame: its timings and counts and, where node drawing was bracketed, the tree of node profiles,
// which can be saved as a speedscope evented profile.

export interface NodeProfile {
  nodeId: string
  name: string
  type: string
  depth: number
  startTime: number
  endTime: number
  selfTime: number
  drawCalls: number
  culled: boolean
  children: NodeProfile[]
}

export interface FrameCapture {
  timestamp: number
  totalTimeMs: number
  cpuTimeMs: number
  gpuTimeMs: number | null
  totalNodes: number
  culledNodes: number
  drawCalls: number
  scenePictureCacheHit: boolean
  scenePictureMode: 'record' | 'picture' | null
  scenePictureMissReason: string | null
  scenePictureDrawTimeMs: number
  scenePictureRecordTimeMs: number
  flushTimeMs: number
  rootProfiles: NodeProfile[]
}

/** The capture as a speedscope file: one evented profile, times from the capture's start. */
export function speedscopeProfile(capture: FrameCapture): string {
  const frames: { name: string }[] = []
  const events: { type: 'O' | 'C'; frame: number; at: number }[] = []
  const origin = capture.timestamp
  const at = (time: number) => Math.min(capture.totalTimeMs, Math.max(0, time - origin))
  const visit = (profile: NodeProfile) => {
    const frame = frames.push({ name: `${profile.name} (${profile.nodeId})` }) - 1
    events.push({ type: 'O', frame, at: at(profile.startTime) })
    profile.children.forEach(visit)
    events.push({ type: 'C', frame, at: at(profile.endTime) })
  }
  capture.rootProfiles.forEach(visit)
  const file = {
    $schema: 'https://www.speedscope.app/file-format-schema.json',
    shared: { frames },
    profiles: [{ type: 'evented', name: 'Frame Render', unit: 'milliseconds', startValue: 0, endValue: capture.totalTimeMs, events }],
  }
  return JSON.stringify(file, null, 2)
}

/** Saves the capture through the browser as "zavezadudove-frame-<ms>.speedscope.json". */
export function downloadSpeedscopeFile(capture: FrameCapture): void {
  const url = URL.createObjectURL(new Blob([speedscopeProfile(capture)], { type: 'application/json' }))
  const link = document.createElement('a')
  link.href = url
  link.download = `zavezadudove-frame-${Date.now()}.speedscope.json`
  link.click()
  URL.revokeObjectURL(url)
}
