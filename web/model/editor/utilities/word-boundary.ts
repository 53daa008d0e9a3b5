const BOUNDARY_PUNCTUATION = new Set('.,;:!?()[]{}"\'`<>/\\|@#$%^&*~+=-_')

/** Where word selection and word-wise caret movement stop: white space and common punctuation. */
export function isWordBoundaryChar(character: string): boolean {
  return /^\s$/u.test(character) || BOUNDARY_PUNCTUATION.has(character)
}
