// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The failure kinds of the calculation. Each carries the English message that the
// user sees in the error box or on the command line; the texts are fixed because
// people search for them and tests compare them.
//
//   Exception ─┬─ EConvertError                      a text that is not a number
//              ├─ EExternal ── EMathError ─┬─ EInvalidOp   0/0, √(−1)
//              │                           ├─ EZeroDivide  x/0, x ≠ 0
//              │                           └─ EOverflow    |result| > largest extended
//              └─ EAbort                             a silent stop: shown nowhere

#include <exception>
#include <string>
#include <utility>

namespace veltara {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  // The whole message: a quoted text may hold a character with code 0, where
  // what() would stop.
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

class EExternal : public Exception {
 public:
  using Exception::Exception;
};

class EMathError : public EExternal {
 public:
  using EExternal::EExternal;
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

// Ends a handler quietly: the error display shows nothing for it.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

}  // namespace veltara
