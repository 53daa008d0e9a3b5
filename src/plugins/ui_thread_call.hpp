// For worker-thread commands that need GTK (dialogs, reading the clipboard): starts `job` on the
// user-interface thread and waits until it calls its reply. The job must reply exactly once.
#pragma once

#include <glib.h>

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "core/result.hpp"

namespace brivel {

template <class T>
using Reply = std::function<void(T)>;

template <class T>
Result<T, std::string> call_on_ui_thread(std::function<void(Reply<T>)> job) {
  if (g_main_context_is_owner(g_main_context_default()))
    return Err(std::string("call_on_ui_thread must not be called on the user-interface thread"));
  auto promise = std::make_shared<std::promise<T>>();
  auto answer = promise->get_future();
  auto* task = new std::function<void()>([job = std::move(job), promise] {
    job([promise](T value) { promise->set_value(std::move(value)); });
  });
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      task, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  return answer.get();
}

}  // namespace brivel
