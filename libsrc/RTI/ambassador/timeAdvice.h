#pragma once

// What a federate must change for the time services to work, added after the text of a refused enable (issue 55
// asked that "enableTimeRegulation disabled" say so): the dorazad (the settings reset time management without
// it), or RTI_timeMgmt itself.

#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/RIDparams.h>

inline QORRti::DtString DtTimeMgmtAdvice(DtRIDParameters const& params) {
  if (!params.useDorAzad())
    return ": time management needs the dorazad: set RTI_useDorAzad 1 and RTI_timeMgmt 1 in the RID and start the "
           "dorazad";
  if (params.timeMgmt() == 0) return ": time management is off: set RTI_timeMgmt 1 in the RID";
  return "";
}
