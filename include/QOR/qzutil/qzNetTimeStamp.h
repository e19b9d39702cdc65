#pragma once

#include <QOR/qzutil/qzNetTypes.h>

namespace QORRti {

enum DtTimeStampType { DtTimeStampRelative = 0, DtTimeStampAbsolute = 1 };

// A wire time stamp in one 32-bit word, stored in the process-wide byte order so that it can be laid over a
// header: bits 31..1 hold the time past the hour in units of 3600/2^31 s, bit 0 the type.
class DtNetTimeStamp {
 public:
  static constexpr double theHourFracPerHour = 2147483648.0;
  static constexpr double theHourPerHourFrac = 1.0 / 2147483648.0;

  DtNetTimeStamp() : myValue(0u) {}
  DtNetTimeStamp(double seconds, DtTimeStampType type);

  // The word in host order.
  operator unsigned int() const { return myValue; }
  // Seconds past the hour, in [0, 3600).
  double time() const;
  // Only the time past the hour is kept; the type bit is left as it was.
  void setTime(double seconds);
  void setType(DtTimeStampType type);
  DtTimeStampType type() const;

 private:
  DtNetU32 myValue;
};

}  // namespace QORRti
