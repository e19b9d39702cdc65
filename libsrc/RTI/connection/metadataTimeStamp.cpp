/*
 * Reads and writes one time stamp item of 10 bytes: an 8-byte network double, then the 2-byte item
 * type. The type is chosen by the caller, so one class serves several kinds of stamp. The static
 * `get` overloads read from a raw image by way of a temporary view.
 */
#include "metadataTimeStamp.h"

#include <QOR/qzutil/qzNetTypes.h>

#include <cstring>

DtRtiMtdTimeStamp::DtRtiMtdTimeStamp(DtMetadataTypes_e type, char* image, unsigned long available)
    : DtRtiMetadata(image, type, available) {
  myPayloadAlignment = 3;
}

DtRtiMtdTimeStamp::DtRtiMtdTimeStamp(DtMetadataTypes_e type, DtRtiMsg* msg) : DtRtiMetadata(msg, type) {
  myPayloadAlignment = 3;
}

bool DtRtiMtdTimeStamp::get(double& time) const {
  char const* payload = payloadOfSize(theSizeOfASingleEntry);
  if (!payload) return false;
  // Only the first 8 of the 10 bytes are used; the type repeated behind them is not compared with
  // this item's type.
  QORRti::DtNetFloat64 value;
  std::memcpy(&value, payload, sizeof value);
  time = value;
  return true;
}

bool DtRtiMtdTimeStamp::set(double const& time) {
  char* payload =
      payloadForWrite(theSizeOfASingleEntry,
                      "DtRtiMtdTimeStamp: Cannot add metadata to unknown DtRtiMsg object. Ignoring set operation.");
  if (!payload) return false;
  QORRti::DtNetFloat64 value(time);
  QORRti::DtNetU16 type(static_cast<unsigned short>(myMetaDataType));
  std::memcpy(payload, &value, sizeof value);
  std::memcpy(payload + sizeof value, &type, sizeof type);
  return true;
}

bool DtRtiMtdTimeStamp::get(DtMetadataTypes_e type, char const* image, double& time) {
  return get(type, image, theUnbounded, time);
}

bool DtRtiMtdTimeStamp::get(DtMetadataTypes_e type, char const* image, unsigned long available, double& time) {
  // The cast is needed because the constructor takes a writable image; only the const `get` is
  // called on the view, and it copies out of the payload.
  DtRtiMtdTimeStamp view(type, const_cast<char*>(image), available);
  return view.get(time);
}
