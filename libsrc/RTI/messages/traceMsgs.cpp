// Trace lines of the name reservation, delete, ownership and time management messages, whose labels and order
// the layout rows cannot say: times are shown as text through the federation's time factory.

#include <QOR/qzutil/qzPrintUtil.h>

#include <cstring>

#include "fedHandleSet.h"
#include "rtiMsgs.h"

using QORRti::DtString;

namespace {

// The HLA 1.3 dump shows the tag as its text under "Tag:"; the 1516 builds show its bytes under "Tag: ".
#if defined(QOR_LRC_13)
char const* const theTagLabel = "Tag:";
#else
char const* const theTagLabel = "Tag: ";
#endif

char const* trueFalse(unsigned long value) { return value != 0 ? "True" : "False"; }
char const* succeededFailed(unsigned long value) { return value != 0 ? "Succeeded" : "Failed"; }

// The ownership sub-kinds by number; a value outside the table prints an empty name.
char const* ownerMsgKindName(unsigned long kind) {
  static char const* const names[] = {"DtAcquire",
                                      "DtAcquireIfAvail",
                                      "DtCancelAcquire",
                                      "DtCancelNegotiatedDivest",
                                      "DtNegotiatedDivest",
                                      "DtQueryOwner",
                                      "DtUncondDivest",
                                      "DtNotOwned",
                                      "DtOwnedByRti",
                                      "DtNotifyAcquire",
                                      "DtOwnershipUnavail",
                                      "DtConfirmCancelAcquire",
                                      "DtInformOwner",
                                      "DtGiveToLRC",
                                      "DtResetOwner",
                                      "DtMomTransfer",
                                      "DtQueryAttrTransportType"};
  static_assert(sizeof(names) / sizeof(names[0]) == DtQueryAttrTransportType + 1, "one name per owner message kind");
  return kind < sizeof(names) / sizeof(names[0]) ? names[kind] : "";
}

// Names back to back, one to a line, without a label.
template <class Msg>
void printNames(Msg const& msg) {
  std::vector<DtString> names;
  msg.getObjectNameList(names);
  for (DtString const& name : names) QORRti::DtVerbose << name.string() << '\n';
}

// A received time that does not decode is traced as such: the factory's exception would otherwise leave the
// trace of a peer's malformed message and end the receive path that prints it (bad input must not end it).
template <class Get>
void printTimeOf(DtRtiMsg const& msg, char const* label, Get get) {
  try {
    msg.printTime(label, get());
  } catch (...) {
    DtMsgPrintAttribute(label, "undecodable");
  }
}

}  // namespace

// Name reservation.

#define DT_DEFINE_SINGLE_NAME(Name)                                           \
  void Dt##Name##Msg::setObjectName(DtString const& name) {                   \
    unsigned long const size = static_cast<unsigned long>(name.length()) + 1; \
    char* p = namePtr();                                                      \
    if (size > nameSize() || !p) {                                            \
      Dt##Name##MsgFields::setObjectName(name);                               \
      return;                                                                 \
    }                                                                         \
    setNameSize(size);                                                        \
    std::memcpy(namePtr(), name.string(), size);                              \
  }
DT_DEFINE_SINGLE_NAME(ReserveName)
DT_DEFINE_SINGLE_NAME(NameReserved)

void DtReserveNameMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("ObjectName:", objectName().string());
}

void DtNameReservedMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Requesting Federate:", requestingFederate());
  DtMsgPrintAttribute("ObjectName:", objectName().string());
  DtMsgPrintAttribute("Result:", succeededFailed(result()));
}

void DtReserveMultiNameMsg::printData(DtLogicalTimeFactory*) const { printNames(*this); }
void DtReleaseMultiNameMsg::printData(DtLogicalTimeFactory*) const { printNames(*this); }

void DtMultiNameReservedMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Requesting Federate:", requestingFederate());
  DtMsgPrintAttribute("Result:", succeededFailed(result()));
}

// Deletes and ownership.

void DtDeleteRoMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("ID:", id());
  printBytesArea(theTagLabel, a_tagPtr, true);
}

