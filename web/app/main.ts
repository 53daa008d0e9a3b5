// The entry module. The migration import must stay first: module evaluation follows import order,
// and nothing may read local storage before the legacy keys have moved.
import './migrate-storage-keys'
import { bootApplication } from './boot'

bootApplication()
