/*
 * Stores a group id as NUL-terminated text in one item and hands it back as a pointer into the
 * message image, not a copy.
 */
#include "metadataFwderGroupId.h"

#include <cstring>

DtRtiMtdForwarderGroupId::DtRtiMtdForwarderGroupId(char* image, unsigned long available)
    : DtRtiMetadata(image, DtMetadataForwarderGroupId, available) {}

DtRtiMtdForwarderGroupId::DtRtiMtdForwarderGroupId(DtRtiMsg* msg) : DtRtiMetadata(msg, DtMetadataForwarderGroupId) {}

unsigned DtRtiMtdForwarderGroupId::get(char** text) const {
  if (!text) return 0;
  *text = nullptr;
  unsigned length = 0;
  char* payload = payloadOf(length);
  // Received bytes: a caller must be able to treat the id as a C string.
  if (!payload || length == 0 || payload[length - 1] != '\0') return 0;
  *text = payload;
  return length;
}

bool DtRtiMtdForwarderGroupId::set(char const* text, unsigned length) {
  // The NUL needs one more byte, so the longest length accepted is 2046.
  if (!text || length >= theMaxPayloadSize) return false;
  char* payload = payloadForWrite(
      length + 1u, "DtRtiMtdForwarderGroupId: Cannot add metadata to unknown DtRtiMsg object. Ignoring set operation.");
  if (!payload) return false;
  std::memset(payload, 0, length + 1u);
  // Copying stops at an early NUL; the rest stays zero but still counts in the length get returns.
  std::memcpy(payload, text, strnlen(text, length));
  return true;
}
