#include <QOR/assistant/assistantConnectionAssocData.h>
#include <QOR/qzutil/qzPrintUtil.h>

namespace {

void line(std::ostream& out, char const* label, QORRti::DtString const& value) {
  QORRti::DtPrintAndIndent(out, label, 20);
  out << value.c_str() << "\n";
}
void line(std::ostream& out, char const* label, bool value) { line(out, label, QORRti::DtString(value ? "TRUE" : "FALSE")); }
void line(std::ostream& out, char const* label, int value) {
  line(out, label, QORRti::DtString(std::to_string(value).c_str()));
}

}  // namespace

bool DtRtiAssociatedConnectionData::operator==(DtRtiAssociatedConnectionData const& o) const {
  return myName == o.myName && myState == o.myState && myConflictReason == o.myConflictReason &&
         mySaved == o.mySaved && myChosen == o.myChosen && myPredefined == o.myPredefined &&
         myOptionalForwarder == o.myOptionalForwarder && myDorazadHeartbeated == o.myDorazadHeartbeated &&
         myHeartbeated == o.myHeartbeated && myDorazadsAssistant == o.myDorazadsAssistant &&
         myForwardersAssistant == o.myForwardersAssistant && myDorazadCompId == o.myDorazadCompId &&
         myForwarderCompId == o.myForwarderCompId;
}

QORRti::DtString DtRtiAssociatedConnectionData::name(bool withOwner) const {
  if (withOwner && !myName.isEmpty()) return myName + " (" + myOwnerHost + ")";
  return myName;
}

void DtRtiAssociatedConnectionData::print(std::ostream& out) const {
  line(out, "Name ", myName);
  line(out, "Owner Host", myOwnerHost);
  line(out, "Connection State ", static_cast<int>(myState));
  line(out, "Conflict Reason ", myConflictReason);
  line(out, "Is Saved ", mySaved);
  line(out, "Is Chosen ", myChosen);
  line(out, "Is Predefined ", myPredefined);
  line(out, "Optional Additional Forwarder To Connect To", myOptionalForwarder.toDtString(false));
  for (int id : myLocalFederates) line(out, "Local Federate ", id);
  line(out, "Dorazad was remotely Heartbeated ", myDorazadHeartbeated);
  line(out, "Was Remotely Heartbeated ", myHeartbeated);
  line(out, "Dorazad Comp Id ", myDorazadCompId);
  line(out, "Forwarder Comp Id ", myForwarderCompId);
  out << "------------------------------------\n";
}

QORRti::DtString DtAssistantConnNameForDisplay(std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& c,
                                               bool withOwner, bool withInterface) {
  if (c.second.isNamed()) {
    QORRti::DtString text = c.second.name(withOwner);
    if (withInterface) text += QORRti::DtString(" [") + c.first.udpInterfaceAddr().toDtString(false) + "]";
    return text;
  }
  QORRti::DtString text = c.first.defaultName();
  if (!c.second.optionalForwarderToConnectTo().isAnyAddr())
    text += QORRti::DtString(" ") + c.second.optionalForwarderToConnectTo().toDtString(false);
  return text;
}
