/*
 * Chooses by the low byte of the kind alone, so higher bits make no difference; a kind not listed
 * gets false.
 */
#include "priorityLane.h"

#include "rtiMsgKinds.h"

bool DtTakesPriorityLane(unsigned kind) {
  switch (kind & 0xFF) {
    case DtCreateResponseMsgKind:
    case DtJoinResponseMsgKind:
    case DtDestroyResponseMsgKind:
    case DtSyncPointMsgKind:
    case DtResignRespMsgKind:
      return true;
    default:
      return false;
  }
}
