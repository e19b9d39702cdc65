#pragma once

#include "lrcGeneration.h"

// Free functions that the 1516-2010 LRC exports for programs and federates.

#include <QOR/qzutil/qzString.h>
#include <RTI/Enums.h>

namespace rti1516e {
class RTIambassador;
}

// Ends the process (QORRti::DtFatalError) when the version text is not this library's.
void checkVersion(QORRti::DtString const& version);
// The descriptor the LRC reads for that transportation type: the best-effort socket for BEST_EFFORT, the
// reliable one otherwise; -1 when that connection does not exist or the ambassador is not this library's.
int DtReadFileDescriptor(QORApi::RTIambassador* ambassador, QORApi::TransportationType type);
int DtReadFileDescriptor(QORApi::RTIambassador* ambassador);
int RtReadFileDescriptor(QORApi::RTIambassador* ambassador);
// Sets the process-wide notify level; the ambassador is not used and may be null.
void setRtiNotifyLevel(QORApi::RTIambassador* ambassador, int level);
// The version banner on the information stream, with and without the HLA generation.
void DtPrintAboutInfo();
void DtPrintAboutInfoWithoutHlaVersion();
