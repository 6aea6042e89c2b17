// The exception family of the converter and the table of the library's own error codes.
#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

#include "foundation/KrClass.h"

// Root of every exception the converter raises itself. The message starts with "[" + the
// sender's class name + "] " when a sender is given.
class EKrRoot : public std::runtime_error {
 public:
  EKrRoot(const tKrClass* sender, const std::string& text);

 protected:
  struct tPlain {};
  // A message taken as it stands, without a sender prefix.
  EKrRoot(tPlain, const std::string& message) : std::runtime_error(message) {}
};

// An invalid argument or a value out of range.
class EKrParam : public EKrRoot {
 public:
  using EKrRoot::EKrRoot;
};

// An unsupported operation and other errors.
class EKrMisc : public EKrRoot {
 public:
  using EKrRoot::EKrRoot;
  explicit EKrMisc(const std::string& text) : EKrRoot(nullptr, text) {}
};

// A failed input/output operation with its error code.
class EKrIo : public EKrRoot {
 public:
  EKrIo(const tKrClass* sender, const std::string& text, std::int32_t code);
  // A ready message without sender and without code text; Code is 0.
  static EKrIo Plain(const std::string& message) { return EKrIo(tPlain{}, message); }

  std::int32_t Code() const { return code_; }

 private:
  EKrIo(tPlain tag, const std::string& message) : EKrRoot(tag, message) {}
  std::int32_t code_ = 0;
};

// Steps that must each run, also after an earlier one failed (files closed, names given): the
// first failure is kept and raised once every step ran.
class tFirstFailure {
 public:
  template <typename tStep>
  void Run(const tStep& step) {
    try {
      step();
    } catch (...) {
      if (!failure_) failure_ = std::current_exception();
    }
  }
  bool Failed() const { return failure_ != nullptr; }
  const std::exception_ptr& Get() const { return failure_; }
  void Raise() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  std::exception_ptr failure_;
};

// Codes of the library's own table that the converters produce.
inline constexpr std::int32_t kErrFileRead = -2111;
inline constexpr std::int32_t kErrFileWrite = -2112;

// The text of an error code: the table's for a negative code, the system's otherwise;
// "Error <code>" when there is none; with WithNumber prefixed by "(<code>) ".
std::string ErrorCodeText(std::int32_t code, bool withNumber);
// The template with "%1" replaced by the code and "%2" by its text; empty means "Code: %1 (%2)".
std::string ErrorCodeMessage(std::int32_t code, const std::string& templ);
