/*
 * Carries two independent shutdown flags, each written as 1 or 0 and read as true when nonzero.
 */
#include <QOR/assistant/assistantShutdownMsg.h>

namespace {
constexpr int theForce = 0;
constexpr int theFromTool = 1;
}  // namespace

// Leaves the force flag alone: true here and false in setForceShutdown() give 0 in field 0 and 1
// in field 1.
void DtAssistantShutdownMsg::setIsAssistantToAssistant(bool fromTool) { setFieldValue(theFromTool, fromTool ? 1 : 0); }

bool DtAssistantShutdownMsg::isAssistantToAssistant() const { return fieldValue(theFromTool) != 0; }

void DtAssistantShutdownMsg::setForceShutdown(bool force) { setFieldValue(theForce, force ? 1 : 0); }

bool DtAssistantShutdownMsg::isForceShutdown() const { return fieldValue(theForce) != 0; }

DtNetAssistantShutdownMsg* DtAssistantShutdownMsg::netAssistantShutdownMsg() {
  return reinterpret_cast<DtNetAssistantShutdownMsg*>(bytes());
}

DtNetAssistantShutdownMsg const* DtAssistantShutdownMsg::netAssistantShutdownMsg() const {
  return reinterpret_cast<DtNetAssistantShutdownMsg const*>(bytes());
}
