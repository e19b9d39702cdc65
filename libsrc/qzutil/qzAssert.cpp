#include <QOR/qzutil/qzAssert.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <ostream>

namespace QORRti {

namespace {

void report(char const* file, char const* function, int line, char const* expression) {
  DtWarn << "DtAssert `" << (expression != nullptr ? expression : "") << "` Failed in `"
         << (function != nullptr ? function : "") << "` [" << (file != nullptr ? file : "") << ":" << line << "]"
         << std::endl;
}

}  // namespace

DtAssert::DtAssertFunction DtAssert::theAssertFunction = &DtAssert::defaultFatal;
DtAssert::DtAssertFunction const DtAssert::theNoAssertFunction = nullptr;

DtAssert::DtAssertFunction DtAssert::getAssertFunction() { return theAssertFunction; }

void DtAssert::setAssertFunction(DtAssertFunction function) { theAssertFunction = function; }

void DtAssert::ignore() { theAssertFunction = theNoAssertFunction; }

void DtAssert::fatal() { theAssertFunction = &DtAssert::defaultFatal; }

void DtAssert::warn() { theAssertFunction = &DtAssert::defaultNonFatal; }

void DtAssert::defaultNonFatal(char const* file, char const* function, int line, char const* expression) {
  report(file, function, line, expression);
}

void DtAssert::defaultFatal(char const* file, char const* function, int line, char const* expression) {
  report(file, function, line, expression);
  throw new DtException("Assert", function, file, static_cast<unsigned int>(line), nullptr);
}

}  // namespace QORRti
