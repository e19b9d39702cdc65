/*
 * Presents the federate's HLA 1.3 time library, which knows only RTI::FedTime, as the 1516-2010
 * time, interval and factory classes that the engine works with. Each wrapper owns one
 * RTI::FedTime. Operators unwrap their operand with DtFedTimeOf13 and let the library do the
 * arithmetic, and incoming bytes pass through DtDecodeFedTime13 before a wrapper takes the result.
 * New values start from the library's zero and are then assigned, raised to infinity or set to
 * epsilon. The last constructor puts such a factory behind the engine's DtLogicalTimeFactory.
 */
#include "fedTimeFactory13.h"

#include <RTI/VariableLengthData.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "DtToWString.h"
#include "fedTimeFactory.h"

namespace {

size_t const thePrintableSize = 2048;

// Takes ownership of the raw pointer the library hands out. A null is refused here, so the callers
// can dereference the result without a test.
std::unique_ptr<RTI::FedTime> checkedMade(RTI::FedTime* time) {
  if (time == nullptr) throw rti1516e::InvalidLogicalTime(L"The time library made no time");
  return std::unique_ptr<RTI::FedTime>(time);
}

// This is the source of blank values: copies, initial times, zero and epsilon intervals all begin
// as an object of the library's own class obtained here.
std::unique_ptr<RTI::FedTime> madeZero() { return checkedMade(RTI::FedTimeFactory::makeZero()); }

// Decoding bytes of the wire or a save file: the library's refusal becomes the engine's time error, which the
// message handlers catch to drop the message. Passed through, another process's bytes could end the receiving
// federate's tick, or its reader thread, with an exception that nothing there expects.
template <typename Step>
auto decodeGuarded(Step step) -> decltype(step()) {
  // Only RTI:: exceptions are converted. An rti1516e exception thrown by the step itself, such as
  // CouldNotDecode, passes through unchanged.
  try {
    return step();
  } catch (RTI::Exception const& e) {
    throw rti1516e::InvalidLogicalTime(QORRti::DtToWString(e._reason));
  }
}

std::wstring printableOf(RTI::FedTime const& time) {
  RTI::FedTime& writable = const_cast<RTI::FedTime&>(time);  // the HLA 1.3 queries are not const
  int const length = time.getPrintableLength();
  // A negative length converted to size_t would become a huge allocation, so it is turned into an
  // empty text first.
  if (length < 0) return std::wstring();
  // The extra byte holds the terminator, and the zero fill ends the text even when the library
  // writes fewer characters than it announced.
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  writable.getPrintableString(text.data());
  text[static_cast<size_t>(length)] = '\0';
  return QORRti::DtToWString(text.data());
}

// Unlike a printable text, an encoding cannot be left empty on a negative length, because the
// receiver would read it as a time; so this throws. The spare byte keeps the vector non-empty when
// the length is 0, and only the announced length is passed on.
rti1516e::VariableLengthData encodedOf(RTI::FedTime const& time) {
  int const length = time.encodedLength();
  if (length < 0) throw rti1516e::CouldNotEncode(L"The time reports a negative encoded length");
  std::vector<char> bytes(static_cast<size_t>(length) + 1, '\0');
  time.encode(bytes.data());
  return rti1516e::VariableLengthData(bytes.data(), static_cast<size_t>(length));
}

// The time is encoded into its own storage first, so a buffer that is too small is refused before
// a byte of it is written.
size_t encodeInto(RTI::FedTime const& time, void* buffer, size_t bufferSize) {
  rti1516e::VariableLengthData const bytes = encodedOf(time);
  if (bytes.size() > bufferSize) throw rti1516e::CouldNotEncode(L"The buffer is too small for the time");
  // With nothing to copy the buffer may be null, which std::memcpy does not allow even for a size
  // of 0.
  if (bytes.size() > 0) std::memcpy(buffer, bytes.data(), bytes.size());
  return bytes.size();
}

}  // namespace

