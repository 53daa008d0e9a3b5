// One registry per editor store: label, enablement and action of every command, run the same way from everywhere.
import { selectionCapabilities, type SelectionCapabilities } from '../../controls/selection/selection-capabilities'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { commandsMessages, type CommandsMessages } from '../messages/namespaces/commands'
import { COMMAND_SPECS, type OpacityTarget } from './command-definitions'

type CommandTexts = ReturnType<CommandsMessages['get']>

export interface CommandDefinition {
  id: string
  readonly label: string
  readonly enabled: boolean
  run: () => void
}

export interface CommandSources {
  capabilities: () => SelectionCapabilities
  texts: () => CommandTexts
}

export function createCommandRegistry(store: EditorStore, sources: CommandSources) {
  let opacityTarget: OpacityTarget = { value: 1 }
  const env = { store, opacityTarget: () => opacityTarget }
  const commands: Record<string, CommandDefinition> = Object.fromEntries(
    COMMAND_SPECS.map((spec) => [
      spec.id,
      {
        id: spec.id,
        get label() {
          return spec.label(sources.texts(), store)
        },
        get enabled() {
          return spec.capability === undefined || sources.capabilities()[spec.capability]
        },
        run: () => void spec.run(env),
      },
    ]),
  )

  /** Runs only when enabled at this moment; anything else is a quiet no-op. */
  function runCommand(id: string): void {
    const command = commands[id]
    if (command?.enabled) command.run()
  }

  return {
    commands,
    getCommand: (id: string): CommandDefinition | undefined => commands[id],
    runCommand,
    setOpacityTarget(value: number, coalesceKey?: string) {
      opacityTarget = { value, coalesceKey }
    },
  }
}

export type CommandRegistry = ReturnType<typeof createCommandRegistry>

const registries = new WeakMap<EditorStore, CommandRegistry>()

/** The store's registry for callers outside components; enablement is read from the store at each call. */
export function commandsFor(store: EditorStore): CommandRegistry {
  let registry = registries.get(store)
  if (!registry) {
    registry = createCommandRegistry(store, { capabilities: () => selectionCapabilities(store), texts: () => commandsMessages.get() })
    registries.set(store, registry)
  }
  return registry
}
