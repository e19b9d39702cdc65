/*
 * Wraps a federation's time factory so that the engine can make and decode times the same way in
 * each build. The 1516-2000 build makes a blank value and then sets or decodes it, while the other
 * builds forward to makers the factory already has. Both constructors refuse a missing factory
 * first and then fill the four kept values, which the accessors later hand out by reference.
 * DtTimeServingRefusal probes such a wrapper by decoding known bytes and adding them, to learn
 * whether its times match the federation's. The rest supplies the API's base destructors and
 * stream operators, and the printable texts for diagnostics.
 */
#include "fedTimeFactory.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstdlib>
#include <cstring>
#include <ostream>


namespace QOR_API_NAMESPACE {

// The destructor of a derived time class calls its base's destructor, so these bodies must exist
// even though the classes serve only as interfaces.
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
// Stops a null before made passes the value to a step that dereferences it.
template <typename Value>
std::unique_ptr<Value> checkedMade(std::unique_ptr<Value> value) {
  if (!value) throw QORRti::DtException("The time factory made no value");
  return value;
}
}  // namespace

// The value stays owned by the unique_ptr while the step works on it by reference, so there is no
// moment at which a throw could leak it. Steps run before made returns, which is why the decoding
// lambdas may capture their arguments by reference.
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
  // Must come before the first maker is called, since they all dereference the factory.
  if (!myImplementation) {
    QORRti::DtFatalError("%s", "Time factory implementation is NULL\n");
    // Reached only when an installed abort hook returns: never hand out a half-built wrapper.
    throw QORRti::DtException("Time factory implementation is NULL");
  }
  // Virtual calls made in a constructor reach this class's own versions, so a derived wrapper that
  // overrides makeInitial, makeZero or makeEpsilon does not change the kept values.
  myInitial = makeInitial();
  myFinal = made(myImplementation->makeLogicalTime(), [](QORApi::LogicalTime& t) { t.setFinal(); });
  myZero = makeZero();
  myEpsilon = makeEpsilon();
}

std::unique_ptr<QORApi::LogicalTime> DtLogicalTimeFactory::makeInitial() {
  return made(myImplementation->makeLogicalTime(), [](QORApi::LogicalTime& t) { t.setInitial(); });
}

std::unique_ptr<QORApi::LogicalTime> DtLogicalTimeFactory::decode(QORApi::VariableLengthData const& encoded) {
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
  // Each setter is run on the value just made, so the four kept values are what the time class
  // itself takes for initial, final, zero and epsilon, whatever the factory's maker left in them.
  myInitial = myImplementation->makeInitial();
  myInitial->setInitial();
  myFinal = myImplementation->makeFinal();
  myFinal->setFinal();
  myZero = myImplementation->makeZero();
  myZero->setZero();
  myEpsilon = myImplementation->makeEpsilon();
  myEpsilon->setEpsilon();
}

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

#if defined(QOR_LRC_1516) || defined(QOR_LRC_13)

