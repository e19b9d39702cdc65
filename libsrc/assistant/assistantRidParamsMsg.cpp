/*
 * Gives typed access to a message about RID parameters: a flag that marks it as a request, a
 * federate handle and three texts, namely the RID file name, the parameters and the federation.
 * Numbers are reached by field index and texts by tail index, so a setter and its getter agree
 * only while they name the same one. The size and pointer methods serve code that works on the raw
 * characters.
 */
#include <QOR/assistant/assistantRidParamsMsg.h>

void DtAssistantRidParamsMsg::setIsRequest(bool request) { setFieldValue(RequestField, request ? 1 : 0); }

bool DtAssistantRidParamsMsg::isRequest() const { return fieldValue(RequestField) != 0; }

void DtAssistantRidParamsMsg::setFederateHandle(unsigned int handle) { setFieldValue(FederateHandleField, handle); }

unsigned int DtAssistantRidParamsMsg::federateHandle() const {
  return static_cast<unsigned int>(fieldValue(FederateHandleField));
}

void DtAssistantRidParamsMsg::setRidFilename(QORRti::DtFilename const& file) { setTailText(RidFilenameTail, file); }

// The file name is stored through the same setTailText() as the plain texts; only the reading side
// differs, to return a DtFilename.
QORRti::DtFilename DtAssistantRidParamsMsg::ridFilename() const { return tailFilename(RidFilenameTail); }

void DtAssistantRidParamsMsg::setRidParams(QORRti::DtString const& parameters) {
  setTailText(RidParametersTail, parameters);
}

// The caller's string is assigned, not appended to, so what it held before is lost.
void DtAssistantRidParamsMsg::getRidParams(QORRti::DtString& parameters) const {
  parameters = tailText(RidParametersTail);
}

void DtAssistantRidParamsMsg::setFederation(QORRti::DtString const& federation) {
  setTailText(FederationTail, federation);
}

QORRti::DtString DtAssistantRidParamsMsg::federation() const { return tailText(FederationTail); }

// The pointer from netRep() is cast, not copied: what is written through the result changes this
// message, and the caller does not own it.
DtNetAssistantRidParamsMsg* DtAssistantRidParamsMsg::netAssistantRidParamsMsg() {
  return reinterpret_cast<DtNetAssistantRidParamsMsg*>(netRep());
}

DtNetAssistantRidParamsMsg const* DtAssistantRidParamsMsg::netAssistantRidParamsMsg() const {
  return reinterpret_cast<DtNetAssistantRidParamsMsg const*>(netRep());
}

void DtAssistantRidParamsMsg::setRidFilenameSize(unsigned long size) { setTailSize(RidFilenameTail, size); }

unsigned long DtAssistantRidParamsMsg::ridFilenameSize() const { return tailSize(RidFilenameTail); }

char const* DtAssistantRidParamsMsg::ridFilenamePtr() const { return tailPtr(RidFilenameTail); }

char* DtAssistantRidParamsMsg::ridFilenamePtr() { return tailPtr(RidFilenameTail); }

void DtAssistantRidParamsMsg::setRidParametersSize(unsigned long size) { setTailSize(RidParametersTail, size); }

unsigned long DtAssistantRidParamsMsg::ridParametersSize() const { return tailSize(RidParametersTail); }

char const* DtAssistantRidParamsMsg::ridParametersPtr() const { return tailPtr(RidParametersTail); }

char* DtAssistantRidParamsMsg::ridParametersPtr() { return tailPtr(RidParametersTail); }

void DtAssistantRidParamsMsg::setFederationSize(unsigned long size) { setTailSize(FederationTail, size); }

unsigned long DtAssistantRidParamsMsg::federationSize() const { return tailSize(FederationTail); }

char const* DtAssistantRidParamsMsg::federationPtr() const { return tailPtr(FederationTail); }

// Chosen on a non-const message and lets the caller write the characters directly; the size has
// its own setter, setFederationSize().
char* DtAssistantRidParamsMsg::federationPtr() { return tailPtr(FederationTail); }
