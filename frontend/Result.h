#pragma once
// Result<T>: a value or an error, shaped like std::expected. Fallible calls of the front end and
// of the plugin return one; nothing throws across a module boundary.

#include <cassert>
#include <cstring>
#include <string>
#include <utility>
#include <variant>

struct Error {
  std::string message;  // names the thing and the place: "settings:3: expected '='"
  int errnoValue = 0;   // errno of a failed system call, 0 when none
  int exitCode = 0;     // exit status of a failed command, 0 when none

  // "<message>: <strerror(err)>", with errnoValue set.
  static Error fromErrno(std::string message, int err) {
    return Error{std::move(message) + ": " + std::strerror(err), err, 0};
  }
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    assert(ok());
    return std::get<0>(state_);
  }
  const T& value() const& {
    assert(ok());
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(state_));
  }
  T valueOr(T fallback) const { return ok() ? std::get<0>(state_) : std::move(fallback); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }

  const Error& error() const {
    assert(!ok());
    return std::get<1>(state_);
  }

 private:
  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), failed_(true) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const {
    assert(failed_);
    return error_;
  }

 private:
  Error error_;
  bool failed_ = false;
};
