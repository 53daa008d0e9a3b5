// Imported first by the entry module: evaluating it moves the legacy storage keys before any other
// module of the application reads local storage.
import { migrateLegacyStorageKeys } from '../platform/storage/storage-key-migration'

migrateLegacyStorageKeys()
