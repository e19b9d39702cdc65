// Connection messages: the reconnect exchange.

#include "rtiMsgs.h"

void DtReconnectMsg::set(unsigned long oldHandle, unsigned long newHandle, unsigned long federate,
                         unsigned long status) {
  setOldConnectionHandle(oldHandle);
  setNewConnectionHandle(newHandle);
  setFederateHandle(federate);
  setReconnectStatus(status);
}

void DtReconnectMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Old connection Handle: ", oldConnectionHandle());
  DtMsgPrintAttribute("New connection Handle: ", newConnectionHandle());
  DtMsgPrintAttribute("Federate Handle: ", federateHandle());
  char const* label = "Reconnect Msg Type: UNKNOWN:";
  switch (reconnectStatus()) {
    case DtReconnectRequest:
      label = "Reconnect Msg Type: DtReconnectRequest:";
      break;
    case DtReconnectAccepted:
      label = "Reconnect Msg Type: DtReconnectAccepted:";
      break;
    case DtReconnectDenied:
      label = "Reconnect Msg Type: DtReconnectDenied:";
      break;
    default:
      break;
  }
  DtMsgPrintAttribute(label, reconnectStatus());
}