void DtDeleteTsoMsg::printData(DtLogicalTimeFactory* factory) const {
  DtMsgPrintAttribute("ID:", id());
  printBytesArea(theTagLabel, a_tagPtr, true);
  DtMsgPrintAttribute("Serial Number:", serialNumber());
  printTimeOf(*this, "Time:", [&] { return time(factory); });
}

void DtOwnershipMsg::printData(DtLogicalTimeFactory*) const {
  unsigned long const kind = ownerMsgKind();
  QORRti::DtPrintAttribute(QORRti::DtVerbose, "OwnershipMsgKind:", ownerMsgKindName(kind), static_cast<int>(kind));
  DtMsgPrintAttribute("ObjectHandle:", objHandle());
  DtMsgPrintAttribute("ClassHandle:", classHandle());
  DtMsgPrintAttribute("RecipientFed:", recipientFederate());
  printBytesArea(theTagLabel, a_tagPtr, true);
  printAttrHandles(f_attrHandles);
}

// Time regulation, constraint and advance.

void DtTimeLookaheadMsg::printData(DtLogicalTimeFactory* factory) const {
  DtMsgPrintAttribute("NER Cycle", nerCycle());
  DtMsgPrintAttribute("Waiting For Event", trueFalse(waitingForEvent()));
  DtMsgPrintAttribute("Time Available", trueFalse(timeAvailable()));
  printTimeOf(*this, "Time", [&] { return time(factory); });
  try {  // an undecodable received lookahead, as a time (printTimeOf)
    printInterval("Lookahead", lookahead(factory));
  } catch (...) {
    DtMsgPrintAttribute("Lookahead", "undecodable");
  }
}

void DtRegulationEnabledMsg::printData(DtLogicalTimeFactory* factory) const {
  DtMsgPrintAttribute("Requesting Federate:", requestingFederate());
  printTimeOf(*this, "Time:", [&] { return time(factory); });
}

void DtConstrainedEnabledMsg::printData(DtLogicalTimeFactory* factory) const {
  DtMsgPrintAttribute("Requesting Federate", requestingFederate());
  printTimeOf(*this, "Time", [&] { return time(factory); });
  printTimeOf(*this, "LBTS", [&] { return lbts(factory); });
}

void DtDisableMsg::printData(DtLogicalTimeFactory*) const { DtMsgPrintAttribute("Service Type:", serviceType()); }

void DtLbtsMsg::printData(DtLogicalTimeFactory* factory) const {
  DtMsgPrintAttribute("Laggard Federate:", laggardFederate());
  printTimeOf(*this, "LBTS:", [&] { return time(factory); });
  printTimeOf(*this, "Lag LBTS:", [&] { return lagLbts(factory); });
}

void DtNerLbtsMsg::printData(DtLogicalTimeFactory* factory) const {
  DtMsgPrintAttribute("Laggard Federate", laggardFederate());
  DtMsgPrintAttribute("NER Cycle", nerCycle());
  DtMsgPrintAttribute("NER Pending", trueFalse(isNerPending()));
  DtMsgPrintAttribute("Lag NER Pending", trueFalse(isLagNerPending()));
  printTimeOf(*this, "LBTS", [&] { return time(factory); });
  printTimeOf(*this, "Lag LBTS", [&] { return lagLbts(factory); });
}

void DtRetractMsg::printData(DtLogicalTimeFactory*) const { DtMsgPrintAttribute("Serial Number:", serialNumber()); }

void DtTimeMsg::printData(DtLogicalTimeFactory* factory) const {
  printTimeOf(*this, "Time", [&] { return time(factory); });
}

// Declarations.

namespace {

// The formatted line form: a label left-aligned in 20 columns, a blank, the value.
void formatted(char const* label, unsigned long value) { QORRti::DtVerbose("%-20s %lu\n", label, value); }
void formatted(char const* label, char const* text) { QORRti::DtVerbose("%-20s %s\n", label, text); }

}  // namespace

void DtPubInterMsg::printData(DtLogicalTimeFactory*) const { formatted("Class:", handle()); }
void DtSubInterMsg::printData(DtLogicalTimeFactory*) const { formatted("Class:", handle()); }
void DtUnpubInterMsg::printData(DtLogicalTimeFactory*) const { DtMsgPrintAttribute("Class", handle()); }
void DtUnsubInterMsg::printData(DtLogicalTimeFactory*) const { DtMsgPrintAttribute("Class", handle()); }

void DtSubObjMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Class", objectClassHandle());
  DtMsgPrintAttribute("IsPassive", trueFalse(isPassive()));
  DtMsgPrintAttribute("Replacement", trueFalse(replacement()));
  printAttrHandles(f_attrHandles);
}

void DtPubObjMsg::printData(DtLogicalTimeFactory*) const {
  formatted("Class:", objectClassHandle());
  printAttrHandles(f_attrHandles);
}

void DtUnpubObjMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Class", objectClassHandle());
  printAttrHandles(f_attrHandles);
}

void DtUnsubObjMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Class", objectClassHandle());
  printAttrHandles(f_attrHandles);
}

void DtAssocPubRegMsg::printData(DtLogicalTimeFactory*) const {
  formatted("Region Set   :", regionSetHandle());
  formatted("Object Handle:", objectHandle());
  formatted("Object Name:", objName().string());
  formatted("Object Class :", classHandle());
  formatted("IsRemoveAssoc:", trueFalse(isRemoveAssociation()));
  printAttrHandles(f_attrHandles);
}

void DtAssocSubRegMsg::printData(DtLogicalTimeFactory*) const {
  formatted("Region Set:", regionSetHandle());
  formatted("class     :", classHandle());
  printAttrHandles(f_attrHandles);
}

void DtQueryInterTransportMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("QueryInterTransportMsgKind", "");
  DtMsgPrintAttribute("RecipientFed:", recipientFederate());
  DtMsgPrintAttribute("Sender:", sendingFederate());
  DtMsgPrintAttribute("Handle:", handle());
}

// DDM regions.

void DtNotifyRegMsg::printData(DtLogicalTimeFactory*) const {
  formatted("RegionHandle:", regionHandle());
  formatted("ExtentCount:", numberExtents());
  formatted("DimensionCount:", numberDimensions());
  std::vector<DtMsgExtent> list;
  extents(list);
  for (std::size_t i = 0; i < list.size(); ++i) {
    formatted("    Extent:", static_cast<unsigned long>(i));
    for (DtMsgExtentBound const& bound : list[i]) {
      formatted("    Dim:", bound.dimension);
      formatted("        lower:", bound.lower);
      formatted("        upper:", bound.upper);
    }
  }
}

void DtDeleteRegMsg::printData(DtLogicalTimeFactory*) const { formatted("RegionHandle:", regionHandle()); }

void DtObjRegSetMsg::printData(DtLogicalTimeFactory*) const {
  formatted("RegionSetType:", regionSetType());
  formatted("RegionSetHandle:", regionSetHandle());
  formatted("ChannelAddress:", address().toDtString(false).string());
  std::vector<unsigned int> list;
  regions(list);
  formatted("regionCount:", static_cast<unsigned long>(list.size()));
  for (unsigned int region : list) formatted("    Region:", static_cast<unsigned long>(region));
}

void DtInterRegSetMsg::printData(DtLogicalTimeFactory*) const {
  formatted("RegionSetType:", regionSetType());
  formatted("ClassHandle:", classHandle());
  formatted("RegionSetHandle:", regionSetHandle());
  formatted("ChannelAddress:", address().toDtString(false).string());
  std::vector<unsigned int> list;
  regions(list);
  formatted("RegionCount:", static_cast<unsigned long>(list.size()));
  for (unsigned int region : list) formatted("    Region:", static_cast<unsigned long>(region));
}

void DtRegionRealizationMsg::printData(DtLogicalTimeFactory*) const {
  formatted("RegionRealizationHandle:", regionRealizationHandle());
  formatted("RegionHandle:", regionHandle());
  std::vector<unsigned int> list;
  dimensionHandleList(list);
  formatted("DimensionCount:", static_cast<unsigned long>(list.size()));
  QORRti::DtVerbose("%-20s \n", "    Extent:");
  for (unsigned int dimension : list) formatted("        Dim:", static_cast<unsigned long>(dimension));
}

// Resigning.

void DtResignDirectiveMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("ResignDirectiveMsg", "");
  DtMsgPrintAttribute("Federate Handle:", sendingFederate());
  DtMsgPrintAttribute("ResignAction:", resignDirective());
}

