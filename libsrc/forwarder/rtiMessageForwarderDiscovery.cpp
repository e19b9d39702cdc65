// Multicast discovery of the LAN hub: LRCs configured to look for their forwarder find it by asking on the
// discovery group; one forwarder per discovery group answers.

#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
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
  if (!myParams->mcastDiscoveryEnabled()) return;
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
