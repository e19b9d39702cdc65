#include "fedTimeFactory.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstdlib>
#include <cstring>
#include <ostream>

namespace rti1516e {

LogicalTime::~LogicalTime() {}
LogicalTimeInterval::~LogicalTimeInterval() {}
LogicalTimeFactory::~LogicalTimeFactory() {}

std::wostream& operator<<(std::wostream& stream, LogicalTime const& time) { return stream << time.toString(); }

std::wostream& operator<<(std::wostream& stream, LogicalTimeInterval const& interval) {
  return stream << interval.toString();
}

}  // namespace rti1516e

DtLogicalTimeFactory::DtLogicalTimeFactory(std::unique_ptr<QORApi::LogicalTimeFactory> factory,
                                           std::string const& name)
    : myName(name), myImplementation(std::move(factory)) {
  if (!myImplementation) {
    QORRti::DtFatalError("%s", "Time factory implementation is NULL\n");
    // Reached only when an installed abort hook returns: never hand out a half-built wrapper.
    throw QORRti::DtException("Time factory implementation is NULL");
  }
  myInitial = myImplementation->makeInitial();
  myInitial->setInitial();
  myFinal = myImplementation->makeFinal();
  myFinal->setFinal();
  myZero = myImplementation->makeZero();
  myZero->setZero();
  myEpsilon = myImplementation->makeEpsilon();
  myEpsilon->setEpsilon();
}

DtLogicalTimeFactory::~DtLogicalTimeFactory() {
  myEpsilon.reset();
  myZero.reset();
  myFinal.reset();
  myInitial.reset();
  myImplementation.reset();
}

std::string const& DtLogicalTimeFactory::implementationName() const { return myName; }

std::unique_ptr<QORApi::LogicalTime> DtLogicalTimeFactory::makeInitial() { return myImplementation->makeInitial(); }

std::unique_ptr<QORApi::LogicalTime> DtLogicalTimeFactory::decode(QORApi::VariableLengthData const& encoded) {
  return myImplementation->decodeLogicalTime(encoded);
}

std::unique_ptr<QORApi::LogicalTime> DtLogicalTimeFactory::decode(void* buffer, size_t size) {
  return myImplementation->decodeLogicalTime(buffer, size);
}

std::unique_ptr<QORApi::LogicalTimeInterval> DtLogicalTimeFactory::makeZero() { return myImplementation->makeZero(); }

std::unique_ptr<QORApi::LogicalTimeInterval> DtLogicalTimeFactory::makeEpsilon() {
  return myImplementation->makeEpsilon();
}

std::unique_ptr<QORApi::LogicalTimeInterval> DtLogicalTimeFactory::decodeInterval(
    QORApi::VariableLengthData const& encoded) {
  return myImplementation->decodeLogicalTimeInterval(encoded);
}

std::unique_ptr<QORApi::LogicalTimeInterval> DtLogicalTimeFactory::decodeInterval(void* buffer, size_t size) {
  return myImplementation->decodeLogicalTimeInterval(buffer, size);
}

namespace {
size_t const thePrintableSize = 2048;

void printable(std::wstring const& wide, char (&buffer)[thePrintableSize]) {
  if (wide.size() >= thePrintableSize) return;
  std::wcstombs(buffer, wide.c_str(), thePrintableSize - 1);
  buffer[thePrintableSize - 1] = '\0';
}

void start(char (&buffer)[thePrintableSize]) {
  std::memset(buffer, 0, thePrintableSize);
  std::strcpy(buffer, "unprintable");
}
}  // namespace

void setPrintableString(QORApi::LogicalTime const& time, QORRti::DtString& text) {
  char buffer[thePrintableSize];
  start(buffer);
  if (time.isFinal())
    std::strcpy(buffer, "+(X)");
  else
    printable(time.toString(), buffer);
  text = buffer;
}

void setPrintableString(QORApi::LogicalTimeInterval const& interval, QORRti::DtString& text) {
  char buffer[thePrintableSize];
  start(buffer);
  printable(interval.toString(), buffer);
  text = buffer;
}
