#pragma once

// The name alone cannot tell whose destroy an answer is: every federate of the dorazad hears every destroy
// answer, and two requests for one name may be in flight at once. A destroy request therefore carries, behind
// its fixed fields, the requester's connection id and a request number, and the dorazad's answer carries the
// same pair behind its own. Peers that do not know the tail never read past the fixed fields; an answer
// without a tail (from such a dorazad) is matched by name alone.

#include <QOR/qzutil/qzNetTypes.h>

#include <cstring>

#include "rtiMsgs.h"

namespace DtDestroyRequestTail {

// Where the tail starts: right behind the fixed fields of each message.
unsigned long const theRequestAt = 88;
unsigned long const theAnswerAt = 92;
unsigned long const theSize = 8;

struct Tail {
  unsigned int connection = 0;
  unsigned int request = 0;
};

// The bytes of the message itself, a metadata trailer left out.
inline unsigned long bodyLength(DtRtiMsg const& msg) {
  unsigned long length = static_cast<unsigned long>(msg.length());
  unsigned long metadata = msg.isMetadataPresent() ? DtRtiMsg::metadataSize(msg.bytes()) : 0;
  return metadata < length ? length - metadata : 0;
}

// Appends the tail to a message that holds only its fixed fields.
inline void append(DtRtiMsg& msg, unsigned long at, Tail const& tail) {
  if (static_cast<unsigned long>(msg.length()) != at) return;
  msg.adjustBytes(static_cast<int>(at), static_cast<int>(theSize));
  QORRti::DtNetU32 const words[2] = {tail.connection, tail.request};
  std::memcpy(msg.bytes() + at, words, theSize);
}

// The tail of a received message, when it has one.
inline bool read(DtRtiMsg const& msg, unsigned long at, Tail& tail) {
  if (bodyLength(msg) < at + theSize) return false;
  QORRti::DtNetU32 words[2];
  std::memcpy(words, msg.bytes() + at, theSize);
  tail.connection = words[0];
  tail.request = words[1];
  return true;
}

}  // namespace DtDestroyRequestTail