// Suppose the library's zero takes 8 bytes. Then 5 given bytes are refused at once, while 12 are
// copied into 13 and decoded; a result that reports 8 is accepted and the 4 surplus bytes are
// ignored, but one that reports 16 is refused.
std::unique_ptr<RTI::FedTime> DtDecodeFedTime13(void const* bytes, size_t size) {
  return decodeGuarded([&] {
    // The minimum is measured on a fresh zero because the library offers no fixed size for its
    // times. A negative report counts as 0.
    size_t const least = static_cast<size_t>(std::max(madeZero()->encodedLength(), 0));
    if (size < least || (size > 0 && bytes == nullptr))
      throw rti1516e::CouldNotDecode(L"Too few bytes for a time of the time library");
    // The library's decode takes no length: it reads a private copy, padded with zero bytes to the length of
    // a time, and a time that claims more bytes than were given is refused.
    std::vector<char> copy(std::max(size, least) + 1, '\0');
    if (size > 0) std::memcpy(copy.data(), bytes, size);
    std::unique_ptr<RTI::FedTime> time = checkedMade(RTI::FedTimeFactory::decode(copy.data()));
    // The sign is tested first, since a negative length converted to size_t would otherwise look
    // like a very large one.
    if (time->encodedLength() < 0 || static_cast<size_t>(time->encodedLength()) > size)
      throw rti1516e::CouldNotDecode(L"The time's encoding is longer than the bytes given");
    return time;
  });
}

// RTI::FedTime is an abstract class and cannot be copied directly. A zero gives an object of the
// library's class, and its own assignment then fills in the value.
std::unique_ptr<RTI::FedTime> DtCopyFedTime13(RTI::FedTime const& time) {
  std::unique_ptr<RTI::FedTime> copy = madeZero();
  *copy = time;
  return copy;
}

// The result is borrowed from the wrapper and must not outlive it. A time of another
// implementation is refused, because the library's operators could not interpret it.
RTI::FedTime const& DtFedTimeOf13(rti1516e::LogicalTime const& time) {
  DtFedLogicalTime13 const* own = dynamic_cast<DtFedLogicalTime13 const*>(&time);
  if (own == nullptr) throw rti1516e::InvalidLogicalTime(L"The time is not a time of the federate's time library");
  return own->fedTime();
}

RTI::FedTime const& DtFedTimeOf13(rti1516e::LogicalTimeInterval const& interval) {
  DtFedLogicalTimeInterval13 const* own = dynamic_cast<DtFedLogicalTimeInterval13 const*>(&interval);
  if (own == nullptr)
    throw rti1516e::InvalidLogicalTimeInterval(L"The interval is not a time of the federate's time library");
  return own->fedTime();
}

// Infinity is asked for before the length, so the final time gets its fixed text whatever the
// library would print. Otherwise up to 2047 characters fit with the terminator, and a longer text
// leaves the preset word in place.
void setPrintableString(RTI::FedTime const& time, QORRti::DtString& text) {
  char buffer[thePrintableSize];
  std::memset(buffer, 0, thePrintableSize);
  std::strcpy(buffer, "unprintable");
  RTI::FedTime& writable = const_cast<RTI::FedTime&>(time);
  if (writable.isPositiveInfinity()) {
    std::strcpy(buffer, "+(X)");
  } else {
    int const length = time.getPrintableLength();
    // A negative length tells nothing of what getPrintableString would write: it could overrun the buffer.
    if (length >= 0 && static_cast<size_t>(length) < thePrintableSize) {
      writable.getPrintableString(buffer);
      buffer[thePrintableSize - 1] = '\0';
    }
  }
  text = buffer;
}

namespace RTI {
std::ostream& operator<<(std::ostream& stream, FedTime const& time) {
  int const length = time.getPrintableLength();
  std::vector<char> text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  const_cast<FedTime&>(time).getPrintableString(text.data());
  text.back() = '\0';
  return stream << text.data();
}
}  // namespace RTI

// ---- time ------------------------------------------------------------------------------------------------

DtFedLogicalTime13::DtFedLogicalTime13(std::unique_ptr<RTI::FedTime> time, std::wstring const& name)
    : myTime(std::move(time)), myName(name) {
  // Tests the member, as the parameter is already empty after the move. The other methods use
  // myTime without a test, so it must never become null.
  if (!myTime) throw rti1516e::InvalidLogicalTime(L"No time");
}

DtFedLogicalTime13::~DtFedLogicalTime13() {}

