#include <QOR/assistant/assistantNetStatsFomTreeUpdateMsg.h>

char const* const DtAssistantNetStatsFomTreeUpdateMsg::ObjectHandlesLengthName = "ObjectHandlesLength";
char const* const DtAssistantNetStatsFomTreeUpdateMsg::ObjectParentHandlesLengthName = "ObjectParentHandlesLength";
char const* const DtAssistantNetStatsFomTreeUpdateMsg::ObjectNamesLengthName = "ObjectNamesLength";
char const* const DtAssistantNetStatsFomTreeUpdateMsg::InteractionHandlesLengthName = "InteractionHandlesLength";
char const* const DtAssistantNetStatsFomTreeUpdateMsg::InteractionParentHandlesLengthName =
    "InteractionParentHandlesLength";
char const* const DtAssistantNetStatsFomTreeUpdateMsg::InteractionNamesLengthName = "InteractionNamesLength";
char const* const DtAssistantNetStatsFomTreeUpdateMsg::ObjectHandlesName = "ObjectHandles";
char const* const DtAssistantNetStatsFomTreeUpdateMsg::InteractionHandlesName = "InteractionHandles";
char const* const DtAssistantNetStatsFomTreeUpdateMsg::ObjectParentHandlesName = "ObjectParentHandles";
char const* const DtAssistantNetStatsFomTreeUpdateMsg::InteractionParentHandlesName = "InteractionParentHandles";
char const* const DtAssistantNetStatsFomTreeUpdateMsg::ObjectNamesName = "ObjectNames";
char const* const DtAssistantNetStatsFomTreeUpdateMsg::InteractionNamesName = "InteractionNames";

// The arrays do not follow the order of their counts: handles of both trees, parents of both, names of both.
void DtAssistantNetStatsFomTreeUpdateMsg::addAllParameters() {
  addParameter(myObjectHandlesLength = new DtAssistantCountParam(ObjectHandlesLengthName));
  addParameter(myObjectParentHandlesLength = new DtAssistantCountParam(ObjectParentHandlesLengthName));
  addParameter(myObjectNamesLength = new DtAssistantCountParam(ObjectNamesLengthName));
  addParameter(myInteractionHandlesLength = new DtAssistantCountParam(InteractionHandlesLengthName));
  addParameter(myInteractionParentHandlesLength = new DtAssistantCountParam(InteractionParentHandlesLengthName));
  addParameter(myInteractionNamesLength = new DtAssistantCountParam(InteractionNamesLengthName));
  addParameter(myObjectHandles = new DtAssistantU32ArrayParam(ObjectHandlesName, myObjectHandlesLength));
  addParameter(myInteractionHandles = new DtAssistantU32ArrayParam(InteractionHandlesName, myInteractionHandlesLength));
  addParameter(myObjectParentHandles =
                   new DtAssistantU32ArrayParam(ObjectParentHandlesName, myObjectParentHandlesLength));
  addParameter(myInteractionParentHandles =
                   new DtAssistantU32ArrayParam(InteractionParentHandlesName, myInteractionParentHandlesLength));
  addParameter(myObjectNames = new DtAssistantCharArrayParam(ObjectNamesName, myObjectNamesLength));
  addParameter(myInteractionNames = new DtAssistantCharArrayParam(InteractionNamesName, myInteractionNamesLength));
}