namespace {

#if defined(QOR_LRC_1516)
char const* const theTimeLibraryText = "1516-2000 time library";
#else
char const* const theTimeLibraryText = "HLA 1.3 time library";
#endif

// Unfixed stands for two things: a name that promises no particular bytes, and a factory whose
// times behave like neither standard time.
enum class WireTime { Float64, Integer64, Unfixed };

// The names the 1516-2010 time library makes its two standard times by.
WireTime wireTimeOf(std::string const& name) {
  // The comparison is exact and case-sensitive. A name that differs in one letter's case ends as
  // Unfixed and so is not checked at all.
  if (name.empty() || name == "HLAfloat64Time" || name == "double" || name == "RTI_Float64Time")
    return WireTime::Float64;
  if (name == "HLAinteger64Time" || name == "long" || name == "RTI_Integer64Time") return WireTime::Integer64;
  return WireTime::Unfixed;
}

char const* wireTimeName(WireTime time) {
  return time == WireTime::Float64 ? "HLAfloat64Time" : time == WireTime::Integer64 ? "HLAinteger64Time" : "";
}

std::string wireTimeText(WireTime time) {
  if (time == WireTime::Float64) return "HLAfloat64Time (8-byte floats)";
  if (time == WireTime::Integer64) return "HLAinteger64Time (8-byte integers)";
  return "of neither 1516-2010 time (another encoding)";
}

// Which standard time the factory's times are: the bytes of 1.0 taken as a time and as an interval and added.
// Small values cannot tell them apart (an integer's bytes are a subnormal float, and subnormal sums are integer
// sums), but a float's sum is 2.0 where an integer's is twice the bits.
WireTime servedTime(DtLogicalTimeFactory& factory) {
  unsigned char const one[8] = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
  unsigned char const floatSum[8] = {0x40, 0, 0, 0, 0, 0, 0, 0};
  // The integer reading doubles the probe: 0x3FF0 in the top two bytes plus itself is 0x7FE0, with
  // the highest byte first.
  unsigned char const integerSum[8] = {0x7F, 0xE0, 0, 0, 0, 0, 0, 0};
  try {
    unsigned char timeBytes[8], intervalBytes[8];
    // The decode calls take a non-const pointer, so each gets its own copy and the constant
    // pattern stays as it is.
    std::memcpy(timeBytes, one, sizeof one);
    std::memcpy(intervalBytes, one, sizeof one);
    std::unique_ptr<QORApi::LogicalTime> time = factory.decode(timeBytes, sizeof timeBytes);
    std::unique_ptr<QORApi::LogicalTimeInterval> const interval =
        factory.decodeInterval(intervalBytes, sizeof intervalBytes);
    *time += *interval;
    QORApi::VariableLengthData const sum = time->encode();
    // The comparisons below read eight bytes, so a shorter encoding has to be turned away before
    // them.
    if (sum.size() != sizeof one) return WireTime::Unfixed;
    if (std::memcmp(sum.data(), floatSum, sizeof floatSum) == 0) return WireTime::Float64;
    if (std::memcmp(sum.data(), integerSum, sizeof integerSum) == 0) return WireTime::Integer64;
  } catch (QORApi::Exception const&) {
  } catch (QORRti::DtException const&) {
  }
  // Reached when the library refuses the probe bytes with one of the two caught exception types,
  // or when the sum matches neither pattern.
  return WireTime::Unfixed;
}

}  // namespace

// The name is judged before the factory is touched, so the probe runs only when its answer can
// matter.
std::string DtTimeServingRefusal(DtLogicalTimeFactory& factory, std::string const& implementationName,
                                 bool checkFloatNames) {
  WireTime const wanted = wireTimeOf(implementationName);
  if (wanted == WireTime::Unfixed) return std::string();
  if (wanted == WireTime::Float64 && !checkFloatNames) return std::string();
  WireTime const served = servedTime(factory);
  // A served time of Unfixed also differs from the wanted one, so a library with an encoding of
  // its own is refused as well.
  if (served == wanted) return std::string();
  // A name other than the standard one is shown as the creator gave it.
  std::string const given = implementationName == wireTimeName(wanted) || implementationName.empty()
                                ? std::string()
                                : " (named \"" + implementationName + "\")";
  // For the name "long" and a factory that serves floats, the text says that the federation's time
  // is HLAinteger64Time (8-byte integers) (named "long") but that the federate's times are
  // HLAfloat64Time (8-byte floats).
  return "the federation's time implementation is " + wireTimeText(wanted) + given +
         ", but the times of this federate's " + std::string(theTimeLibraryText) + " are " + wireTimeText(served) +
         ": it could neither read the federation's times nor send its own";
}

#endif

// The values go before the factory that made them, in case a time library ties its values to its
// factory. Destroying the members in reverse order of declaration gives the same sequence; spelled
// out here, it survives a reordering of the fields.
DtLogicalTimeFactory::~DtLogicalTimeFactory() {
  myEpsilon.reset();
  myZero.reset();
  myFinal.reset();
  myInitial.reset();
  myImplementation.reset();
}

std::string const& DtLogicalTimeFactory::implementationName() const { return myName; }

namespace {
size_t const thePrintableSize = 2048;

// Leaves the buffer untouched when the text has 2048 or more characters, so the preset word from
// start remains. The array reference ties the function to buffers of exactly this size.
void printable(std::wstring const& wide, char (&buffer)[thePrintableSize]) {
  if (wide.size() >= thePrintableSize) return;
  std::wcstombs(buffer, wide.c_str(), thePrintableSize - 1);
  // One wide character can need several bytes, so a text that passed the length test may still
  // fill the limit, and std::wcstombs then writes no terminator.
  buffer[thePrintableSize - 1] = '\0';
}

void start(char (&buffer)[thePrintableSize]) {
  std::memset(buffer, 0, thePrintableSize);
  std::strcpy(buffer, "unprintable");
}
}  // namespace

// The final time is recognised before toString is asked, so it reads the same for every time
// library.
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
