// Multicast discovery of the LAN hub: LRCs configured to look for their forwarder find it by asking on the
// discovery group; one forwarder per discovery group answers.

#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "multicastDiscoveryMgr.h"
#include "rtiMessageForwarder.h"

namespace {
[[noreturn]] void failDiscovery(char const* text) {
  DtAssistantPopupHelper::popupAssistantMessage(QORRti::DtString(text), QORRti::DtWarn, QORRti::DtString(""));
  throw QORRti::DtTemplatedException<1>((std::string("DtRtiExceptionPopup: ") + text).c_str(), __func__, __FILE__,
                                        __LINE__);
}
}  // namespace

void DtRtiMsgForwarder::performMcastDiscovery() {
  if (!myParams->mcastDiscoveryEnabled()) {
    // Without discovery the LRCs reach this forwarder only at the configured address: one not of this host is a
    // setting for another host.
    if (DtIsIpOfLocalInterface(myParams->tcpForwarderAddr(), false)) return;
    std::string text = "Incorrect RTI_tcpForwarderAddr specified ";
    std::string const rid = myParams->getFullPathToRidFile().stdString();
    if (!rid.empty()) text += "in your RID File ( " + rid + " )";
    text += ".\n The RTI_tcpForwarderAddr is currently set to " + myParams->tcpForwarderAddrString().stdString() +
            ".\n Please make sure the Hubrelay is running on the specified host.\n Alternatively you can enable "
            "RTI_mcastDiscoveryEnabled and the RTI will find the Hubrelay for you.";
    failDiscovery(text.c_str());
  }
  myDiscoveryMgr =
      std::make_unique<DtMulitcastDiscoveryMgr>(myParams, DtMulticastDiscoveryMsg::DtForwarder, true, false);
  if (!myDiscoveryMgr->init())
    failDiscovery("DtRtiMsgForwarder:: DtMulitcastDiscoveryMgr Initialization Failed. Exiting...");
  DtMulitcastDiscoveryMgr::DtParty found = myDiscoveryMgr->discover();
  auto self = static_cast<unsigned>(std::abs(static_cast<long>(::getpid())));
  if (!found.first.isAnyAddr() && found.second < self)
    failDiscovery(
        "DtRtiMsgForwarder:: Multicast discovery protocol failed. Another Forwarder is already running. "
        "Exiting...");
  QORRti::DtVerbose << "DtRtiMsgForwarder:: Multicast discovery protocol complete.\n";
  myDiscoveryClock.init();
  myLastDiscoveryTick = myDiscoveryClock.absRealTime();
}

void DtRtiMsgForwarder::tickMcastDiscovery() {
  if (!myDiscoveryMgr) return;
  double now = myDiscoveryClock.absRealTime();
  if (now - myLastDiscoveryTick <= 0.25) return;
  myDiscoveryMgr->tick(myParams->execMcastDiscoveryDelay());
  myLastDiscoveryTick = now;
}
