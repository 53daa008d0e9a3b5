// Runs one job on a dedicated, named thread with an 8 MiB stack and waits for it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/result.hpp"

namespace brivel {

inline constexpr std::size_t kContextStackSize = 8 * 1024 * 1024;

struct ThreadFailure {
  enum class Kind { CannotCreate, JobFailed };
  Kind kind;
  std::string message;
};

// An exception thrown by `job` comes back as a JobFailed failure; it never unwinds past the thread.
Result<std::monostate, ThreadFailure> run_on_context_thread(const char* name, const std::function<void()>& job);

}  // namespace brivel
