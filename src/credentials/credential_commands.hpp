/*
 * Declares the call that adds the credential commands to a registry.
 */
#pragma once

namespace brivel {

class CommandRegistry;

void register_credential_commands(CommandRegistry& registry);

}  // namespace brivel
