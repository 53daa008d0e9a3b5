// GPU time of frames through the WebGL2 timer-query extension, where the context has it: at most four queries
// in flight, read back once available, and dropped when the GPU reports a disjoint event.
const MAX_IN_FLIGHT = 4

interface TimerQueryExtension {
  TIME_ELAPSED_EXT: number
  GPU_DISJOINT_EXT: number
}

export class GpuTimer {
  private readonly ext: TimerQueryExtension | null
  private readonly pending: WebGLQuery[] = []
  private active: WebGLQuery | null = null

  constructor(private readonly gl: WebGL2RenderingContext | null) {
    const extension = typeof gl?.getExtension === 'function' ? gl.getExtension('EXT_disjoint_timer_query_webgl2') : null
    this.ext = (extension as TimerQueryExtension | null) ?? null
  }

  get supported(): boolean {
    return !!this.ext
  }

  begin(): void {
    const { gl, ext } = this
    if (!gl || !ext || this.active || this.pending.length >= MAX_IN_FLIGHT) return
    const query = gl.createQuery()
    if (!query) return
    gl.beginQuery(ext.TIME_ELAPSED_EXT, query)
    this.active = query
  }

  end(): void {
    const { gl, ext, active } = this
    if (!gl || !ext || !active) return
    gl.endQuery(ext.TIME_ELAPSED_EXT)
    this.pending.push(active)
    this.active = null
  }

  /** Milliseconds of every finished query, oldest first. */
  collect(): number[] {
    const { gl, ext } = this
    if (!gl || !ext) return []
    const times: number[] = []
    while (this.pending.length > 0) {
      const query = this.pending[0]!
      if (!gl.getQueryParameter(query, gl.QUERY_RESULT_AVAILABLE)) break
      const disjoint = !!gl.getParameter(ext.GPU_DISJOINT_EXT)
      const nanoseconds = Number(gl.getQueryParameter(query, gl.QUERY_RESULT))
      if (!disjoint) times.push(nanoseconds / 1e6)
      gl.deleteQuery(query)
      this.pending.shift()
    }
    return times
  }

  destroy(): void {
    if (this.active) this.end()
    for (const query of this.pending) this.gl?.deleteQuery(query)
    this.pending.length = 0
  }
}
