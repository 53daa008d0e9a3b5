// Errors as values: a command, a parser or a start-up step answers either its value or its error.
#pragma once

#include <concepts>
#include <utility>
#include <variant>

namespace brivel {

template <class E>
struct Err {
  // Declared, so Err(...) builds with clang 14 too (the fuzz build), which lacks parenthesised
  // aggregate initialisation.
  Err(E error) : value(std::move(error)) {}
  E value;
};
template <class E>
Err(E) -> Err<E>;

template <class T, class E>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  template <class U>
    requires std::constructible_from<E, U>
  Result(Err<U> error) : state_(std::in_place_index<1>, E(std::move(error.value))) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const E& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, E> state_;
};

}  // namespace brivel