// HLA 1.3 times have no separate notion of an initial value, so zero plays that part here and in
// isInitial.
void DtFedLogicalTime13::setInitial() { myTime->setZero(); }
bool DtFedLogicalTime13::isInitial() const { return myTime->isZero() != RTI::RTI_FALSE; }
void DtFedLogicalTime13::setFinal() { myTime->setPositiveInfinity(); }
bool DtFedLogicalTime13::isFinal() const { return myTime->isPositiveInfinity() != RTI::RTI_FALSE; }

// The operand is unwrapped before anything changes, so a time of another class throws and leaves
// this one as it was. The value is assigned into the object already held, and myName is not taken
// over.
rti1516e::LogicalTime& DtFedLogicalTime13::operator=(rti1516e::LogicalTime const& value) {
  RTI::FedTime const& other = DtFedTimeOf13(value);
  if (&other != myTime.get()) *myTime = other;
  return *this;
}
// Times and intervals both hold an RTI::FedTime, so the library's own addition applies without any
// conversion.
rti1516e::LogicalTime& DtFedLogicalTime13::operator+=(rti1516e::LogicalTimeInterval const& addend) {
  RTI::FedTime const& other = DtFedTimeOf13(addend);
  *myTime += other;
  return *this;
}
rti1516e::LogicalTime& DtFedLogicalTime13::operator-=(rti1516e::LogicalTimeInterval const& subtrahend) {
  RTI::FedTime const& other = DtFedTimeOf13(subtrahend);
  *myTime -= other;
  return *this;
}
// A comparison with a time of another implementation throws InvalidLogicalTime instead of
// answering false; the same holds for the four comparisons after it.
bool DtFedLogicalTime13::operator>(rti1516e::LogicalTime const& value) const {
  return (*myTime > DtFedTimeOf13(value)) != RTI::RTI_FALSE;
}
bool DtFedLogicalTime13::operator<(rti1516e::LogicalTime const& value) const {
  return (*myTime < DtFedTimeOf13(value)) != RTI::RTI_FALSE;
}
bool DtFedLogicalTime13::operator==(rti1516e::LogicalTime const& value) const {
  return (*myTime == DtFedTimeOf13(value)) != RTI::RTI_FALSE;
}
bool DtFedLogicalTime13::operator>=(rti1516e::LogicalTime const& value) const {
  return (*myTime >= DtFedTimeOf13(value)) != RTI::RTI_FALSE;
}
bool DtFedLogicalTime13::operator<=(rti1516e::LogicalTime const& value) const {
  return (*myTime <= DtFedTimeOf13(value)) != RTI::RTI_FALSE;
}
rti1516e::VariableLengthData DtFedLogicalTime13::encode() const { return encodedOf(*myTime); }
size_t DtFedLogicalTime13::encode(void* buffer, size_t bufferSize) const {
  return encodeInto(*myTime, buffer, bufferSize);
}
// A negative length is reported as 0 here, whereas encode throws CouldNotEncode for the same time.
size_t DtFedLogicalTime13::encodedLength() const { return static_cast<size_t>(std::max(myTime->encodedLength(), 0)); }
// Decoding builds a new RTI::FedTime and replaces the held one only on success, so bytes that are
// refused leave the old value in place.
void DtFedLogicalTime13::decode(rti1516e::VariableLengthData const& encoded) {
  myTime = DtDecodeFedTime13(encoded.data(), encoded.size());
}
void DtFedLogicalTime13::decode(void* buffer, size_t bufferSize) { myTime = DtDecodeFedTime13(buffer, bufferSize); }
std::wstring DtFedLogicalTime13::toString() const { return printableOf(*myTime); }
std::wstring DtFedLogicalTime13::implementationName() const { return myName; }

// ---- interval --------------------------------------------------------------------------------------------

DtFedLogicalTimeInterval13::DtFedLogicalTimeInterval13(std::unique_ptr<RTI::FedTime> time, std::wstring const& name)
    : myTime(std::move(time)), myName(name) {
  if (!myTime) throw rti1516e::InvalidLogicalTimeInterval(L"No time");
}

DtFedLogicalTimeInterval13::~DtFedLogicalTimeInterval13() {}

