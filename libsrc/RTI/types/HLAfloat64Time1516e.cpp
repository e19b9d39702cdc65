/*
 * Supplies the byte and text forms of a double through DtFloat64Rep, which the closing macros use
 * to generate the time and interval classes.
 */
#include <QOR/qzutil/qzNetTypes.h>

#include <cstring>
#include <sstream>

#include "HLAfloat64TimeImpl.h"

namespace rti1516e {

// 8 bytes of the HLAfloat64BE layout, no header.
void DtFloat64Rep::put(double value, void* buffer) {
  QORRti::DtNetFloat64 field(value);
  // Copying bytes lets the buffer be unaligned; it must have room for 8.
  std::memcpy(buffer, &field, 8);
}

double DtFloat64Rep::get(void const* buffer) {
  QORRti::DtNetFloat64 field;
  std::memcpy(&field, buffer, 8);
  return static_cast<double>(field);
}

std::wstring DtFloat64Rep::text(double value) {
  std::wostringstream stream;
  // Doubles need at most 17 significant digits to be told apart, so 20 suffice.
  stream.precision(20);
  stream << value;
  return stream.str();
}

DT_TIME64_TIME_MEMBERS(HLAfloat64Time, double, HLAfloat64TimeImpl, DtFloat64Rep)
DT_TIME64_INTERVAL_MEMBERS(HLAfloat64Interval, double, HLAfloat64IntervalImpl, DtFloat64Rep)
DT_TIME64_COMPARISONS(HLAfloat64Time, LogicalTime, (*_impl), getTime, timeOperand, DtFloat64Rep)
DT_TIME64_COMPARISONS(HLAfloat64Interval, LogicalTimeInterval, (*_impl), getInterval, intervalOperand, DtFloat64Rep)

}  // namespace rti1516e
