/*
 * Gives programs the library's version check, version banners, notify level and read descriptors
 * as free functions. The shorter descriptor forms end in the two-argument one, which goes through
 * the ambassador's implementor to its connection manager.
 */
#include "qorRti.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "connectMgr.h"

namespace {

char const* const theRtiVersion = "4.6.1";
// The text checkVersion compares in full: passing the bare "4.6.1" counts as a mismatch.
char const* const theRtiHlaVersion = "4.6.1 HLA 1516-2010";

void printAbout(char const* version) {
  QORRti::DtInfo << "QOR RTI " << version << " (" << QORRti::DtCompiler() << ")\n";
}

}  // namespace

void checkVersion(QORRti::DtString const& version) {
  if (version != theRtiHlaVersion) QORRti::DtFatalError("Version mismatch in the RTI Library\n");
}

int DtReadFileDescriptor(QORApi::RTIambassador* ambassador, QORApi::TransportationType type) {
  // A null or foreign ambassador makes the cast give null, so it takes the same -1 path as one
  // without an implementor.
  auto* own = dynamic_cast<DtRTIambassador*>(ambassador);
  if (!own || !own->getImplementation()) return -1;
  return own->getImplementation()->validatedConnectMgr()->readFileDescriptor(type);
}

int DtReadFileDescriptor(QORApi::RTIambassador* ambassador) {
  return DtReadFileDescriptor(ambassador, QORApi::BEST_EFFORT);
}

int RtReadFileDescriptor(QORApi::RTIambassador* ambassador) { return DtReadFileDescriptor(ambassador); }

void setRtiNotifyLevel(QORApi::RTIambassador*, int level) { QORRti::DtStoreNotifyLevel(level); }

void DtPrintAboutInfo() { printAbout(theRtiHlaVersion); }

void DtPrintAboutInfoWithoutHlaVersion() { printAbout(theRtiVersion); }
