/** Thrown by any proxy member except `id` and `removed` once its node is gone. */
export function removedNodeError(id: string): Error {
  return new Error(`Node ${id} has been removed`)
}

/** Members of the plugin API shape that this build does not offer yet. */
export function notSupportedYet(member: string): Error {
  return new Error(`${member} is not supported yet`)
}