void DtFedLogicalTimeInterval13::setZero() { myTime->setZero(); }
bool DtFedLogicalTimeInterval13::isZero() const { return myTime->isZero() != RTI::RTI_FALSE; }
void DtFedLogicalTimeInterval13::setEpsilon() { myTime->setEpsilon(); }
// The value is compared with a freshly made epsilon, so each call allocates one object from the
// library.
bool DtFedLogicalTimeInterval13::isEpsilon() const {
  std::unique_ptr<RTI::FedTime> epsilon = madeZero();
  epsilon->setEpsilon();
  return (*myTime == *epsilon) != RTI::RTI_FALSE;
}
rti1516e::LogicalTimeInterval& DtFedLogicalTimeInterval13::operator=(rti1516e::LogicalTimeInterval const& value) {
  RTI::FedTime const& other = DtFedTimeOf13(value);
  if (&other != myTime.get()) *myTime = other;
  return *this;
}
rti1516e::LogicalTimeInterval& DtFedLogicalTimeInterval13::operator+=(rti1516e::LogicalTimeInterval const& addend) {
  RTI::FedTime const& other = DtFedTimeOf13(addend);
  *myTime += other;
  return *this;
}
rti1516e::LogicalTimeInterval& DtFedLogicalTimeInterval13::operator-=(
    rti1516e::LogicalTimeInterval const& subtrahend) {
  RTI::FedTime const& other = DtFedTimeOf13(subtrahend);
  *myTime -= other;
  return *this;
}
bool DtFedLogicalTimeInterval13::operator>(rti1516e::LogicalTimeInterval const& value) const {
  return (*myTime > DtFedTimeOf13(value)) != RTI::RTI_FALSE;
}
bool DtFedLogicalTimeInterval13::operator<(rti1516e::LogicalTimeInterval const& value) const {
  return (*myTime < DtFedTimeOf13(value)) != RTI::RTI_FALSE;
}
bool DtFedLogicalTimeInterval13::operator==(rti1516e::LogicalTimeInterval const& value) const {
  return (*myTime == DtFedTimeOf13(value)) != RTI::RTI_FALSE;
}
bool DtFedLogicalTimeInterval13::operator>=(rti1516e::LogicalTimeInterval const& value) const {
  return (*myTime >= DtFedTimeOf13(value)) != RTI::RTI_FALSE;
}
bool DtFedLogicalTimeInterval13::operator<=(rti1516e::LogicalTimeInterval const& value) const {
  return (*myTime <= DtFedTimeOf13(value)) != RTI::RTI_FALSE;
}
// Both operands are unwrapped and the subtraction is done on a copy, so the minuend is untouched
// and a throw leaves this interval unchanged. With 10 and 4 the copy starts at 10, becomes 6 and
// is then taken over.
void DtFedLogicalTimeInterval13::setToDifference(rti1516e::LogicalTime const& minuend,
                                                 rti1516e::LogicalTime const& subtrahend) {
  RTI::FedTime const& from = DtFedTimeOf13(minuend);
  RTI::FedTime const& less = DtFedTimeOf13(subtrahend);
  std::unique_ptr<RTI::FedTime> difference = DtCopyFedTime13(from);
  *difference -= less;
  myTime = std::move(difference);
}
rti1516e::VariableLengthData DtFedLogicalTimeInterval13::encode() const { return encodedOf(*myTime); }
size_t DtFedLogicalTimeInterval13::encode(void* buffer, size_t bufferSize) const {
  return encodeInto(*myTime, buffer, bufferSize);
}
size_t DtFedLogicalTimeInterval13::encodedLength() const {
  return static_cast<size_t>(std::max(myTime->encodedLength(), 0));
}
void DtFedLogicalTimeInterval13::decode(rti1516e::VariableLengthData const& encoded) {
  myTime = DtDecodeFedTime13(encoded.data(), encoded.size());
}
void DtFedLogicalTimeInterval13::decode(void* buffer, size_t bufferSize) {
  myTime = DtDecodeFedTime13(buffer, bufferSize);
}
std::wstring DtFedLogicalTimeInterval13::toString() const { return printableOf(*myTime); }
std::wstring DtFedLogicalTimeInterval13::implementationName() const { return myName; }

// ---- factory ---------------------------------------------------------------------------------------------

DtFedTimeFactory13::DtFedTimeFactory13(std::wstring const& name) : myName(name) {}
DtFedTimeFactory13::~DtFedTimeFactory13() {}

