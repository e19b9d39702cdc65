/*
 * Wraps a federate's time factory so that callers get times and intervals the same way under
 * either API variant, and turns those values into narrow text. The constructor takes ownership of
 * the factory, rejects null, then builds and keeps four values: initial, final, zero and epsilon.
 * Later make and decode calls go back to the held factory and hand the caller ownership of a new
 * object. The preprocessor branch decides whether this wrapper sets or decodes a blank value
 * itself or asks the factory for a finished one.
 */
#include "fedTimeFactory.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstdlib>
#include <cstring>
#include <ostream>

namespace QOR_API_NAMESPACE {

// Destroying a derived object also runs its base destructor, so these interfaces need bodies even
// though they have nothing to release.
LogicalTime::~LogicalTime() {}
LogicalTimeInterval::~LogicalTimeInterval() {}
LogicalTimeFactory::~LogicalTimeFactory() {}

std::wostream& operator<<(std::wostream& stream, LogicalTime const& time) { return stream << time.toString(); }

std::wostream& operator<<(std::wostream& stream, LogicalTimeInterval const& interval) {
  return stream << interval.toString();
}

}  // namespace QOR_API_NAMESPACE

#if defined(QOR_LRC_1516)

namespace {
// Turns a null result from the factory into an exception, so later code can dereference the value
// without testing it.
template <typename Value>
std::unique_ptr<Value> checkedMade(std::unique_ptr<Value> value) {
  if (!value) throw QORRti::DtException("The time factory made no value");
  return value;
}
}  // namespace

// Takes a blank value from the factory and applies one step that gives it its meaning, such as
// setFinal() or decode(). The null check has to come first because the step receives a reference.
template <typename Value, typename Step>
std::unique_ptr<Value> DtLogicalTimeFactory::made(std::unique_ptr<Value> value, Step step) {
  value = checkedMade(std::move(value));
  step(*value);  // a throwing step destroys the new value on the way out
  return value;
}

// The 1516-2000 factory makes only a time (initial) and an interval (zero); every other value is made from those.
// A null factory is fatal: the federate manager never hands one over (a join without a factory fails first).
DtLogicalTimeFactory::DtLogicalTimeFactory(std::unique_ptr<QORApi::LogicalTimeFactory> factory, std::string const& name)
    : myName(name), myImplementation(std::move(factory)) {
  if (!myImplementation) {
    QORRti::DtFatalError("%s", "Time factory implementation is NULL\n");
    // Reached only when an installed abort hook returns: never hand out a half-built wrapper.
    throw QORRti::DtException("Time factory implementation is NULL");
  }
  // makeInitial(), makeZero() and makeEpsilon() use myImplementation, so these calls must stay
  // below the null check.
  myInitial = makeInitial();
  myFinal = made(myImplementation->makeLogicalTime(), [](QORApi::LogicalTime& t) { t.setFinal(); });
  myZero = makeZero();
  myEpsilon = makeEpsilon();
}

std::unique_ptr<QORApi::LogicalTime> DtLogicalTimeFactory::makeInitial() {
  return made(myImplementation->makeLogicalTime(), [](QORApi::LogicalTime& t) { t.setInitial(); });
}

std::unique_ptr<QORApi::LogicalTime> DtLogicalTimeFactory::decode(QORApi::VariableLengthData const& encoded) {
  // Capturing by reference is sound here because made() runs the step before it returns and does
  // not keep it.
  return made(myImplementation->makeLogicalTime(), [&](QORApi::LogicalTime& t) { t.decode(encoded); });
}

std::unique_ptr<QORApi::LogicalTime> DtLogicalTimeFactory::decode(void* buffer, size_t size) {
  return made(myImplementation->makeLogicalTime(), [&](QORApi::LogicalTime& t) { t.decode(buffer, size); });
}

std::unique_ptr<QORApi::LogicalTimeInterval> DtLogicalTimeFactory::makeZero() {
  return made(myImplementation->makeLogicalTimeInterval(), [](QORApi::LogicalTimeInterval& i) { i.setZero(); });
}

std::unique_ptr<QORApi::LogicalTimeInterval> DtLogicalTimeFactory::makeEpsilon() {
  return made(myImplementation->makeLogicalTimeInterval(), [](QORApi::LogicalTimeInterval& i) { i.setEpsilon(); });
}

std::unique_ptr<QORApi::LogicalTimeInterval> DtLogicalTimeFactory::decodeInterval(
    QORApi::VariableLengthData const& encoded) {
  return made(myImplementation->makeLogicalTimeInterval(), [&](QORApi::LogicalTimeInterval& i) { i.decode(encoded); });
}

std::unique_ptr<QORApi::LogicalTimeInterval> DtLogicalTimeFactory::decodeInterval(void* buffer, size_t size) {
  return made(myImplementation->makeLogicalTimeInterval(),
              [&](QORApi::LogicalTimeInterval& i) { i.decode(buffer, size); });
}

#else

DtLogicalTimeFactory::DtLogicalTimeFactory(std::unique_ptr<QORApi::LogicalTimeFactory> factory, std::string const& name)
    : myName(name), myImplementation(std::move(factory)) {
  if (!myImplementation) {
    QORRti::DtFatalError("%s", "Time factory implementation is NULL\n");
    // Reached only when an installed abort hook returns: never hand out a half-built wrapper.
    throw QORRti::DtException("Time factory implementation is NULL");
  }
  myInitial = myImplementation->makeInitial();
  // The setter follows the make call so that the kept value is in the initial state whatever state
  // the factory returned it in. The next three pairs do the same for final, zero and epsilon.
  myInitial->setInitial();
  myFinal = myImplementation->makeFinal();
  myFinal->setFinal();
  myZero = myImplementation->makeZero();
  myZero->setZero();
  myEpsilon = myImplementation->makeEpsilon();
  myEpsilon->setEpsilon();
}

// Passes on the factory's own initial value; unlike the constructor, it makes no setInitial() call
// afterwards.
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

#endif

// Releases the kept values before the factory that made them. The explicit resets hold that order
// even if the members are declared in another one.
DtLogicalTimeFactory::~DtLogicalTimeFactory() {
  myEpsilon.reset();
  myZero.reset();
  myFinal.reset();
  myInitial.reset();
  myImplementation.reset();
}

std::string const& DtLogicalTimeFactory::implementationName() const { return myName; }

namespace {
// Counts the terminator, so at most 2047 bytes of text fit.
size_t const thePrintableSize = 2048;

// Expects a buffer prepared by start(). A string of 2048 or more wide characters returns early and
// leaves the placeholder text, while one of 2047 is converted.
void printable(std::wstring const& wide, char (&buffer)[thePrintableSize]) {
  if (wide.size() >= thePrintableSize) return;
  std::wcstombs(buffer, wide.c_str(), thePrintableSize - 1);
  // wcstombs writes no terminator when the output fills its limit, which can happen with fewer
  // than 2047 wide characters if some need several bytes each.
  buffer[thePrintableSize - 1] = '\0';
}

// Zeroing the whole buffer matters beyond the placeholder: if a two-byte character does not fit
// after 2046 bytes, conversion stops there and the zero already in place ends the text.
void start(char (&buffer)[thePrintableSize]) {
  std::memset(buffer, 0, thePrintableSize);
  std::strcpy(buffer, "unprintable");
}
}  // namespace

void setPrintableString(QORApi::LogicalTime const& time, QORRti::DtString& text) {
  char buffer[thePrintableSize];
  start(buffer);
  // A final time gets a fixed text, and its toString() is not called.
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
