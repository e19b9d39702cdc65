/*
 * Carries the transport in the item's length field instead of a payload, so `get` and `set` go
 * through the base class's length-as-value calls.
 */
#include "metadataTransportType.h"

QORRti::DtTransportType DtRtiMtdTransportType::theDefaultTransportType = QORRti::DtReliable;

DtRtiMtdTransportType::DtRtiMtdTransportType(char* image, unsigned long available)
    : DtRtiMetadata(image, DtMetadataTransportType, available) {}

DtRtiMtdTransportType::DtRtiMtdTransportType(DtRtiMsg* msg) : DtRtiMetadata(msg, DtMetadataTransportType) {}

bool DtRtiMtdTransportType::get(QORRti::DtTransportType& type) const {
  unsigned value = 0;
  if (!getLengthAsValue(value)) return false;
  // The number comes from the message, so it is checked before the cast to the enum; on false,
  // `type` keeps the caller's value.
  if (value != QORRti::DtBestEffort && value != QORRti::DtReliable) return false;
  type = static_cast<QORRti::DtTransportType>(value);
  return true;
}

bool DtRtiMtdTransportType::set(QORRti::DtTransportType type) {
  // The value is cut to 16 bits: 0x10001 would be stored as 1.
  return setLengthAsValue(static_cast<unsigned>(type) & 0xFFFFu);
}
