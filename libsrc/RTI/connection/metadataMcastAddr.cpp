/*
 * Stores a multicast address in a message's metadata and reads it back. The payload is 20 bytes in
 * network types: 16 for the address as a 128-bit number, then 4 for its family. `set` gets room
 * for the item through the base class and copies both parts in; `get` copies them out in the same
 * order, so the two must change together. No port is kept, and the address read back gets port 0.
 */
#include "metadataMcastAddr.h"

#include <QOR/qzutil/qzNetTypes.h>

#include <cstring>

namespace {
// The address as the protocol's other address fields hold it, then its family.
unsigned const thePayloadSize = 20;
}  // namespace

DtRtiMtdMcastAddr::DtRtiMtdMcastAddr(char* image, unsigned long available)
    : DtRtiMetadata(image, DtMetadataMcastAddr, available) {
  myPayloadAlignment = 7;
}

DtRtiMtdMcastAddr::DtRtiMtdMcastAddr(DtRtiMsg* msg) : DtRtiMetadata(msg, DtMetadataMcastAddr) {
  myPayloadAlignment = 7;
}

bool DtRtiMtdMcastAddr::get(QORRti::DtInetAddr& addr) const {
  char const* payload = payloadOfSize(thePayloadSize);
  if (!payload) return false;
  QORRti::DtNetU128 value;
  QORRti::DtNetU32 family;
  std::memcpy(&value, payload, sizeof value);
  std::memcpy(&family, payload + sizeof value, sizeof family);
  // A family other than IPv4, even an unknown number, is read as IPv6.
  QORRti::DtInetUtils::DtInetAddrFamily f = static_cast<unsigned int>(family) == QORRti::DtInetUtils::DtInetAddrIPv4
                                                ? QORRti::DtInetUtils::DtInetAddrIPv4
                                                : QORRti::DtInetUtils::DtInetAddrIPv6;
  addr = QORRti::DtInetAddr(static_cast<QORRti::DtU128>(value), f, 0);
  return true;
}

bool DtRtiMtdMcastAddr::set(QORRti::DtInetAddr const& addr) {
  char* payload = payloadForWrite(
      thePayloadSize, "DtRtiMtdMcastAddr: Cannot add metadata to unknown DtRtiMsg object. Ignoring set operation.");
  if (!payload) return false;
  QORRti::DtNetU128 value(addr.toU128());
  QORRti::DtNetU32 family(static_cast<unsigned int>(addr.family()));
  std::memcpy(payload, &value, sizeof value);
  std::memcpy(payload + sizeof value, &family, sizeof family);
  return true;
}
