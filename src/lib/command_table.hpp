// Every command the page may call, registered by the feature that owns it.
#pragma once

#include "core/command_registry.hpp"

namespace brivel {

CommandRegistry make_command_registry();

}  // namespace brivel
