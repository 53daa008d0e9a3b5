// A family name as a quoted CSS font-family value; quotes and backslashes in it are escaped.
export function fontFamilyCss(family: string): string {
  return `'${family.replace(/[\\']/gu, (char) => `\\${char}`)}', sans-serif`
}