// A new zero needs no further step, because zero is what isInitial tests for.
std::unique_ptr<rti1516e::LogicalTime> DtFedTimeFactory13::makeInitial() {
  return std::make_unique<DtFedLogicalTime13>(madeZero(), myName);
}
std::unique_ptr<rti1516e::LogicalTime> DtFedTimeFactory13::makeFinal() {
  std::unique_ptr<rti1516e::LogicalTime> time = makeInitial();
  time->setFinal();
  return time;
}
// Starts from the same library zero as makeInitial; only the wrapper class makes it an interval.
std::unique_ptr<rti1516e::LogicalTimeInterval> DtFedTimeFactory13::makeZero() {
  return std::make_unique<DtFedLogicalTimeInterval13>(madeZero(), myName);
}
std::unique_ptr<rti1516e::LogicalTimeInterval> DtFedTimeFactory13::makeEpsilon() {
  std::unique_ptr<rti1516e::LogicalTimeInterval> interval = makeZero();
  interval->setEpsilon();
  return interval;
}
// The bytes are decoded before the wrapper is created, so a refusal leaves as CouldNotDecode or
// InvalidLogicalTime and no half-made time exists. The other three decoding methods work alike.
std::unique_ptr<rti1516e::LogicalTime> DtFedTimeFactory13::decodeLogicalTime(
    rti1516e::VariableLengthData const& encoded) {
  return std::make_unique<DtFedLogicalTime13>(DtDecodeFedTime13(encoded.data(), encoded.size()), myName);
}
std::unique_ptr<rti1516e::LogicalTime> DtFedTimeFactory13::decodeLogicalTime(void* buffer, size_t bufferSize) {
  return std::make_unique<DtFedLogicalTime13>(DtDecodeFedTime13(buffer, bufferSize), myName);
}
std::unique_ptr<rti1516e::LogicalTimeInterval> DtFedTimeFactory13::decodeLogicalTimeInterval(
    rti1516e::VariableLengthData const& encoded) {
  return std::make_unique<DtFedLogicalTimeInterval13>(DtDecodeFedTime13(encoded.data(), encoded.size()), myName);
}
std::unique_ptr<rti1516e::LogicalTimeInterval> DtFedTimeFactory13::decodeLogicalTimeInterval(void* buffer,
                                                                                           size_t bufferSize) {
  return std::make_unique<DtFedLogicalTimeInterval13>(DtDecodeFedTime13(buffer, bufferSize), myName);
}
std::wstring DtFedTimeFactory13::getName() const { return myName; }

// The federate's time is copied, so the caller keeps ownership of its own object and later changes
// to it do not reach the engine's value.
std::unique_ptr<rti1516e::LogicalTime> DtFedTimeFactory13::timeOf(RTI::FedTime const& time) {
  return std::make_unique<DtFedLogicalTime13>(DtCopyFedTime13(time), myName);
}
std::unique_ptr<rti1516e::LogicalTimeInterval> DtFedTimeFactory13::intervalOf(RTI::FedTime const& time) {
  return std::make_unique<DtFedLogicalTimeInterval13>(DtCopyFedTime13(time), myName);
}

// ---- the engine's factory ---------------------------------------------------------------------------------

DtLogicalTimeFactory::DtLogicalTimeFactory(RTI::FedTimeFactory* factory)
    : myFedTimeFactory(factory), myImplementation(std::make_unique<DtFedTimeFactory13>(std::wstring())) {
  // The makers forward to myImplementation, which the initialiser list has already built by now.
  myInitial = makeInitial();
  myFinal = makeInitial();
  // The cast is unchecked and relies on myImplementation being a DtFedTimeFactory13, whose initial
  // times are DtFedLogicalTime13 objects. If makeInitial gave another class, this would be
  // undefined behaviour.
  static_cast<DtFedLogicalTime13&>(*myFinal).fedTime().setPositiveInfinity();
  myZero = makeZero();
  myEpsilon = makeZero();
  // The kept epsilon starts as a separate zero, so raising it leaves myZero alone. The cast rests
  // on makeZero giving a DtFedLogicalTimeInterval13.
  static_cast<DtFedLogicalTimeInterval13&>(*myEpsilon).fedTime().setEpsilon();
}
