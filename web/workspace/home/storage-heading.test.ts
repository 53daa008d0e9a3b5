import { describe, expect, it } from 'vitest'
import { storageHeadingLine, storageServiceLabel } from './storage-heading'

describe('the storage heading line', () => {
  it.each([
    ['https://abc123.r2.cloudflarestorage.com', 'Cloudflare R2'],
    ['https://s3.eu-west-1.amazonaws.com', 'Amazon S3'],
    ['https://bucket.s3.amazonaws.com/', 'Amazon S3'],
    ['https://s3.cn-north-1.amazonaws.com.cn', 'Amazon S3'],
    ['https://s3.us-west-004.backblazeb2.com', 'Backblaze B2'],
    ['http://127.0.0.1:4568', 'S3 storage'],
    ['https://minio.example.org', 'S3 storage'],
    ['https://amazonaws.com.example.org', 'S3 storage'],
    ['https://r2.cloudflarestorage.com.evil.test', 'S3 storage'],
    ['https://notamazonaws.com', 'S3 storage'],
    ['https://fakebackblazeb2.com', 'S3 storage'],
    ['not a url', 'My provider'],
    ['', 'My provider'],
  ])('%s is %s', (endpoint, label) => expect(storageServiceLabel('My provider', endpoint)).toBe(label))

  it('appends a non-empty bucket', () => {
    expect(storageHeadingLine('S3', { endpoint: 'https://s3.amazonaws.com', bucket: 'designs' })).toBe('Amazon S3 · designs')
    expect(storageHeadingLine('S3', { endpoint: 'https://s3.amazonaws.com', bucket: '  ' })).toBe('Amazon S3')
  })
})
