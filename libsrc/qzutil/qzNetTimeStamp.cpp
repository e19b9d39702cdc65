#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzNetTimeStamp.h>

#include <cmath>
#include <cstdint>

namespace QORRti {

static_assert(sizeof(DtNetTimeStamp) == 4, "a time stamp is laid over a 4-byte wire field");

DtNetTimeStamp::DtNetTimeStamp(double seconds, DtTimeStampType type) : myValue(0u) {
  setTime(seconds);
  setType(type);
}

double DtNetTimeStamp::time() const {
  return static_cast<double>(static_cast<unsigned int>(myValue) >> 1) * theHourPerHourFrac * DtClock::hour2sec;
}

void DtNetTimeStamp::setTime(double seconds) {
  std::uint32_t const typeBit = static_cast<unsigned int>(myValue) & 1u;
  std::uint32_t units = 0;
  // A time that is not a number of seconds has no place in the hour; it is stored as the hour's start.
  if (std::isfinite(seconds)) {
    double const hours = seconds * DtClock::sec2hour;
    double const fraction = hours - std::trunc(hours);
    // Times before the hour's start wrap into the hour modulo 32 bits, rather than overflowing the conversion.
    std::int64_t const count = static_cast<std::int64_t>(theHourFracPerHour * fraction);
    units = static_cast<std::uint32_t>(static_cast<std::uint64_t>(count) * 2u);
  }
  myValue = units | typeBit;
}

void DtNetTimeStamp::setType(DtTimeStampType type) {
  unsigned int const value = myValue;
  myValue = type == DtTimeStampAbsolute ? (value | 1u) : (value & ~1u);
}

DtTimeStampType DtNetTimeStamp::type() const {
  return (static_cast<unsigned int>(myValue) & 1u) != 0 ? DtTimeStampAbsolute : DtTimeStampRelative;
}

}  // namespace QORRti
