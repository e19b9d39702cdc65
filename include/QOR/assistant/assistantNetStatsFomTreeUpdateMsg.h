/*
 * Carries two class trees in one message, each flattened into lists that a reader joins by
 * position: entry i of the handles, the parents and the names describes one class. The accessors
 * come from macros and forward to the parameter objects behind the private pointers. Space for a
 * handle or parent list can be reserved through its count, while a name list takes its size when
 * it is set. The object and interaction halves share no field, so either can be read alone.
 */
#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 45: the object and interaction class trees of an LRC's FOM (the trailer's component id), each as three
// parallel lists in depth-first order from the root: class handle, parent handle (the root's is its own), name.
// Received by the assistant's server and peer. Every array has a count of its own.
class DtAssistantNetStatsFomTreeUpdateMsg : public DtAssistantTemplateMsg {
  // The statistics helpers expanded next open a private section and end with "public:", which is
  // what makes the name constants and accessors after them public.
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsFomTreeUpdateMsg, DtAssistantNetStatsFomTreeUpdateMsgKind)
  DT_ASSISTANT_NET_STATS_HELPERS

  static char const* const ObjectHandlesLengthName;
  static char const* const ObjectParentHandlesLengthName;
  static char const* const ObjectNamesLengthName;
  static char const* const InteractionHandlesLengthName;
  static char const* const InteractionParentHandlesLengthName;
  static char const* const InteractionNamesLengthName;
  static char const* const ObjectHandlesName;
  static char const* const InteractionHandlesName;
  static char const* const ObjectParentHandlesName;
  static char const* const InteractionParentHandlesName;
  static char const* const ObjectNamesName;
  static char const* const InteractionNamesName;

  DT_ASSISTANT_NET_STATS_COUNT(setObjectHandlesLength, getObjectHandlesLength, reserveSpaceForObjectHandlesLength,
                               myObjectHandlesLength)
  DT_ASSISTANT_NET_STATS_COUNT(setObjectParentHandlesLength, getObjectParentHandlesLength,
                               reserveSpaceForObjectParentHandlesLength, myObjectParentHandlesLength)
  // The name lists are sized by their setters; their counts have no reservation.
  DT_ASSISTANT_NET_STATS_BYTE_COUNT(setObjectNamesLength, getObjectNamesLength, myObjectNamesLength)
  DT_ASSISTANT_NET_STATS_COUNT(setInteractionHandlesLength, getInteractionHandlesLength,
                               reserveSpaceForInteractionHandlesLength, myInteractionHandlesLength)
  DT_ASSISTANT_NET_STATS_COUNT(setInteractionParentHandlesLength, getInteractionParentHandlesLength,
                               reserveSpaceForInteractionParentHandlesLength, myInteractionParentHandlesLength)
  DT_ASSISTANT_NET_STATS_BYTE_COUNT(setInteractionNamesLength, getInteractionNamesLength, myInteractionNamesLength)
  DT_ASSISTANT_NET_STATS_ARRAY(setObjectHandles, getObjectHandles, unsigned int, myObjectHandles)
  DT_ASSISTANT_NET_STATS_ARRAY(setInteractionHandles, getInteractionHandles, unsigned int, myInteractionHandles)
  DT_ASSISTANT_NET_STATS_ARRAY(setObjectParentHandles, getObjectParentHandles, unsigned int, myObjectParentHandles)
  DT_ASSISTANT_NET_STATS_ARRAY(setInteractionParentHandles, getInteractionParentHandles, unsigned int,
                               myInteractionParentHandles)
  DT_ASSISTANT_NET_STATS_NAMES(setObjectNames, getObjectNames, myObjectNames)
  DT_ASSISTANT_NET_STATS_NAMES(setInteractionNames, getInteractionNames, myInteractionNames)

 private:
  // The pointers start null and the accessors dereference them without a test, so all twelve must
  // point to parameter objects before any accessor is called.
  DtAssistantCountParam* myObjectHandlesLength = nullptr;
  DtAssistantCountParam* myObjectParentHandlesLength = nullptr;
  // Bytes, not names: "A" and "BC" take 2 + 3 = 5 with their NULs. The setter and getter pass 16
  // bits, so 65535 is the largest value they can carry.
  DtAssistantCountParam* myObjectNamesLength = nullptr;
  DtAssistantCountParam* myInteractionHandlesLength = nullptr;
  DtAssistantCountParam* myInteractionParentHandlesLength = nullptr;
  DtAssistantCountParam* myInteractionNamesLength = nullptr;
  DtAssistantU32ArrayParam* myObjectHandles = nullptr;
  DtAssistantU32ArrayParam* myInteractionHandles = nullptr;
  // With root 1, its children 2 and 4, and 3 below 2, the handles are 1, 2, 3, 4 and the parents
  // 1, 1, 2, 1. Setting or reading these through a std::set would leave only 1, 2 and lose the
  // match by position.
  DtAssistantU32ArrayParam* myObjectParentHandles = nullptr;
  DtAssistantU32ArrayParam* myInteractionParentHandles = nullptr;
  // The getters append without clearing, so names must be read into an empty container for index i
  // to match handle i.
  DtAssistantCharArrayParam* myObjectNames = nullptr;
  DtAssistantCharArrayParam* myInteractionNames = nullptr;
};
