// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The faults of the calculator. A fault ends the key action at the step
// that raised it; the application's catcher shows its Message in the error
// box. Kinds follow the processor's own classification:
//
//   Exception
//   +-- EConvertError        a display text that is not a number
//   +-- EExternal            reported by the processor rather than by code
//       +-- EMathError
//           +-- EInvalidOp
//           +-- EZeroDivide
//           +-- EOverflow

#include <exception>
#include <string>

namespace scicalc {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;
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

// The floating-point kinds carry fixed messages from the string table.
class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide();
};

class EOverflow : public EMathError {
public:
    EOverflow();
};

} // namespace scicalc
