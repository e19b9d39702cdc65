/*
 * Builds float64 times and intervals for callers that mostly see only the abstract HLA types. The
 * make and decode methods for abstract types create a default object and then set or decode its
 * value through the base interface, while the two taking a double construct the concrete class
 * directly. The factory keeps no state of its own, and each result belongs to the caller.
 */
#include <RTI/time/HLAfloat64TimeFactory.h>

#include "HLAfloat64TimeImpl.h"

namespace rti1516e {

HLAfloat64TimeFactory::HLAfloat64TimeFactory() {}
HLAfloat64TimeFactory::~HLAfloat64TimeFactory() {}

std::unique_ptr<LogicalTime> HLAfloat64TimeFactory::makeInitial() {
  std::unique_ptr<LogicalTime> time(new HLAfloat64Time);
  // Set explicitly, so the result does not depend on what the default constructor chooses.
  time->setInitial();
  return time;
}

std::unique_ptr<LogicalTime> HLAfloat64TimeFactory::makeFinal() {
  std::unique_ptr<LogicalTime> time(new HLAfloat64Time);
  time->setFinal();
  return time;
}

std::unique_ptr<LogicalTimeInterval> HLAfloat64TimeFactory::makeZero() {
  std::unique_ptr<LogicalTimeInterval> interval(new HLAfloat64Interval);
  interval->setZero();
  return interval;
}

std::unique_ptr<LogicalTimeInterval> HLAfloat64TimeFactory::makeEpsilon() {
  std::unique_ptr<LogicalTimeInterval> interval(new HLAfloat64Interval);
  interval->setEpsilon();
  return interval;
}

// If decode throws because the data is not 8 bytes long, the unique_ptr frees the new object and
// the exception reaches the caller.
std::unique_ptr<LogicalTime> HLAfloat64TimeFactory::decodeLogicalTime(VariableLengthData const& encodedLogicalTime) {
  std::unique_ptr<LogicalTime> time(new HLAfloat64Time);
  time->decode(encodedLogicalTime);
  return time;
}

std::unique_ptr<LogicalTime> HLAfloat64TimeFactory::decodeLogicalTime(void* buffer, size_t bufferSize) {
  std::unique_ptr<LogicalTime> time(new HLAfloat64Time);
  time->decode(buffer, bufferSize);
  return time;
}

std::unique_ptr<LogicalTimeInterval> HLAfloat64TimeFactory::decodeLogicalTimeInterval(
    VariableLengthData const& encodedValue) {
  std::unique_ptr<LogicalTimeInterval> interval(new HLAfloat64Interval);
  interval->decode(encodedValue);
  return interval;
}

std::unique_ptr<LogicalTimeInterval> HLAfloat64TimeFactory::decodeLogicalTimeInterval(void* buffer, size_t bufferSize) {
  std::unique_ptr<LogicalTimeInterval> interval(new HLAfloat64Interval);
  interval->decode(buffer, bufferSize);
  return interval;
}

// Equal to implementationName() of the objects made here, so a time can be matched to its factory
// by name.
std::wstring HLAfloat64TimeFactory::getName() const { return HLAfloat64TimeName; }

std::unique_ptr<HLAfloat64Time> HLAfloat64TimeFactory::makeLogicalTime(double value) {
  return std::unique_ptr<HLAfloat64Time>(new HLAfloat64Time(value));
}

std::unique_ptr<HLAfloat64Interval> HLAfloat64TimeFactory::makeLogicalTimeInterval(double value) {
  return std::unique_ptr<HLAfloat64Interval>(new HLAfloat64Interval(value));
}

}  // namespace rti1516e
