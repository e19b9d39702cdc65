/*
 * Creates integer times and intervals for callers that work with the abstract types. Most methods
 * make a default object, then set or decode it through the base interface and hand ownership to
 * the caller in a unique_ptr.
 */
#include <RTI/time/HLAinteger64TimeFactory.h>

#include "HLAinteger64TimeImpl.h"

namespace rti1516e {

HLAinteger64TimeFactory::HLAinteger64TimeFactory() {}
HLAinteger64TimeFactory::~HLAinteger64TimeFactory() {}

// The default constructor already starts at theZero; setInitial states the result without relying
// on that.
std::unique_ptr<LogicalTime> HLAinteger64TimeFactory::makeInitial() {
  std::unique_ptr<LogicalTime> time(new HLAinteger64Time);
  time->setInitial();
  return time;
}

std::unique_ptr<LogicalTime> HLAinteger64TimeFactory::makeFinal() {
  std::unique_ptr<LogicalTime> time(new HLAinteger64Time);
  time->setFinal();
  return time;
}

std::unique_ptr<LogicalTimeInterval> HLAinteger64TimeFactory::makeZero() {
  std::unique_ptr<LogicalTimeInterval> interval(new HLAinteger64Interval);
  interval->setZero();
  return interval;
}

std::unique_ptr<LogicalTimeInterval> HLAinteger64TimeFactory::makeEpsilon() {
  std::unique_ptr<LogicalTimeInterval> interval(new HLAinteger64Interval);
  interval->setEpsilon();
  return interval;
}

// If decode throws CouldNotDecode, the unique_ptr frees the new object and the exception goes on
// to the caller, so no partly filled time is returned.
std::unique_ptr<LogicalTime> HLAinteger64TimeFactory::decodeLogicalTime(VariableLengthData const& encodedLogicalTime) {
  std::unique_ptr<LogicalTime> time(new HLAinteger64Time);
  time->decode(encodedLogicalTime);
  return time;
}

// The buffer must hold exactly 8 bytes; the call throws for a longer one too.
std::unique_ptr<LogicalTime> HLAinteger64TimeFactory::decodeLogicalTime(void* buffer, size_t bufferSize) {
  std::unique_ptr<LogicalTime> time(new HLAinteger64Time);
  time->decode(buffer, bufferSize);
  return time;
}

std::unique_ptr<LogicalTimeInterval> HLAinteger64TimeFactory::decodeLogicalTimeInterval(
    VariableLengthData const& encodedValue) {
  std::unique_ptr<LogicalTimeInterval> interval(new HLAinteger64Interval);
  interval->decode(encodedValue);
  return interval;
}

// Bytes are interpreted as an interval because this method was chosen, not because the data says
// so.
std::unique_ptr<LogicalTimeInterval> HLAinteger64TimeFactory::decodeLogicalTimeInterval(void* buffer,
                                                                                        size_t bufferSize) {
  std::unique_ptr<LogicalTimeInterval> interval(new HLAinteger64Interval);
  interval->decode(buffer, bufferSize);
  return interval;
}

std::wstring HLAinteger64TimeFactory::getName() const { return HLAinteger64TimeName; }

// Returns the concrete type, so the caller can use getTime and setTime without a cast. Any long
// long is accepted.
std::unique_ptr<HLAinteger64Time> HLAinteger64TimeFactory::makeLogicalTime(long long value) {
  return std::unique_ptr<HLAinteger64Time>(new HLAinteger64Time(value));
}

std::unique_ptr<HLAinteger64Interval> HLAinteger64TimeFactory::makeLogicalTimeInterval(long long value) {
  return std::unique_ptr<HLAinteger64Interval>(new HLAinteger64Interval(value));
}

}  // namespace rti1516e
