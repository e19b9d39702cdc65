// The few 1516-2000 value types that the time library uses, for the time library's tests while no 1516-2000 LRC
// is built (the LRC carries the real ones). Nothing here is under test.

#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/RangeBounds.h>
#include <RTI/VariableLengthData.h>

#include <vector>

namespace rti1516 {

// The derived destructors call this one, so it needs a body even where the header declares it pure
// virtual.
Exception::~Exception() {}

// Defines the constructor, destructor and what() of one exception class. #A turns the class name
// into text, and the L"" before it makes the joined literal wide: CouldNotDecode with the message
// "short" reads "CouldNotDecode  short", with two spaces between.
#define QOR_STAND_IN_EXCEPTION(A)                                    \
  A::A(std::wstring const& message) noexcept : myMessage(message) {} \
  A::~A() {}                                                         \
  std::wstring A::what() const noexcept { return L"" #A "  " + myMessage; }
QOR_STAND_IN_EXCEPTION(FederateInternalError)
QOR_STAND_IN_EXCEPTION(CouldNotDecode)
QOR_STAND_IN_EXCEPTION(CouldNotEncode)
QOR_STAND_IN_EXCEPTION(InternalError)
QOR_STAND_IN_EXCEPTION(InvalidLogicalTime)
QOR_STAND_IN_EXCEPTION(InvalidLogicalTimeInterval)
QOR_STAND_IN_EXCEPTION(IllegalTimeArithmetic)

LogicalTime::~LogicalTime() {}
LogicalTimeInterval::~LogicalTimeInterval() {}
LogicalTimeFactory::~LogicalTimeFactory() {}

// Each VariableLengthData owns exactly one of these through _impl, from construction to
// destruction, so the methods below use _impl without a null check.
class VariableLengthDataImplementation {
 public:
  std::vector<char> bytes;
};

VariableLengthData::VariableLengthData() : _impl(new VariableLengthDataImplementation) {}
// Delegates first because setData writes through _impl. It also means the destructor still frees
// _impl if setData throws.
VariableLengthData::VariableLengthData(void const* inData, unsigned long inSize) : VariableLengthData() {
  setData(inData, inSize);
}
// Copies the bytes into a new object; sharing the pointer would delete it twice.
VariableLengthData::VariableLengthData(VariableLengthData const& rhs)
    : _impl(new VariableLengthDataImplementation(*rhs._impl)) {}
VariableLengthData::~VariableLengthData() { delete _impl; }
VariableLengthData& VariableLengthData::operator=(VariableLengthData const& rhs) {
  _impl->bytes = rhs._impl->bytes;
  return *this;
}
// The pointer holds only until the bytes are next changed or destroyed.
void const* VariableLengthData::data() const { return _impl->bytes.empty() ? nullptr : _impl->bytes.data(); }
unsigned long VariableLengthData::size() const { return _impl->bytes.size(); }
void VariableLengthData::setData(void const* inData, unsigned long inSize) {
  auto const* p = static_cast<char const*>(inData);
  // A null pointer counts as no data whatever the size: setData(nullptr, 8) leaves size() at 0.
  if (p == nullptr) inSize = 0;
  _impl->bytes.assign(p, p + inSize);
}

// Unset bounds span every unsigned long, from 0 to the largest.
RangeBounds::RangeBounds() : _lowerBound(0), _upperBound(~0UL) {}
RangeBounds::RangeBounds(unsigned long lowerBound, unsigned long upperBound)
    : _lowerBound(lowerBound), _upperBound(upperBound) {}
RangeBounds::~RangeBounds() {}
RangeBounds::RangeBounds(RangeBounds const& rhs) = default;

}  // namespace rti1516
