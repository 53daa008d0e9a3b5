declare module 's3rver' {
  interface S3rverOptions {
    address?: string
    port?: number
    silent?: boolean
    directory?: string
    configureBuckets?: { name: string; configs: unknown[] }[]
  }
  export default class S3rver {
    constructor(options: S3rverOptions)
    store: { getMetadata(bucket: string | undefined, key: string): Promise<Record<string, unknown>> }
    run(): Promise<unknown>
    close(): Promise<void>
  }
}
