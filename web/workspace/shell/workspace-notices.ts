// The toasts the workspace shows, given by the assembled application at start; until then to the console.
export interface WorkspaceNotices {
  error(message: string): void
  info(message: string): void
}

let current: WorkspaceNotices = {
  error: (message) => console.error('[Workspace]', message),
  info: (message) => console.info('[Workspace]', message),
}

export function registerWorkspaceNotices(notices: WorkspaceNotices): void {
  current = notices
}

export function workspaceNotices(): WorkspaceNotices {
  return current
}
