#pragma once

#include <QOR/qzutil/qzNetTypes.h>

#include <cstring>
#include <vector>

#include "metadata.h"
#include "rtiMsg.h"

// A bare message of any size (header and zero body bytes) to hang a trailer on.
class PlainTestMsg : public DtRtiMsg {
 public:
  explicit PlainTestMsg(int size) { initDtRtiMsg(size, DtAliveMsgKind, nullptr); }
  DtRtiMsg* clone(bool) const override { return nullptr; }
  DtRtiMsgKind internalDtRtiMsgKind() const override { return DtAliveMsgKind; }
};

inline unsigned short u16At(char const* image, int offset) {
  QORRti::DtNetU16 v;
  std::memcpy(&v, image + offset, 2);
  return v;
}

inline unsigned int u32At(char const* image, int offset) {
  QORRti::DtNetU32 v;
  std::memcpy(&v, image + offset, 4);
  return v;
}

inline void putU16(char* image, int offset, unsigned short value) {
  QORRti::DtNetU16 v(value);
  std::memcpy(image + offset, &v, 2);
}

inline void putU32(char* image, int offset, unsigned int value) {
  QORRti::DtNetU32 v(value);
  std::memcpy(image + offset, &v, 4);
}

// The message's bytes, exactly as long as the message.
inline std::vector<char> imageOf(DtRtiMsg const& msg) {
  return std::vector<char>(msg.bytes(), msg.bytes() + msg.length());
}

// Offset of a header pointer inside a message.
inline int offsetOf(DtRtiMsg const& msg, DtMetadataHeader_s const* header) {
  return static_cast<int>(reinterpret_cast<char const*>(header) - msg.bytes());
}