// Object registration and discovery.

void DtRegObjMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("ObjectHandle", objHandle());
  DtMsgPrintAttribute("ObjectName", objName().string());
  DtMsgPrintAttribute("Class", classHandle());
  printAttrHandles(f_attrHandles);
}

void DtMultiRegObjMsg::printData(DtLogicalTimeFactory*) const {
  if (QORRti::DtNotifyLevel < 3) return;
  DtMsgPrintAttribute("Class", classHandle());
  printAttrHandles(f_attrHandles);
  DtMsgPrintAttribute("Object Count", objectCount());
  std::vector<DtMsgRegisteredObject> list;
  objects(list);
  for (DtMsgRegisteredObject const& object : list) {
    DtMsgPrintAttribute("  Object Handle", object.handle);
    DtMsgPrintAttribute("  Object Name", object.name.string());
  }
}

void DtDiscObjMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("ClassHandle", classHandle());
  DtMsgPrintAttribute("Owner", ownerHandle());
  DtMsgPrintAttribute("RemoveDiscover", removeDiscover() != 0 ? "yes" : "no");
  QORRti::DtVerbose << "ObjectHandles:\n";
  std::vector<unsigned int> handles;
  getObjHandles(handles);
  for (unsigned int handle : handles) QORRti::DtVerbose << "   " << handle << '\n';
}

void DtReqDiscObjMsg::printData(DtLogicalTimeFactory*) const { DtMsgPrintAttribute("ObjectHandle:", objHandle()); }
void DtLocDelMsg::printData(DtLogicalTimeFactory*) const { DtMsgPrintAttribute("ObjectHandle:", objHandle()); }

// Connections.

void DtConnectConfirmMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Original Connection Handle:", origConnectionHandle());
  DtMsgPrintAttribute("Final Connection Handle:", finalConnectionHandle());
  DtMsgPrintAttribute("Compression Enabled:", compressionEnabled() ? "TRUE" : "FALSE");
  DtMsgPrintAttribute("Compression Level:", compressionLevel());
  DtMsgPrintAttribute("Bundling Enabled:", bundlingEnabled() ? "TRUE" : "FALSE");
  DtMsgPrintAttribute("TCP Bundle Size:", tcpBundleSize());
  DtMsgPrintAttribute("UDP Bundle Size:", udpBundleSize());
  DtMsgPrintAttribute("Process ID:", processId());
  DtMsgPrintAttribute("Process Name:", processName().string());
}

void DtSmEnrollmentMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Federate Handle:", federateHandle());
  DtMsgPrintAttribute("Fedex Handle:", fedExHandle());
  DtMsgPrintAttribute("Action:", actionFlag());
}

// dorazad control and discovery.

void DtDorAzadConnectMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Root Forwarder address:", rootForwarderAddr().toDtString(false).string());
  DtMsgPrintAttribute("Root Forwarder port:", rootForwarderPort());
}

void DtDorAzadHandshakeMsg::printData(DtLogicalTimeFactory*) const {
  unsigned long const status = handshakeStatus();
  char const* name = status == 0   ? "HsRequest"
                     : status == 1 ? "HsResponseGranted"
                     : status == 2 ? "HsResponseDenied"
                                   : "Unknown";
  DtMsgPrintAttribute("Source Connection Handle:", srcConnectionHandle());
  DtMsgPrintAttribute("Destination Connection Handle:", destConnectionHandle());
  DtMsgPrintAttribute("Handshake Status: ", name);
}

void DtDorAzadShutdownForwarderMsg::printData(DtLogicalTimeFactory*) const {}

void DtMulticastDiscoveryMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Discovery Type: ", discoveryTarget());
  DtMsgPrintAttribute("Discovery Address: ", discoveryAddr().toDtString(false).string());
  DtMsgPrintAttribute("Discovery PID: ", discoveryId());
  DtMsgPrintAttribute("Discovery Status: ", discoveryStatus());
}

void DtMcastConfigureMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Federate ID:", sourceID());
  DtMsgPrintAttribute("Multicast address:", mcastAddr().toDtString(false).string());
  DtMsgPrintAttribute("Interface address:", interfaceAddr().toDtString(false).string());
  DtMsgPrintAttribute("ListenDropFlag:", configFlag());
}

