/*
 * Reads and writes one federate's state report, made of a 75-byte fixed part followed by texts
 * packed end to end. The size of each text sits in the fixed part, and a text's position is found
 * by adding up the sizes before it. Changing one text therefore moves those behind it, and the
 * size fields must agree with the bytes at all times.
 */
#include <QOR/assistant/assistantFederateStateMsg.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <cstring>

namespace W = DtAssistantStateWire;

// Running counts: sent as 65535 with a warning, as a refusal would lose the whole report (issue 35).
void DtAssistantFederateStateMsg::setNumInitiatedTests(unsigned int n) {
  setFieldValue(NumInitiated, W::saturate16(n, "NumInitiatedTests"));
}

void DtAssistantFederateStateMsg::setNumTestReports(unsigned int n) {
  setFieldValue(NumReports, W::saturate16(n, "NumTestReports"));
}

long DtAssistantFederateStateMsg::tailOffset(Text t) const {
  // With a first text of 4 bytes, the second starts at 75 + 4 = 79.
  long at = 75;
  for (int i = FederationNameText; i < t; ++i) at += tailSize(static_cast<Text>(i));
  return at;
}

QORRti::DtString DtAssistantFederateStateMsg::tailText(Text t) const {
  unsigned int size = tailSize(t);
  // A size of 1 is a lone NUL and 0 is no text, so both read as empty, as does a text that would
  // run past the body.
  if (size < 2 || tailOffset(t) + size > W::bodyEnd(*this)) return QORRti::DtString();
  return W::text(tailPtr(t), size);
}

void DtAssistantFederateStateMsg::setTailText(Text t, QORRti::DtString const& text) {
  // The size counts the NUL and is checked before the message changes.
  unsigned int newSize =
      W::fit16(static_cast<unsigned long>(text.length()) + 1, layout().fields[FederationNameSize + t].name);
  // The region is resized while the size field still holds the old size; setting the field first
  // would lose it.
  W::resizeRegion(*this, tailOffset(t), tailSize(t), newSize);
  setFieldValue(FederationNameSize + t, newSize);
  if (newSize > 1) std::memcpy(bytes() + tailOffset(t), text.c_str(), newSize);
}

bool DtAssistantFederateStateMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantTableMsg::wellFormed(why)) return false;
  // The host name is the last text, so its end is the end of them all.
  long end = tailOffset(FederateHostNameText) + tailSize(FederateHostNameText);
  if (end > W::bodyEnd(*this)) {
    why = QORRti::DtString("AssistantFederateStateMsg: texts of ") + QORRti::DtString(static_cast<int>(end - 75)) +
          " bytes run past the end of the message body";
    return false;
  }
  return true;
}

void DtAssistantFederateStateMsg::printData() const {
  QORRti::DtDumpInteger("Connection ID:", static_cast<long>(connectionId()));
  QORRti::DtDumpString("Federation Name:", federationName());
  QORRti::DtDumpString("Federate Type:", federateType());
  QORRti::DtDumpString("Federate Name:", federateName());
  QORRti::DtDumpInteger("Federate Handle:", static_cast<long>(federateHandle()));
  QORRti::DtDumpString("Federate Host IP:", federateHostIp().toDtString(false));
  QORRti::DtDumpString("Federate Hostname:", federateHostName());
  QORRti::DtDumpBoolean("Is Reconnecting:", isReconnecting(), 0);
  QORRti::DtDumpBoolean("Is Disconnected:", isDisconnected(), 0);
  QORRti::DtDumpBoolean("Is Removal:", isRemoval(), 0);
  QORRti::DtDumpBoolean("Is Test Enabled:", isTestEnabled(), 0);
  QORRti::DtDumpBoolean("Is Test In Progress:", isTestInProgress(), 0);
  QORRti::DtDumpBoolean("Is Continuous Test:", isContinuousTest(), 0);
  QORRti::DtDumpInteger("Number of Initiated Tests:", static_cast<long>(numInitiatedTests()));
  QORRti::DtDumpInteger("Number of Test Reports:", static_cast<long>(numTestReports()));
}
