#pragma once
// The class library's run-time exceptions. Each names its class, which the unhandled-exception
// message shows.

#include <stdexcept>
#include <string>

namespace classlib {

class RuntimeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    virtual const char* ClassName() const { return "RuntimeException"; }
};

class NilObjectException : public RuntimeException {
public:
    NilObjectException() : RuntimeException("a nil object was used") {}
    const char* ClassName() const override { return "NilObjectException"; }
};

class OutOfBoundsException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    const char* ClassName() const override { return "OutOfBoundsException"; }
};

// A wrong use of the class library by the program (a bad designer record, an event bound with
// the wrong signature): a programming error, reported with what was wrong.
class UsageError : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    const char* ClassName() const override { return "UsageError"; }
};

// Thrown by Quit: unwinds the running handler; the event loop then ends with the code.
struct QuitRequest {
    int code = 0;
};

} // namespace classlib