// Forwarders.

void DtForwarderPingMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Ping Target: ", destination());
  DtMsgPrintAttribute("Ping Status: ", pingStatus());
}

void DtForwarderCounterMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Counter Target: ", destination().toDtString(false).string());
  DtMsgPrintAttribute("Counter Status: ", countStatus());
  DtMsgPrintAttribute("Counter Count: ", count());
}

void DtForwarderResignMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Resign Target: ", destination());
  DtMsgPrintAttribute("Resign Status: ", resignStatus());
}

void DtForwarderConnectionLostMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("ConnectionLost Sender ID: ", senderId());
  DtMsgPrintAttribute("ConnectionLost Lost ID: ", lostId());
}

void DtForwarderPortMsg::printData(DtLogicalTimeFactory*) const {
  if (!QORRti::DtInfo.okToPrint()) return;
  DtMsgPrintAttribute("Listening Port", listeningPort());
  DtMsgPrintAttribute("Connected Port", connectedPort());
}

// Synchronization points.

void DtSyncPointMsg::printData(DtLogicalTimeFactory*) const {
  static char const* const kinds[] = {
      "Register", "Achieved", "", "Synchronized", "AnnouncePt", "SyncPointRegSucceeded", "SyncPointRegFailed"};
  static char const* const statuses[] = {"Succeeded",           "FailLabelNotUnique",
                                         "FailMemberNotJoined", "FailResignDuringSync",
                                         "FailRtiInternal",     "FailTimeNotHonored"};
  unsigned long const kind = syncMsgKind(), status = syncPointStatus();
  QORRti::DtPrintAttribute(QORRti::DtVerbose, "SyncMsgKind:", kind < 7 ? kinds[kind] : "", static_cast<int>(kind));
  DtMsgPrintAttribute("FederateId:", federateId());
  DtMsgPrintAttribute("SyncPointName:", syncPointName().string());
  QORRti::DtPrintAttribute(QORRti::DtVerbose, "Status:", status < 6 ? statuses[status] : "", static_cast<int>(status));
  printBytesArea(theTagLabel, a_tagPtr, true);
  DtMsgPrintAttribute("NumFederates:", numFederates());
  DtFederateHandleSet const* set = federates();
  for (unsigned long i = 0; set && i < set->size(); ++i)
    QORRti::DtVerbose(" %ld\n", static_cast<long>(set->getHandle(i)));
}

void DtSyncPointQueryMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Query Kind", queryKind());
  DtMsgPrintAttribute("Interaction Class", classHandle());
  DtMsgPrintAttribute("Sync Point Handle", syncPointHandle());
  DtMsgPrintAttribute("Sync Point Federate Handle", syncPointFederateHandle());
}

// Saves and restores: a missing label prints as the empty string.

void DtSaveMsg::printData(DtLogicalTimeFactory*) const { DtMsgPrintAttribute("label:", label()); }

void DtSaveRequestMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("label:", label());
  DtMsgPrintAttribute("RequestID:", requestID());
}

void DtSaveTsoMsg::printData(DtLogicalTimeFactory* factory) const {
  DtMsgPrintAttribute("label:", label());
  printTimeOf(*this, "Time:", [&] { return time(factory); });
}

void DtSaveTimeMsg::printData(DtLogicalTimeFactory* factory) const {
  DtMsgPrintAttribute("label:", label());
  printTimeOf(*this, "Time:", [&] { return time(factory); });
}

void DtSaveBegunMsg::printData(DtLogicalTimeFactory*) const {}
void DtAbortSaveMsg::printData(DtLogicalTimeFactory*) const {}

void DtSaveResponseMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Requesting Federate:", requestingFederate());
  DtMsgPrintAttribute("RequestID:", requestID());
  DtMsgPrintAttribute("ResponseFlag:", responseFlag());
}

void DtRestoreBegunMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Requesting Federate:", requestingFederate());
  DtMsgPrintAttribute("ResponseFlag:", responseFlag());
}

void DtRestoreInitiateMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Old Handle: ", oldHandle());
  DtMsgPrintAttribute("New Handle: ", newHandle());
}
