/*
 * Keeps a 4-byte id in network byte order in a message's metadata. Adding the item through `set`
 * also flags the message's network header, while `get` reads the id alone and leaves that flag
 * unread.
 */
#include "metadataTestId.h"

#include <QOR/qzutil/qzNetTypes.h>

#include <cstring>

#include "rtiMsg.h"

namespace {
unsigned const thePayloadSize = 4;
}

DtRtiMtdTestId::DtRtiMtdTestId(char* image, unsigned long available)
    : DtRtiMetadata(image, DtMetadataTestId, available) {
  myPayloadAlignment = 3;
}

DtRtiMtdTestId::DtRtiMtdTestId(DtRtiMsg* msg) : DtRtiMetadata(msg, DtMetadataTestId) { myPayloadAlignment = 3; }

bool DtRtiMtdTestId::get(unsigned& id) const {
  char const* payload = payloadOfSize(thePayloadSize);
  if (!payload) return false;
  QORRti::DtNetU32 value;
  std::memcpy(&value, payload, sizeof value);
  id = value;
  return true;
}

bool DtRtiMtdTestId::set(unsigned id) {
  // Must be asked before `payloadForWrite`, which adds a missing item: asked afterwards, the
  // header would be found and the flag below would not be set.
  bool added = getHeaderByType() == nullptr;
  char* payload = payloadForWrite(
      thePayloadSize, "DtRtiMtdTestId: Cannot add metadata to unknown DtRtiMsg object. Ignoring set operation.");
  if (!payload) return false;
  QORRti::DtNetU32 value(id);
  std::memcpy(payload, &value, sizeof value);
  // Overwriting the id of an item already present leaves the flag untouched.
  if (added) DtRtiMsg::netHeader(myMsgAddr)->setIsTestMgrMessage(true);
  return true;
}
