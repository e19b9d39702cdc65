// The free functions the HLA 1.3 LRC exports beside its ambassador: the notify level, the version banner, the
// implementor behind an ambassador and its observers, and the descriptor a federate can wait on.
#include "RTIexports13.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>

#include "ambImpBase.h"
#include "ambassadorFace13.h"
#include "connectMgr.h"
#include "rtiPrivateData13.h"

void DtPrintAboutInfo();
void DtPrintAboutInfoWithoutHlaVersion();

namespace {

char const* const theRtiVersion = "4.6.1";
char const* const theRtiHlaVersion = "4.6.1 HLA 1.3";

void printAbout(char const* version) {
  QORRti::DtInfo << "QOR RTI " << version << " (" << QORRti::DtCompiler() << ")\n";
}

}  // namespace

void setRtiNotifyLevel(RTI::RTIambassador*, int level) { QORRti::DtStoreNotifyLevel(level); }

void DtPrintAboutInfo() { printAbout(theRtiHlaVersion); }

void DtPrintAboutInfoWithoutHlaVersion() { printAbout(theRtiVersion); }

DtRtiAmbassadorBaseImplementor* DtRtiPrivateDataImplementor(RTI::RTIambassador* ambassador) {
  // privateData is an untyped cell read as a DtRtiPrivateData13; a null ambassador and an empty
  // cell both end in a null result.
  auto* cell = ambassador ? static_cast<DtRtiPrivateData13*>(ambassador->privateData) : nullptr;
  return cell ? cell->implementor : nullptr;
}

QORHla13::DtRtiAmbObserverList* DtRtiPrivateDataObservers(RTI::RTIambassador* ambassador) {
  // dynamic_cast of a null pointer is null, so a missing implementor and one that is not a
  // DtAmbassadorFace13 end the same way.
  auto* face = dynamic_cast<DtAmbassadorFace13*>(DtRtiPrivateDataImplementor(ambassador));
  return face ? face->observers13() : nullptr;
}

int DtReadFileDescriptor(RTI::RTIambassador* ambassador, unsigned int which) {
  DtRtiAmbassadorBaseImplementor* implementor = DtRtiPrivateDataImplementor(ambassador);
  // A missing implementor is reported as an exception here, because the next line calls through
  // it.
  if (!implementor) throw RTI::RTIinternalError("RTI ambassador has no implementor.");
  // Any non-zero which selects reliable, so 1 and 7 mean the same; 0 selects best effort.
  return implementor->validatedConnectMgr()->readFileDescriptor(which != 0 ? QORApi::RELIABLE : QORApi::BEST_EFFORT);
}

// Without a choice, the best-effort connection's descriptor is returned.
int DtReadFileDescriptor(RTI::RTIambassador* ambassador) { return DtReadFileDescriptor(ambassador, 0); }

int RtReadFileDescriptor(RTI::RTIambassador* ambassador) { return DtReadFileDescriptor(ambassador, 0); }
