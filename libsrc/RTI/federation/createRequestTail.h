#pragma once

// A create answer names only the connection it is for, so the late answer of a create that timed out would end
// the next create's wait on that connection with its own verdict: a create of a federation that exists reported
// as made. A create request therefore carries, behind its fields, the requester's connection id and a request
// number, and the dorazad's answer the same pair behind its own. Peers that do not know the pair never read past
// the fields; an answer without it (from such a dorazad) is matched by its connection alone.

#include "destroyRequestTail.h"
#include "rtiTableMsg.h"

namespace DtCreateRequestTail {

// Where a message's fields end, and so where the pair starts.
inline unsigned long fieldsEnd(DtRtiTableMsg const& msg) { return msg.areaOffset(msg.layout().numAreas); }

inline void append(DtRtiTableMsg& msg, unsigned int connection, unsigned int request) {
  DtDestroyRequestTail::append(msg, fieldsEnd(msg), {connection, request, QORRti::DtString()});
}

// The pair of a received message, when it carries one.
inline bool read(DtRtiTableMsg const& msg, DtDestroyRequestTail::Tail& tail) {
  return DtDestroyRequestTail::read(msg, fieldsEnd(msg), tail);
}

}  // namespace DtCreateRequestTail
