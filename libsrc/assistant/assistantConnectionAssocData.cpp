#include <QOR/assistant/assistantConnectionAssocData.h>

bool DtRtiAssociatedConnectionData::operator==(DtRtiAssociatedConnectionData const& other) const {
  return myName == other.myName && myState == other.myState && myConflictReason == other.myConflictReason &&
         myIsSaved == other.myIsSaved && myIsChosen == other.myIsChosen && myIsPredefined == other.myIsPredefined &&
         myOptionalForwarder == other.myOptionalForwarder && myDorazadHeartbeated == other.myDorazadHeartbeated &&
         myHeartbeated == other.myHeartbeated && myDorazadsAssistant == other.myDorazadsAssistant &&
         myForwardersAssistant == other.myForwardersAssistant && myDorazadCompId == other.myDorazadCompId &&
         myForwarderCompId == other.myForwarderCompId;
}

QORRti::DtString DtRtiAssociatedConnectionData::name(bool withOwner) const {
  if (withOwner && isNamed()) return myName + " (" + myOwnerHost + ")";
  return myName;
}

QORRti::DtString DtAssistantConnNameForDisplay(std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& pair,
                                               bool withOwner, bool withInterface) {
  if (pair.second.isNamed()) {
    QORRti::DtString name = pair.second.name(withOwner);
    if (withInterface) name = name + " [" + pair.first.udpInterfaceAddr().toDtString(false) + "]";
    return name;
  }
  QORRti::DtString name = pair.first.defaultName();
  QORRti::DtInetAddr extra = pair.second.optionalForwarderToConnectTo();
  if (!extra.isAnyAddr()) name = name + " " + extra.toDtString(false);
  return name;
}
