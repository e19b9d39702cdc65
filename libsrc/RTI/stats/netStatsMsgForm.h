#pragma once

#include <atomic>
#include <typeinfo>

#include "rtiMsg.h"
#include "valueMsgs.h"

// The update or interaction that a message of such a kind is, or null. The dynamic type of the last message that
// was one is remembered: a message of the same type (nearly all of them) needs a comparison of two pointers, not a
// dynamic_cast. Any thread may ask; the remembered type is only ever one that passed the cast.
template <class Form>
Form const* dtNetStatsMsgAs(DtRtiMsg const& message) {
  static std::atomic<std::type_info const*> theKnownType{nullptr};
  std::type_info const* const type = &typeid(message);
  if (type == theKnownType.load(std::memory_order_relaxed)) return static_cast<Form const*>(&message);
  Form const* const form = dynamic_cast<Form const*>(&message);
  if (form) theKnownType.store(type, std::memory_order_relaxed);
  return form;
}

// The kinds that DtRtiMsg::isUpdateMsgType and isInteractionMsgType accept, for a kind already read: no further
// call to the message for it.
constexpr bool dtNetStatsUpdateKind(DtRtiMsgKind kind) {
  return kind == DtUpdateRoMsgKind || kind == DtDdmUpdateRoMsgKind || kind == DtUpdateTsoMsgKind ||
         kind == DtDdmUpdateTsoMsgKind;
}
constexpr bool dtNetStatsInteractionKind(DtRtiMsgKind kind) {
  return kind == DtInteractionRoMsgKind || kind == DtDdmInteractionRoMsgKind || kind == DtInteractionTsoMsgKind ||
         kind == DtDdmInteractionTsoMsgKind;
}

inline DtUpdateMsg const* dtNetStatsUpdateOf(DtRtiMsg const& message, DtRtiMsgKind kind) {
  return dtNetStatsUpdateKind(kind) ? dtNetStatsMsgAs<DtUpdateMsg>(message) : nullptr;
}

inline DtInteractionMsg const* dtNetStatsInteractionOf(DtRtiMsg const& message, DtRtiMsgKind kind) {
  return dtNetStatsInteractionKind(kind) ? dtNetStatsMsgAs<DtInteractionMsg>(message) : nullptr;
}

inline DtUpdateMsg const* dtNetStatsUpdateOf(DtRtiMsg const& message) {
  return message.isUpdateMsgType() ? dtNetStatsMsgAs<DtUpdateMsg>(message) : nullptr;
}

inline DtInteractionMsg const* dtNetStatsInteractionOf(DtRtiMsg const& message) {
  return message.isInteractionMsgType() ? dtNetStatsMsgAs<DtInteractionMsg>(message) : nullptr;
}
