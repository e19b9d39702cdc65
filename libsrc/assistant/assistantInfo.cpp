#include <QOR/assistant/assistantInfo.h>

bool DtAssistantU128Less(QORRti::DtU128 const& a, QORRti::DtU128 const& b) {
  return a.myHigh != b.myHigh ? a.myHigh < b.myHigh : a.myLow < b.myLow;
}

QORRti::DtNetU128 const DtAssistantUuidNIL{};

DtAssistantInfo const DtAssistantInfo::DtDefaultAssistantInfo{};

DtAssistantInfo::DtAssistantInfo() : myHost(QORRti::DtString(""), QORRti::DtInetAddr(), true) {}

DtAssistantInfo::DtAssistantInfo(QORRti::DtNetU128 const& uuid) : DtAssistantInfo() { myUuid = uuid; }

bool DtAssistantInfo::operator==(DtAssistantInfo const& other) const {
  return QORRti::DtU128(myUuid) == QORRti::DtU128(other.myUuid);
}

bool DtAssistantInfo::operator<(DtAssistantInfo const& other) const {
  return DtAssistantU128Less(myUuid, other.myUuid);
}

bool DtAssistantInfo::isValid() const { return QORRti::DtU128(myUuid) != QORRti::DtU128(); }

bool DtAssistantCmpByConnectionIdThenPublicAddress::operator()(DtAssistantConnectionStruct const& a,
                                                               DtAssistantConnectionStruct const& b) const {
  QORRti::DtU128 idA = a.connectionId, idB = b.connectionId, nil;
  if (idA == nil && idB == nil) return a.remoteAddress < b.remoteAddress;
  return DtAssistantU128Less(idA, idB);
}
