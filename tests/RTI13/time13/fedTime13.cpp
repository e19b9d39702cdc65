// The double-valued RTIfedTime and the class-level factory of the federate's time library: what a federate
// supplies to the HLA 1.3 LRC as libtime13 (and libtime13n, the same time for the second LRC build, so that
// federates of both builds read each other's times).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fedtime.hh>
#include <limits>
#include <new>

namespace {

// Small enough not to matter against time steps of a simulation, large enough that t + epsilon > t for the
// times federates use.
constexpr double theEpsilon = 1.0e-9;
// The encoded form is the eight bytes of the double, whatever its value, so the length needs no
// look at the time.
constexpr int theEncodedLength = 8;
// "-" + 17 digits + "." + "e-308": the longest shortest form of a double.
constexpr int theMaxPrintable = 32;

// Not-a-number compares false with everything, itself included, so a time holding it could not be
// ordered. Infinity passes, since setPositiveInfinity makes it a legal time.
double checked(double value) {
  if (std::isnan(value)) throw RTI::InvalidFederationTime("Time is not a number");
  return value;
}

// The pointer form of dynamic_cast gives null for a foreign time class, which becomes an HLA
// exception here; the reference form would throw std::bad_cast instead.
double valueOf(RTI::FedTime const& time) {
  RTIfedTime const* other = dynamic_cast<RTIfedTime const*>(&time);
  if (other == nullptr) throw RTI::InvalidFederationTime("Time is not an RTIfedTime");
  return other->getTime();
}

RTI::Boolean boolean(bool value) { return value ? RTI::RTI_TRUE : RTI::RTI_FALSE; }

// Writes the bits with the highest byte first whatever the byte order of the host: 1.0 is
// 0x3FF0000000000000 and becomes 3F F0 followed by six zero bytes.
void encodeDouble(double value, char* buffer) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = theEncodedLength - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>(bits & 0xff);
    bits >>= 8;
  }
}

double decodeDouble(char const* buffer) {
  std::uint64_t bits = 0;
  // The cast to unsigned char matters where char is signed: a byte such as F0 would otherwise
  // widen with ones and overwrite the bytes already shifted in.
  for (int i = 0; i < theEncodedLength; ++i) bits = (bits << 8) | static_cast<unsigned char>(buffer[i]);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  // Received bytes can hold any bit pattern, so one that is not a number is refused before it
  // becomes a time.
  return checked(value);
}

// The shortest text that reads back as the value; returns its length.
int printable(double value, char* text) {
  // to_chars writes no terminating NUL, so the callers add it themselves. 6.25 gives the text
  // "6.25" and the length 4.
  std::to_chars_result result = std::to_chars(text, text + theMaxPrintable, value);
  return static_cast<int>(result.ptr - text);
}

}  // namespace

RTIfedTime::RTIfedTime() : _fedTime(0.0) {}
RTIfedTime::RTIfedTime(RTI::Double const& time) : _fedTime(checked(time)) {}
RTIfedTime::RTIfedTime(RTI::FedTime const& time) : _fedTime(valueOf(time)) {}
// Copied without a check, because the constructors and operators here keep not-a-number out of the
// stored value.
RTIfedTime::RTIfedTime(RTIfedTime const& time) : RTI::FedTime(), _fedTime(time._fedTime) {}
RTIfedTime::~RTIfedTime() {}

void RTIfedTime::setZero() { _fedTime = 0.0; }
RTI::Boolean RTIfedTime::isZero() { return boolean(_fedTime == 0.0); }
void RTIfedTime::setEpsilon() { _fedTime = theEpsilon; }
void RTIfedTime::setPositiveInfinity() { _fedTime = std::numeric_limits<double>::infinity(); }
RTI::Boolean RTIfedTime::isPositiveInfinity() { return boolean(_fedTime == std::numeric_limits<double>::infinity()); }

// The sum is checked before it is stored, so a refusal leaves the time as it was. Infinity plus a
// finite time stays infinity; infinity minus infinity is not a number and throws.
RTI::FedTime& RTIfedTime::operator+=(RTI::FedTime const& time) {
  _fedTime = checked(_fedTime + valueOf(time));
  return *this;
}

RTI::FedTime& RTIfedTime::operator-=(RTI::FedTime const& time) {
  _fedTime = checked(_fedTime - valueOf(time));
  return *this;
}

// Comparing with a time of another class throws rather than answering false. This holds for the
// five comparisons that take a FedTime.
RTI::Boolean RTIfedTime::operator<=(RTI::FedTime const& time) const { return boolean(_fedTime <= valueOf(time)); }
RTI::Boolean RTIfedTime::operator<(RTI::FedTime const& time) const { return boolean(_fedTime < valueOf(time)); }
RTI::Boolean RTIfedTime::operator>=(RTI::FedTime const& time) const { return boolean(_fedTime >= valueOf(time)); }
RTI::Boolean RTIfedTime::operator>(RTI::FedTime const& time) const { return boolean(_fedTime > valueOf(time)); }
RTI::Boolean RTIfedTime::operator==(RTI::FedTime const& time) const { return boolean(_fedTime == valueOf(time)); }

