import { expect, test } from 'vitest'
import { decodeBase64, decodeBase64Text, encodeBase64, encodeBase64Text } from './base64'

const bytes = new Uint8Array([251, 255, 191, 0, 62])

test.each([
  ['standard with padding', '+/+/AD4=', bytes],
  ['standard without padding', '+/+/AD4', bytes],
  ['URL-safe', '-_-_AD4', bytes],
  ['with white space', ' +/+/\nAD4= ', bytes],
])('decodes %s', (_name, text, expected) => {
  expect(decodeBase64(text)).toEqual(expected)
})

test.each(['+/-_AD4=', 'AD4=AD4=', 'AD4===', 'ÄD4='])('rejects %j', (text) => {
  expect(() => decodeBase64(text)).toThrow('Invalid Base64 string')
  expect(() => decodeBase64Text(text)).toThrow('Invalid Base64 string')
})

test('encodes in either alphabet and text as UTF-8', () => {
  expect(encodeBase64(bytes)).toBe('+/+/AD4=')
  expect(encodeBase64(bytes, 'base64url')).toBe('-_-_AD4')
  expect(encodeBase64Text('é?>')).toBe('w6k/Pg==')
  expect(encodeBase64Text('é?>', 'base64url')).toBe('w6k_Pg')
  expect(decodeBase64Text('w6k_Pg')).toBe('é?>')
})
