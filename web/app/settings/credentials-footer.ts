// The credentials line of the settings footer and the browser's remember-credentials choice.
import type { CredentialRef } from '../../platform/credentials/credential-ref'
import { setBrowserCredentialsRemembered } from '../../platform/credentials/credential-manager'
import { credentialRefFor } from '../../files/storage/storage-providers'
import type { settingsMessages } from '../../workspace/messages/namespaces/settings'
import { storageProviders } from '../storage-assembly'

type SettingsTexts = ReturnType<typeof settingsMessages.get>

export function credentialsBackendText(backend: 'native' | 'browser' | 'memory', texts: SettingsTexts): string {
  const name = { native: texts.backendNative, browser: texts.backendBrowser, memory: texts.backendMemory }[backend]
  return texts.credentialsLine({ backend: name })
}

/** Every secret the application knows of, so switching the browser store carries them along. */
function knownCredentials(): CredentialRef[] {
  return storageProviders.list().flatMap((provider) => provider.credentialFields.map((field) => credentialRefFor(provider.id, field.id)))
}

export function rememberBrowserCredentials(remember: boolean): Promise<void> {
  return setBrowserCredentialsRemembered(remember, knownCredentials())
}