RTI::FedTime& RTIfedTime::operator=(RTI::FedTime const& time) {
  _fedTime = valueOf(time);
  return *this;
}

int RTIfedTime::encodedLength() const { return theEncodedLength; }
void RTIfedTime::encode(char* buffer) const { encodeDouble(_fedTime, buffer); }

// A null buffer is reported like a short one. A longer buffer is accepted, and just its first
// eight bytes are written.
void RTIfedTime::encode(char* buffer, RTI::ULong length) const {
  if (buffer == nullptr || length < static_cast<RTI::ULong>(theEncodedLength))
    throw RTI::ValueLengthExceeded("Buffer smaller than the encoded time");
  encodeDouble(_fedTime, buffer);
}

// The caller owns the returned time and deletes it. Bytes past the eighth are ignored.
RTIfedTime* RTIfedTime::decode(char const* buffer, RTI::ULong length) {
  if (buffer == nullptr || length < static_cast<RTI::ULong>(theEncodedLength))
    throw RTI::ValueLengthExceeded("Buffer smaller than the encoded time");
  // Decoding comes before the allocation, so bytes that are refused leave nothing to free.
  double value = decodeDouble(buffer);
  RTIfedTime* time = new (std::nothrow) RTIfedTime(value);
  if (time == nullptr) throw RTI::MemoryExhausted("No memory for a time");
  return time;
}

// The length leaves out the NUL, so a buffer for the text needs one byte more.
int RTIfedTime::getPrintableLength() const {
  char text[theMaxPrintable];
  return printable(_fedTime, text);
}

void RTIfedTime::getPrintableString(char* text) {
  int length = printable(_fedTime, text);
  text[length] = '\0';
}

void RTIfedTime::getPrintableString(char* text, RTI::ULong length) const {
  char own[theMaxPrintable];
  // The text is built in a local buffer first, so a refusal leaves the caller's buffer untouched.
  // "6.25" needs a length of at least 5.
  int used = printable(_fedTime, own);
  if (text == nullptr || length < static_cast<RTI::ULong>(used) + 1)
    throw RTI::ValueLengthExceeded("Buffer smaller than the printable time");
  std::memcpy(text, own, used);
  text[used] = '\0';
}

RTI::Double RTIfedTime::getTime() const { return _fedTime; }

RTIfedTime& RTIfedTime::operator=(RTIfedTime const& time) {
  _fedTime = time._fedTime;
  return *this;
}

RTIfedTime& RTIfedTime::operator=(RTI::Double const& time) {
  _fedTime = checked(time);
  return *this;
}

RTIfedTime RTIfedTime::operator+(RTI::FedTime const& time) const {
  return RTIfedTime(checked(_fedTime + valueOf(time)));
}
RTIfedTime RTIfedTime::operator-(RTI::FedTime const& time) const {
  return RTIfedTime(checked(_fedTime - valueOf(time)));
}

// The plain double is compared as it stands: not-a-number makes each of these five answer false
// and does not throw.
RTI::Boolean RTIfedTime::operator==(RTI::Double const& time) const { return boolean(_fedTime == time); }
RTI::Boolean RTIfedTime::operator<(RTI::Double const& time) const { return boolean(_fedTime < time); }
RTI::Boolean RTIfedTime::operator<=(RTI::Double const& time) const { return boolean(_fedTime <= time); }
RTI::Boolean RTIfedTime::operator>(RTI::Double const& time) const { return boolean(_fedTime > time); }
RTI::Boolean RTIfedTime::operator>=(RTI::Double const& time) const { return boolean(_fedTime >= time); }

// The caller owns the new time. A failed allocation is turned into the HLA exception, so
// std::bad_alloc does not reach the LRC from here.
RTI::FedTime* RTI::FedTimeFactory::makeZero() {
  RTIfedTime* time = new (std::nothrow) RTIfedTime();
  if (time == nullptr) throw RTI::MemoryExhausted("No memory for a time");
  return time;
}

// The standard decode knows no length: the caller hands it bytes that encode() wrote, eight of them.
RTI::FedTime* RTI::FedTimeFactory::decode(char const* buffer) {
  // Checked here so that a null buffer reads as an invalid time; RTIfedTime::decode would report
  // it as a length error.
  if (buffer == nullptr) throw RTI::InvalidFederationTime("No encoded time");
  return RTIfedTime::decode(buffer, theEncodedLength);
}
