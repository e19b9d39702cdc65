#pragma once

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>

#include <memory>
#include <ostream>
#include <string>

namespace QORRti {

// The internal exception: a message, the place it was raised and a private deep copy of its cause.
// Copies never share a cause, so an exception can be caught, stored and rethrown freely.
class DtException {
 public:
  explicit DtException(char const* message = nullptr, DtException const* cause = nullptr);
  DtException(char const* message, char const* function, char const* file, unsigned int line,
              DtException const* cause = nullptr);
  DtException(DtException const& other);
  DtException& operator=(DtException const& other);
  virtual ~DtException();

  // The next older exception of the chain, or null.
  virtual DtException const* lastException() const;
  // The oldest exception of the chain; this one when it has no cause.
  virtual DtException const* initialException() const;
  // Valid while the exception lives.
  virtual char const* message() const;
  virtual DtString what() const;
  virtual DtString where() const;

 private:
  void copyCause(DtException const* cause);

  DtString myWhere;
  DtString myMessage;
  std::unique_ptr<DtException> myCause;
};

// Writes the exception and then each cause, newest first, one "what (where)" line each.
std::ostream& operator<<(std::ostream& out, DtException const& e);

// One exception type per code, so that handlers can catch a kind of failure by type.
template <int N>
class DtTemplatedException : public DtException {
 public:
  DtTemplatedException(char const* message, char const* function, char const* file, unsigned int line,
                       DtException const* cause = nullptr)
      : DtException(message, function, file, line, cause) {}
  ~DtTemplatedException() override {}
};

constexpr int DtInvalidInputNumber = -1;
constexpr int DtUnknownExceptionNumber = -2;
constexpr int DtCorruptedStateNumber = -3;
constexpr int ThreadExceptionBase = 1000;
constexpr int DtThreadAlreadyRunningNumber = ThreadExceptionBase + 1;
constexpr int DtThreadNotStartedNumber = ThreadExceptionBase + 2;
constexpr int DtThreadCreationErrorNumber = ThreadExceptionBase + 3;
constexpr int DtThreadWouldDeadlockNumber = ThreadExceptionBase + 4;

using DtInvalidInput = DtTemplatedException<DtInvalidInputNumber>;
using DtCorruptedState = DtTemplatedException<DtCorruptedStateNumber>;
using DtThreadAlreadyRunning = DtTemplatedException<DtThreadAlreadyRunningNumber>;
using DtThreadNotStarted = DtTemplatedException<DtThreadNotStartedNumber>;
using DtThreadCreationError = DtTemplatedException<DtThreadCreationErrorNumber>;
// Defined for callers that refuse to wait on themselves; nothing in this library throws it.
using DtThreadWouldDeadlock = DtTemplatedException<DtThreadWouldDeadlockNumber>;

// The base name of a source file path, for the file part of an exception's place.
char const* DtSourceFileName(char const* path);

// "<type name without namespaces>: <text>", the message form every raising site uses.
DtString DtExceptionMessage(char const* typeName, char const* text);
DtString DtExceptionMessage(char const* typeName, DtString const& text);
DtString DtExceptionMessage(char const* typeName, std::string const& text);

}  // namespace QORRti

// Raises an exception of the given type (DtException or one of the DtTemplatedException aliases) with the
// message "<Type>: <text>" and the raising function's full signature, source file and line.
#define DT_THROW(Type, text) DT_THROW_CAUSE(Type, text, nullptr)

// The same with a cause (a DtException const*, e.g. the address of a caught exception), deep-copied.
#define DT_THROW_CAUSE(Type, text, cause)                                              \
  throw Type(::QORRti::DtExceptionMessage(#Type, (text)).c_str(), __PRETTY_FUNCTION__,     \
             ::QORRti::DtFilename::stripPath(::QORRti::DtFilename(__FILE__)).c_str(),     \
             static_cast<unsigned int>(__LINE__), (cause))
