// The process plugin of the desktop host: end the program, or start it again.
import { invoke } from '../host/host'

export async function exit(code = 0): Promise<void> {
  await invoke('plugin:process|exit', { code })
}

export async function relaunch(): Promise<void> {
  await invoke('plugin:process|restart')
}
