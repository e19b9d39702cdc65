// The free functions the 1516-2000 LRC exports for programs and federates, beside its ambassador: the version
// check and banner, the descriptor a federate can wait on, the notify level.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>

#include "RTIambassadorImpl1516.h"
#include "ambImp1516.h"
#include "connectMgr.h"
#include "qorRti.h"

namespace {

char const* const theRtiVersion = "4.6.1";
char const* const theRtiHlaVersion = "4.6.1 HLA 1516-2000";

void printAbout(char const* version) {
  QORRti::DtInfo << "QOR RTI " << version << " (" << QORRti::DtCompiler() << ")\n";
}

}  // namespace

void checkVersion(QORRti::DtString const& version) {
  if (version != theRtiHlaVersion) QORRti::DtFatalError("Version mismatch in the RTI Library\n");
}

// Best effort is 1 in this API (reliable 0): the best-effort socket for it, the reliable one for any other value.
int DtReadFileDescriptor(rti1516::RTIambassador* ambassador, rti1516::TransportationType type) {
  auto* own = dynamic_cast<DtRTIambassador*>(ambassador);
  if (!own || !own->getImplementation()) return -1;
  return own->getImplementation()->validatedConnectMgr()->readFileDescriptor(type);
}

int DtReadFileDescriptor(rti1516::RTIambassador* ambassador) {
  return DtReadFileDescriptor(ambassador, rti1516::BEST_EFFORT);
}

int RtReadFileDescriptor(rti1516::RTIambassador* ambassador) { return DtReadFileDescriptor(ambassador); }

void setRtiNotifyLevel(rti1516::RTIambassador*, int level) { QORRti::DtStoreNotifyLevel(level); }

void DtPrintAboutInfo() { printAbout(theRtiHlaVersion); }

void DtPrintAboutInfoWithoutHlaVersion() { printAbout(theRtiVersion); }
