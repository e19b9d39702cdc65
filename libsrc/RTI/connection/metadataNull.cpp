/*
 * Presence is the whole content of this item: it has no payload, so `get` only looks for its
 * header and `set` only adds one.
 */
#include "metadataNull.h"

DtRtiMtdNull::DtRtiMtdNull(char* image, unsigned long available) : DtRtiMetadata(image, DtMetadataNull, available) {
  myPayloadAlignment = 1;
}

DtRtiMtdNull::DtRtiMtdNull(DtRtiMsg* msg) : DtRtiMetadata(msg, DtMetadataNull) { myPayloadAlignment = 1; }

bool DtRtiMtdNull::get() const { return getHeaderByType() != nullptr; }

bool DtRtiMtdNull::set() {
  // An item already there is left as it is, so calling this twice does not add a second one.
  if (getHeaderByType()) return true;
  return payloadForWrite(0, "DtRtiMtdNull: Cannot add metadata to unknown DtRtiMsg object. Ignoring set operation.") !=
         nullptr;
}
