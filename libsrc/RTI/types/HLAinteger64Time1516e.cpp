#include <QOR/qzutil/qzNetTypes.h>

#include <cstring>
#include <sstream>

#include "HLAinteger64TimeImpl.h"

namespace rti1516e {

// 8 bytes of the HLAinteger64BE layout, no header.
void DtInteger64Rep::put(long long value, void* buffer) {
  QORRti::DtNetInt64 field(static_cast<long>(value));
  std::memcpy(buffer, &field, 8);
}

long long DtInteger64Rep::get(void const* buffer) {
  QORRti::DtNetInt64 field;
  std::memcpy(&field, buffer, 8);
  return static_cast<long long>(static_cast<long>(field));
}

std::wstring DtInteger64Rep::text(long long value) {
  std::wostringstream stream;
  stream << value;
  return stream.str();
}

DT_TIME64_TIME_MEMBERS(HLAinteger64Time, long long, HLAinteger64TimeImpl, DtInteger64Rep)
DT_TIME64_INTERVAL_MEMBERS(HLAinteger64Interval, long long, HLAinteger64IntervalImpl, DtInteger64Rep)
// The implementation objects of this representation do not compare: the values are compared here.
DT_TIME64_COMPARISONS(HLAinteger64Time, LogicalTime, getTime(), getTime, timeOperand, DtInteger64Rep)
DT_TIME64_COMPARISONS(HLAinteger64Interval, LogicalTimeInterval, getInterval(), getInterval, intervalOperand,
                      DtInteger64Rep)

}  // namespace rti1516e
