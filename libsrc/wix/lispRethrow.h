#pragma once

#include <QOR/qzutil/qzExceptions.h>

#include <exception>
#include <string>

namespace QORRti {

// For the catch (...) of the reader and the evaluator: throws the exception in hand again as a DtException that
// names the place; an earlier DtException stays chained to it.
[[noreturn]] inline void DtlRethrowFrom(const char* function, const char* source, unsigned int line) {
  try {
    throw;
  } catch (const DtException& e) {
    throw DtException("Propagating DtException.", function, source, line, &e);
  } catch (const std::exception& e) {
    std::string message = std::string("std::exception ") + e.what();
    throw DtException(message.c_str(), function, source, line, nullptr);
  } catch (...) {
    throw DtTemplatedException<DtUnknownExceptionNumber>("Caught Unknown Exception.", function, source, line, nullptr);
  }
}

}  // namespace QORRti
