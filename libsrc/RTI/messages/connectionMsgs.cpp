// Connection messages: the connect's optional limit and the reconnect exchange.

#include <algorithm>

#include "rtiMsgs.h"

namespace {
// Byte offset of the optional limit, so a body must have at least 28 + 4 = 32 bytes to hold it.
constexpr unsigned long theLargestMessageAt = 28;
}

void DtConnectMsg::setLargestMessage(unsigned long bytes) {
  // The trailing metadata is left out of the count, or its bytes would pass for the limit. A body
  // of 28 bytes grows by 4, while one of 32 is overwritten in place.
  unsigned long const body = length() - metadataSize(this->bytes());
  if (body < theLargestMessageAt + 4) resizeRange(theLargestMessageAt, 0, 4);
  *reinterpret_cast<QORRti::DtNetU32*>(this->bytes() + theLargestMessageAt) =
      static_cast<unsigned int>(std::min(bytes, 0xFFFFFFFFul));
}

unsigned long DtConnectMsg::largestMessage() const {
  if (!netRep()) return 0;
  unsigned long const total = length(), trailer = metadataSize(bytes());
  // The trailer is compared first because the unsigned subtraction would otherwise wrap: 20 - 24
  // becomes a huge number and passes the second test. The result 0 means the message carries no
  // limit.
  if (trailer > total || total - trailer < theLargestMessageAt + 4) return 0;
  return static_cast<unsigned int>(*reinterpret_cast<QORRti::DtNetU32 const*>(bytes() + theLargestMessageAt));
}

void DtReconnectMsg::set(unsigned long oldHandle, unsigned long newHandle, unsigned long federate,
                         DtReconnectStatus status) {
  setOldConnectionHandle(oldHandle);
  setNewConnectionHandle(newHandle);
  setFederateHandle(federate);
  setReconnectStatus(status);
}

void DtReconnectMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgPrintAttribute("Old connection Handle: ", oldConnectionHandle());
  DtMsgPrintAttribute("New connection Handle: ", newConnectionHandle());
  DtMsgPrintAttribute("Federate Handle: ", federateHandle());
  // A status outside the three cases keeps this label, and its number is still printed.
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
