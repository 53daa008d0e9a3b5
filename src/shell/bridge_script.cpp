/*
 * Makes the launch token and the script that gives the page its bridge to the program. In the
 * page, `invoke` posts a command with the token in a header and throws the parsed error on a
 * failed status. `listen` registers a handler and returns the function that removes it. The
 * dispatch function, which the program calls by name, goes through a copy of the handlers, so they
 * may unsubscribe while it runs, and rethrows their errors later so that one failing handler does
 * not stop the others.
 */
#include "shell/bridge_script.hpp"

#include <sys/random.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "config/app_config.hpp"

namespace brivel {

namespace {

// Placeholders: @ORIGIN@, @PREFIX@, @HEADER@, @TOKEN@, @DISPATCH@.
constexpr std::string_view kTemplate = R"JS((() => {
  'use strict'
  const token = '@TOKEN@'
  const listeners = new Map()
  const errorValue = (text) => {
    try {
      return JSON.parse(text)
    } catch {
      return text
    }
  }
  async function invoke(command, args) {
    const response = await fetch('@ORIGIN@@PREFIX@' + encodeURIComponent(String(command)), {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', '@HEADER@': token },
      body: JSON.stringify(args ?? {}),
    })
    if (!response.ok) throw errorValue(await response.text())
    const type = response.headers.get('Content-Type') ?? ''
    return type.startsWith('application/octet-stream') ? response.arrayBuffer() : response.json()
  }
  function listen(event, handler) {
    const name = String(event)
    let handlers = listeners.get(name)
    if (!handlers) listeners.set(name, (handlers = new Set()))
    const entry = (payload) => handler(payload)
    handlers.add(entry)
    return () => void handlers.delete(entry)
  }
  function dispatch(event, payloadJson) {
    const payload = JSON.parse(payloadJson)
    for (const handler of [...(listeners.get(event) ?? [])]) {
      try {
        handler(payload)
      } catch (error) {
        setTimeout(() => {
          throw error
        })
      }
    }
  }
  Object.defineProperty(window, '__BRIVEL_HOST__', { value: Object.freeze({ invoke, listen }) })
  Object.defineProperty(window, '@DISPATCH@', { value: dispatch })
})()
)JS";

void replace_all(std::string& text, std::string_view placeholder, std::string_view value) {
  // The search resumes after the inserted value, so a value that contains its own placeholder
  // cannot cause an endless loop.
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string new_bridge_token() {
  std::uint8_t random[16];
  // `getrandom` may return -1 or fewer bytes than asked; both throw, so no token is built from a
  // partly filled array.
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
    throw std::runtime_error("no random bytes for the bridge token");
  std::string token;
  for (const auto byte : random) {
    // Two digits and the closing NUL. The padding in "%02x" keeps 0x0a as "0a", so the token is
    // always 32 characters long.
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", byte);
    token += digits;
  }
  return token;
}

// Values go unescaped into single-quoted JavaScript strings, so they must not contain quotes,
// backslashes or line breaks; the hexadecimal token meets this.
std::string bridge_script(std::string_view token) {
  std::string script(kTemplate);
  replace_all(script, "@ORIGIN@", kAppOrigin);
  replace_all(script, "@PREFIX@", kBridgePathPrefix);
  replace_all(script, "@HEADER@", kBridgeTokenHeader);
  replace_all(script, "@DISPATCH@", kEventDispatchFunction);
  // Replaced last, so none of the other replacements searches the token's text.
  replace_all(script, "@TOKEN@", token);
  return script;
}

}  // namespace brivel
