/*
 * Keeps the record of one assistant and searches sets of such records. Equality, ordering and
 * validity read the uuid and nothing else, so two records with one uuid and different hosts count
 * as the same element of a std::set. Host names and addresses matter to the search and removal
 * methods instead. The id of this process's own assistant is one file-wide value, 0 until it is
 * set, which isThisAssistant compares with. The comparison functions at the end order connection
 * entries by id or public address.
 */
#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantInfo.h>
#include <QOR/qzutil/qzExceptions.h>

namespace {
int theIdOfThisAssistant = 0;
QORRti::DtU128 asU128(QORRti::DtNetU128 const& v) { return static_cast<QORRti::DtU128>(v); }
}  // namespace

DtAssistantInfo const DtAssistantInfo::DtDefaultAssistantInfo;
QORRti::DtNetU128 const DtAssistantInfo::DtInvalidAssistantInfo;

DtAssistantInfo::DtAssistantInfo()
    : myHost(QORRti::DtString(""), QORRti::DtInetAddr(QORRti::DtInetUtils::DtInetAddrIPv4), true) {}

DtAssistantInfo::DtAssistantInfo(QORRti::DtNetU128 const& uuid, int id, QORRti::DtString const& hostName,
                                 QORRti::DtInetAddr const& hostAddress, QORRti::DtInetAddr const& publicAddress,
                                 std::set<QORRti::DtInetAddr> const& interfaces,
                                 QORRti::DtInetAddr const& localInterface, bool foreign)
    : myHost(hostName, hostAddress, true),
      myPublicAddress(publicAddress),
      myInterfaces(interfaces),
      myLocalInterface(localInterface),
      myId(id),
      myForeign(foreign),
      myUuid(uuid) {}

DtAssistantInfo::DtAssistantInfo(QORRti::DtNetU128 const& uuid, int id, DtHostNameAddress const& host,
                                 QORRti::DtInetAddr const& publicAddress,
                                 std::set<QORRti::DtInetAddr> const& interfaces,
                                 QORRti::DtInetAddr const& localInterface, bool foreign)
    : myHost(host),
      myPublicAddress(publicAddress),
      myInterfaces(interfaces),
      myLocalInterface(localInterface),
      myId(id),
      myForeign(foreign),
      myUuid(uuid) {}

// Leaves the other fields at their defaults. As sets compare by uuid, such a record works as a
// search key for the full record with the same uuid.
DtAssistantInfo::DtAssistantInfo(QORRti::DtNetU128 const& uuid) : DtAssistantInfo() { myUuid = uuid; }

bool DtAssistantInfo::operator==(DtAssistantInfo const& other) const { return asU128(myUuid) == asU128(other.myUuid); }

bool DtAssistantInfo::operator<(DtAssistantInfo const& other) const {
  return DtAssistantU128Less(asU128(myUuid), asU128(other.myUuid));
}

QORRti::DtInetAddr DtAssistantInfo::address() const { return myForeign ? myPublicAddress : myHost.ip(); }

bool DtAssistantInfo::isValid() const { return asU128(myUuid) != asU128(DtInvalidAssistantInfo); }

// The id alone is not enough, since an assistant on another host may carry the same number.
bool DtAssistantInfo::isThisAssistant() const { return myId == theIdOfThisAssistant && myHost.isLocal(); }

void DtAssistantInfo::setThisAssistantId(int id) { theIdOfThisAssistant = id; }
int DtAssistantInfo::thisAssistantId() { return theIdOfThisAssistant; }

void DtAssistantInfo::removeMatchingHostName(std::set<DtAssistantInfo>& set) const {
  // The name is copied before the loop, so the comparison stays valid even if this object is
  // itself an element of the set and gets erased.
  QORRti::DtString const name = hostName();
  for (auto it = set.begin(); it != set.end();) {
    if (it->hostName() == name) {
      it = set.erase(it);
    } else {
      ++it;
    }
  }
}

// Tries the uuid first and leaves this record untouched if that succeeds. Otherwise it may fill in
// the host address by resolving the name, which is why the method is not const.
std::set<DtAssistantInfo>::const_iterator DtAssistantInfo::findMatchingHostInfo(std::set<DtAssistantInfo> const& set) {
  auto same = set.find(*this);
  if (same != set.end()) return same;
  if (address().isAnyAddr() && !hostName().isEmpty()) {
    try {
      QORRti::DtInetAddr const resolved(hostName().string());
      // An address of another family than the local interface is dropped, and the host address
      // stays as it was.
      if (resolved.family() == myLocalInterface.family()) myHost.setIp(resolved);
    } catch (QORRti::DtException const&) {
      // An unknown name leaves the record as it was.
    }
  }
  for (auto it = set.begin(); it != set.end(); ++it) {
    if (it->localInterface() == myLocalInterface && it->host() != myHost) continue;
    return it->localInterface() == myLocalInterface ? it : set.end();
  }
  return set.end();
}

// An empty host name or an any-address matches every record, so both together copy the whole of
// from. The result is the size of into, including records it held before the call.
int DtAssistantInfo::collectMatching(QORRti::DtString const& hostName, QORRti::DtInetAddr const& address,
                                     std::set<DtAssistantInfo> const& from, std::set<DtAssistantInfo>& into) {
  for (auto const& record : from) {
    if (!hostName.isEmpty() && hostName != record.hostName()) continue;
    if (!address.isAnyAddr() && !(address == record.address())) continue;
    into.insert(record);
  }
  return static_cast<int>(into.size());
}

int DtAssistantInfo::collectMatching(DtRtiConnectionInfo const& connection, std::set<DtAssistantInfo> const& from,
                                     std::set<DtAssistantInfo>& into) {
  if (!connection.useDorazad()) return 0;
  return collectMatching(connection.hostName(), connection.tcpAddress(), from, into);
}

bool DtAssistantConnectionOrder::cmpByConnectionIdThenPublicAddress(DtAssistantConnectionStruct const& a,
                                                                    DtAssistantConnectionStruct const& b) {
  QORRti::DtU128 const zero;
  // The addresses decide just when both ids are zero; with ids 0 and 5 the ids are compared and
  // the addresses play no part.
  if (a.connectionId == zero && b.connectionId == zero) return a.publicAddress < b.publicAddress;
  return DtAssistantU128Less(a.connectionId, b.connectionId);
}

bool DtAssistantConnectionOrder::cmpByPublicAddress(DtAssistantConnectionStruct const& a,
                                                    DtAssistantConnectionStruct const& b) {
  return a.publicAddress < b.publicAddress;
}

bool DtAssistantConnectionOrder::cmpByConnectionId(DtAssistantConnectionStruct const& a,
                                                   DtAssistantConnectionStruct const& b) {
  return DtAssistantU128Less(a.connectionId, b.connectionId);
}
