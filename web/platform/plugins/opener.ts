// The opener plugin of the desktop host: web, mail and telephone links open in the user's default
// handler ("Not allowed to open url …" for anything else); files are shown in the file manager.
import { invoke } from '../host/host'

export async function openUrl(url: string): Promise<void> {
  await invoke('plugin:opener|open_url', { url })
}

export async function revealItemInDir(path: string): Promise<void> {
  await invoke('plugin:opener|reveal_item_in_dir', { path })
}
