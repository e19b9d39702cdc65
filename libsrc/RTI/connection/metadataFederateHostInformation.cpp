/*
 * Packs a federate's tick period, processing model and type text into one item payload, in that
 * order, with the text length ahead of the text. Reading checks both lengths before it touches the
 * caller's structure.
 */
#include "metadataFederateHostInformation.h"

#include <QOR/qzutil/qzNetTypes.h>

#include <cstring>

namespace {
unsigned const theFixedPart = 12;
}

unsigned DtRtiMtdFederateHostInformation::DtFederateHostInformation::size() const {
  unsigned text = static_cast<unsigned>(myFederateType.length()) + 1u;
  // Adding 3 and clearing the low two bits rounds up: a 5-character type needs 12 + 6 = 18 bytes
  // and takes 20.
  return (theFixedPart + text + 3u) & ~3u;
}

DtRtiMtdFederateHostInformation::DtRtiMtdFederateHostInformation(char* image, unsigned long available)
    : DtRtiMetadata(image, DtMetadataFederateHostInformation, available) {
  myPayloadAlignment = 3;
}

DtRtiMtdFederateHostInformation::DtRtiMtdFederateHostInformation(DtRtiMsg* msg)
    : DtRtiMetadata(msg, DtMetadataFederateHostInformation) {
  myPayloadAlignment = 3;
}

bool DtRtiMtdFederateHostInformation::get(DtFederateHostInformation& info) const {
  unsigned length = 0;
  char const* payload = payloadOf(length);
  if (!payload || length < theFixedPart) return false;
  QORRti::DtNetFloat32 tick;
  QORRti::DtNetU32 model, textLength;
  std::memcpy(&tick, payload, 4);
  std::memcpy(&model, payload + 4, 4);
  std::memcpy(&textLength, payload + 8, 4);
  unsigned long stated = static_cast<unsigned int>(textLength);
  // The text length comes from the payload itself, so it is held against the real size: a 20-byte
  // payload allows at most 8.
  if (stated + theFixedPart > length) return false;
  char const* text = payload + theFixedPart;
  // The text ends at its NUL or at the stated length, whichever comes first.
  unsigned long n = stated == 0 ? 0 : strnlen(text, stated);
  info.myAverageTickPeriod = tick;
  info.myProcessingModel = model;
  info.myFederateType = QORRti::DtString(text, static_cast<int>(n));
  return true;
}

bool DtRtiMtdFederateHostInformation::set(DtFederateHostInformation const& info) {
  unsigned length = info.size();
  // An existing item can be rewritten only at the same rounded size; types of 4 to 7 characters
  // all take 20 bytes.
  char* payload = payloadForWrite(length, nullptr);
  if (!payload) return false;
  unsigned text = static_cast<unsigned>(info.myFederateType.length());
  QORRti::DtNetFloat32 tick(info.myAverageTickPeriod);
  QORRti::DtNetU32 model(info.myProcessingModel), textLength(text + 1u);
  // The zeros supply the NUL and the fill bytes, as the text is copied without its terminator.
  std::memset(payload, 0, length);
  std::memcpy(payload, &tick, 4);
  std::memcpy(payload + 4, &model, 4);
  std::memcpy(payload + 8, &textLength, 4);
  if (text) std::memcpy(payload + theFixedPart, info.myFederateType.string(), text);
  return true;
}
