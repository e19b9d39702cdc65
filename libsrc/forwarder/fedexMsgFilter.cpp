/*
 * Two filters that act on messages by kind and fixed byte offsets. The first narrows a message's
 * destinations from two flag lists, filled from the tables below, and asks the tracking filter it
 * was given where the dorazad is at the moment of each message. The second checks the bundle size
 * a connect confirmation asks for, then hands the process details to the forwarder and sets up the
 * socket the message came from. A confirmation that asks for too much is stopped before any of its
 * settings are applied.
 */
#include "fedexMsgFilter.h"

#include <QOR/qzutil/qzPrint.h>

#include <memory>
#include <set>
#include <string>

#include "dorAzadTrackingFilter.h"
#include "rtiMessageForwarder.h"
#include "rtiMsg.h"
#include "rtiMsgs.h"

namespace {
// Each table ends with 255.
unsigned const DtDorAzadOnlyMsgs[] = {33, 35, 37, 40, 43, 50,  52,  54, 55,  58,  60,  63,  65,
                                      67, 70, 77, 79, 81, 123, 124, 83, 130, 132, 125, 138, 255};
unsigned const DtFederateOnlyMsgs[] = {0,  1,  2,  10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 136, 22, 23, 24,
                                       25, 26, 27, 28, 29, 30, 34, 36, 38, 41, 44, 45, 46, 47,  48, 49, 51,
                                       53, 56, 57, 59, 61, 66, 68, 69, 71, 78, 80, 82, 84, 126, 255};
unsigned const DtConnectConfirmFilterFilteredKinds[] = {DtConnectConfirmMsgKind, 255};

// The table must end with 255, as nothing else stops the loop.
std::set<DtRtiMsgKind> kindsUpTo255(unsigned const* table) {
  std::set<DtRtiMsgKind> kinds;
  for (; *table != 255; ++table) kinds.insert(static_cast<DtRtiMsgKind>(*table));
  return kinds;
}
}  // namespace

// The flag lists have 255 entries, for kinds 0 to 254; the value 255 is free to mark the end of a
// table.
DtFedexMsgFilter::DtFedexMsgFilter(DtDorAzadTrackingFilter const* monitor)
    : DtMessageFilter("DtFedexMsgFilter"), myMonitor(monitor), myDorAzadOnly(255), myFederateOnly(255) {
  for (unsigned k : DtDorAzadOnlyMsgs) {
    if (k == 255) break;
    myKinds.insert(static_cast<DtRtiMsgKind>(k));
    // During construction a virtual call runs this class's own version, so an override in a
    // derived class does not see these calls.
    setMsgDestination(FedexMsgToDorAzad, static_cast<DtRtiMsgKind>(k));
  }
  for (unsigned k : DtFederateOnlyMsgs) {
    if (k == 255) break;
    myKinds.insert(static_cast<DtRtiMsgKind>(k));
    setMsgDestination(FedexMsgToFederate, static_cast<DtRtiMsgKind>(k));
  }
}

void DtFedexMsgFilter::setMsgDestination(DtFedexMsgDest dest, DtRtiMsgKind msgKind) {
  unsigned const kind = static_cast<unsigned>(msgKind);
  // Kind 255 or above would index past the end of the flag lists.
  if (kind >= 255) return;
  if (dest == FedexMsgToDorAzad) {
    myDorAzadOnly[kind] = true;
  } else if (dest == FedexMsgToFederate) {
    myFederateOnly[kind] = true;
  } else if (QORRti::DtLoadNotifyLevel() >= 4) {
    QORRti::DtDebug << "DtFedexMsgFilter::setMsgDestination:: unknown destination will not be filtered.\n";
  }
}

