// "menu-event" from the native menu, subscribed for as long as the calling scope lives.
import { getCurrentScope, onScopeDispose } from 'vue'
import { listen } from '../../platform/host/host'

export function onMenuEvent(handler: (id: string) => void): void {
  const stop = listen('menu-event', (payload) => {
    if (typeof payload === 'string') handler(payload)
  })
  if (getCurrentScope()) onScopeDispose(stop)
}
