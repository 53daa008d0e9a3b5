// Environment variables the page may not set for a program it starts: those that make the
// dynamic loader, a shell or an interpreter load or run code the program never named, so an
// allowed program would become any program.
#pragma once

#include <string_view>

namespace brivel {

// False for those variables, and for names that are empty or hold "=" or NUL.
bool environment_name_allowed(std::string_view name);

}  // namespace brivel
