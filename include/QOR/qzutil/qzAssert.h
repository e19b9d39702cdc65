#pragma once

#include <QOR/qzutil/qzExceptions.h>

namespace QORRti {

// The replaceable assertion hook. Failed assertions go to the installed function; with none installed
// they have no effect.
class DtAssert {
 public:
  using DtAssertFunction = void (*)(char const* file, char const* function, int line, char const* expression);

  static DtAssertFunction theAssertFunction;
  static DtAssertFunction const theNoAssertFunction;

  static DtAssertFunction getAssertFunction();
  static void setAssertFunction(DtAssertFunction function);
  // No report at all.
  static void ignore();
  // Report on DtWarn and throw a heap DtException pointer (the initial state).
  static void fatal();
  // Report on DtWarn and carry on.
  static void warn();

  static void defaultNonFatal(char const* file, char const* function, int line, char const* expression);
  // The handler that catches the thrown DtException* owns it and must delete it.
  static void defaultFatal(char const* file, char const* function, int line, char const* expression);
};

}  // namespace QORRti

// Checks an expression; on failure calls the installed assertion function with the place and the text.
#define DT_ASSERT(expression)                                                                          \
  do {                                                                                                 \
    if (!(expression)) {                                                                               \
      ::QORRti::DtAssert::DtAssertFunction dtAssertFn_ = ::QORRti::DtAssert::getAssertFunction();      \
      if (dtAssertFn_ != nullptr)                                                                      \
        dtAssertFn_(::QORRti::DtSourceFileName(__FILE__), __PRETTY_FUNCTION__, __LINE__, #expression); \
    }                                                                                                  \
  } while (false)