void DtFedexMsgFilter::doFilter(DtTcpMsgSocket*, DtSocketMap const&, DtSocketMap& destinations, char* msg,
                                unsigned long) {
  unsigned kind = static_cast<unsigned char>(msg[5]);
  bool const traced = QORRti::DtLoadNotifyLevel() >= 4;
  if (traced) QORRti::DtDebug << "DtFedexMsgFilter:: Got Fedex message of kind: " << DtRtiMsg::kindString(msg) << "\n";
  // With no dorazad available, the destinations stay as the earlier filters left them, whatever
  // the kind.
  if (myMonitor == nullptr || !myMonitor->dorAzadAvailable() || kind >= 255) return;
  auto* dorazad = const_cast<DtTcpMsgSocket*>(myMonitor->dorAzadSocket());
  if (myDorAzadOnly[kind]) {
    // Cleared even when there is no dorazad socket, so the message then goes to nobody rather than
    // to federates. With three federates listed and a dorazad socket, a message of kind 33 ends
    // with that one socket. This test also comes first for a kind flagged in both lists.
    destinations.clear();
    if (dorazad != nullptr) {
      if (traced) QORRti::DtDebug << "DtFedexMsgFilter:: Routing dorazad only Msg Kind: (" << kind << ")\n";
      addToSocketMap(destinations, dorazad);
    } else if (traced) {
      QORRti::DtDebug << "DtFedexMsgFilter:: No local destinations for dorazad only Msg Kind: (" << kind << ")\n";
    }
  } else if (myFederateOnly[kind]) {
    if (traced) QORRti::DtDebug << "DtFedexMsgFilter:: Routing Federate only Msg Kind: (" << kind << ")\n";
    if (dorazad != nullptr) removeFromSocketMap(destinations, dorazad);
  }
}

DtConnectConfirmFilter::DtConnectConfirmFilter(DtRtiMsgForwarder* forwarder)
    : DtMessageFilter("DtConnectConfirmFilter", kindsUpTo255(DtConnectConfirmFilterFilteredKinds)),
      myForwarder(forwarder) {}

void DtConnectConfirmFilter::doFilter(DtTcpMsgSocket* source, DtSocketMap const&, DtSocketMap& destinations, char* msg,
                                      unsigned long length) {
  // The highest byte read is at offset 50, so 51 bytes are the least that will do.
  if (length < 51) return;
  unsigned long const bundle = DtFwdU32(msg, 36);
  // The size matters only if byte 50 asks for bundling and there is a socket to apply it to. A
  // request equal to the largest message still passes.
  if (source != nullptr && msg[50] != 0 && bundle > source->maxIncomingMsgSize()) {
    // The hub would hold a bundle buffer of the size the peer names: never more than the largest message.
    destinations.clear();
    myForwarder->dropForBounds(source, "asked for a bundle of " + std::to_string(bundle) +
                                           " bytes, more than the largest message (" +
                                           std::to_string(source->maxIncomingMsgSize()) + " bytes, RTI_tcpBufferSize)");
    return;
  }
  handleConnectConfirmMsg(source, msg, length);
}

void DtConnectConfirmFilter::handleConnectConfirmMsg(DtTcpMsgSocket* source, char const* msg, unsigned long length) {
  unsigned long const connection = DtFwdU32(msg, 28);
  int const processId = static_cast<int>(DtFwdU32(msg, 32));
  // The names are read only from a confirmation whose counted strings lie inside what arrived.
  QORRti::DtString why;
  std::unique_ptr<DtRtiMsg> made;
  // The message is built only when its stated size equals the bytes received. Otherwise the view
  // stays null and the reason empty, which is why the warning below adds its colon only when there
  // is a reason.
  if (DtRtiMsg::totalSize(msg) == length) made.reset(DtConnectConfirmMsg::create(DtRtiMsg::netHeader(msg), nullptr));
  auto const* view = static_cast<DtConnectConfirmMsg const*>(made.get());
  if (view != nullptr && view->wellFormed(why)) {
    myForwarder->updateConnectionProcessParameters(connection, processId, view->processName().string(),
                                                   view->commandArgs().string());
  } else {
    QORRti::DtWarn << "DtConnectConfirmFilter:: the process name and arguments of connection " << connection
                   << " are not kept: the confirmation is malformed" << (why.isEmpty() ? "" : ": ") << why.string()
                   << "\n";
    // The process ID lies at a fixed offset and is still passed on; just the two texts are left
    // empty. The socket settings below are applied in this case as well.
    myForwarder->updateConnectionProcessParameters(connection, processId, "", "");
  }
  // The record is updated even without a socket, but compression and bundling are settings of the
  // socket itself.
  if (source == nullptr) return;
  if (msg[48] != 0)
    source->enableCompression(static_cast<unsigned char>(msg[49]));
  else
    source->disableCompression();
  if (msg[50] != 0)
    source->enableBundling(DtFwdU32(msg, 36));
  else
    source->disableBundling();
}
