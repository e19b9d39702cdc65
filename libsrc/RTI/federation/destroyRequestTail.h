#pragma once

// The name alone cannot tell whose destroy an answer is: every federate of the dorazad hears every destroy
// answer, and two requests for one name may be in flight at once. A destroy request therefore carries, behind
// its fixed fields, the requester's connection id and a request number, and the dorazad's answer carries the
// same pair behind its own. Peers that do not know the tail never read past the fixed fields; an answer
// without a tail (from such a dorazad) is matched by name alone.
//
// The fixed name field of both messages holds 63 characters, a federation name up to 254 (the create's field):
// the whole name follows the pair, a 16-bit length and its bytes, so that a longer name is destroyed and its
// answer recognised. Peers that read only the pair see the shortened name as before.

#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzString.h>

#include <cstring>

#include "rtiMsgs.h"

namespace DtDestroyRequestTail {

// Where the tail starts: right behind the fixed fields of each message.
unsigned long const theRequestAt = 88;
unsigned long const theAnswerAt = 92;
unsigned long const theSize = 8;
// The characters the fixed name field keeps.
int const theFixedNameLength = 63;
unsigned long const theNameLengthSize = 2;

struct Tail {
  unsigned int connection = 0;
  unsigned int request = 0;
  // The whole federation name; empty when the message carries none.
  QORRti::DtString name;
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
  unsigned long const named = tail.name.isEmpty() ? 0 : theNameLengthSize + tail.name.length();
  msg.adjustBytes(static_cast<int>(at), static_cast<int>(theSize + named));
  QORRti::DtNetU32 const words[2] = {tail.connection, tail.request};
  std::memcpy(msg.bytes() + at, words, theSize);
  if (!named) return;
  QORRti::DtNetU16 const length = static_cast<unsigned short>(tail.name.length());
  std::memcpy(msg.bytes() + at + theSize, &length, theNameLengthSize);
  std::memcpy(msg.bytes() + at + theSize + theNameLengthSize, tail.name.string(),
              static_cast<std::size_t>(tail.name.length()));
}

// The tail of a received message, when it has one. A whole name is taken only when its length fits the bytes
// there and it begins with the fixed field's text (fixed): otherwise the tail's name stays empty.
inline bool read(DtRtiMsg const& msg, unsigned long at, Tail& tail,
                 QORRti::DtString const& fixed = QORRti::DtString()) {
  unsigned long const body = bodyLength(msg);
  if (body < at + theSize) return false;
  QORRti::DtNetU32 words[2];
  std::memcpy(words, msg.bytes() + at, theSize);
  tail.connection = words[0];
  tail.request = words[1];
  tail.name = QORRti::DtString();
  unsigned long const nameAt = at + theSize;
  if (body < nameAt + theNameLengthSize) return true;
  QORRti::DtNetU16 length;
  std::memcpy(&length, msg.bytes() + nameAt, theNameLengthSize);
  unsigned long const n = static_cast<unsigned short>(length);
  if (n == 0 || n > body - nameAt - theNameLengthSize) return true;
  QORRti::DtString const name(msg.bytes() + nameAt + theNameLengthSize, static_cast<int>(n));
  if (name.length() != static_cast<int>(n)) return true;
  int const kept = n < static_cast<unsigned long>(theFixedNameLength) ? static_cast<int>(n) : theFixedNameLength;
  if (fixed.length() != kept || std::strncmp(fixed.string(), name.string(), static_cast<std::size_t>(kept)) != 0)
    return true;
  tail.name = name;
  return true;
}

// The federation a message names: the whole name of its tail where it carries one, else its fixed field.
inline QORRti::DtString fullName(Tail const& tail, QORRti::DtString const& fixed) {
  return tail.name.isEmpty() ? fixed : tail.name;
}

}  // namespace DtDestroyRequestTail
