/*
 * Builds and reads the message in which an assistant announces its uuid, its interfaces and its
 * dorazads and forwarders. After the fixed part come the interface addresses, then eleven parallel
 * arrays with one element per connection, then three text lists. No offset is stored: each is
 * worked out from the counts and sizes in the fixed part, so bytes and fields must change in step.
 * Setters throw on a message that is not sound, while getters return and leave their output as it
 * was. The sender's uuid is shared by the whole process and stamped into each newly built message.
 */
#include <QOR/assistant/assistantInfoMsg.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <mutex>
#include <string>

#include "assistantAnnouncementLists.h"

using namespace DtAssistantAnnouncement;

namespace {

constexpr int theUuidAt = 32;
constexpr int theInterfacesAt = 48;
// The sum of the widths below: three arrays of 16, three of 4, three of 2 and two of 1 give 48 +
// 12 + 6 + 2 = 68.
constexpr int theEntryBytes = 68;
// Element widths of the entry arrays, regions 1-11.
constexpr unsigned long theWidths[12] = {0, 16, 16, 16, 4, 4, 4, 2, 2, 2, 1, 1};
enum {
  RemovalField,
  RemoteCmdsField,
  PeriodField,
  CountField,
  NamesSizeField,
  Ipv4Field,
  Ipv6Field,
  HostNamesSizeField,
  OwnerSizeField
};

// Guards theSenderUuid, whose 16 bytes could otherwise be read half written while another thread
// sets them.
std::mutex theUuidLock;

// Any family other than 4 is read as IPv6.
QORRti::DtInetAddr addressFrom(char const* at, unsigned int family) {
  return QORRti::DtInetAddr(static_cast<QORRti::DtU128>(get<QORRti::DtNetU128>(at)),
                            family == 4 ? QORRti::DtInetUtils::DtInetAddrIPv4 : QORRti::DtInetUtils::DtInetAddrIPv6, 0);
}

// Grows a region at its old end or cuts its tail, so that what follows it moves as a whole. The
// count and size fields are left to the caller, and pointers into the message must be taken again
// afterwards.
void resize(QORRti::DtBaseMsg& m, unsigned long at, unsigned long oldBytes, unsigned long newBytes) {
  if (newBytes > oldBytes) m.insertBytes(static_cast<int>(at + oldBytes), static_cast<int>(newBytes - oldBytes));
  if (newBytes < oldBytes) m.deleteBytes(static_cast<int>(at + newBytes), static_cast<int>(oldBytes - newBytes));
}

}  // namespace

QORRti::DtNetU128 DtAssistantInfoMsg::theSenderUuid = QORRti::DtNetU128(QORRti::DtU128());

void DtAssistantInfoMsg::setSenderUuid(QORRti::DtNetU128 uuid) {
  std::lock_guard<std::mutex> hold(theUuidLock);
  theSenderUuid = uuid;
}

DtAssistantInfoMsg::DtAssistantInfoMsg(QORRti::DtBufferPlaceHolder* holder) {
  initAssistantMsg(minSize(), DtAssistantInfoMsgKind, holder);
  QORRti::DtNetU128 uuid;
  {
    std::lock_guard<std::mutex> hold(theUuidLock);
    uuid = theSenderUuid;
  }
  setAssistantUuid(uuid);
}

// Does not stamp the sender's uuid, so a received message keeps telling whose it is.
DtAssistantInfoMsg::DtAssistantInfoMsg(DtNetAssistantMsgHeader const* received, QORRti::DtBufferPlaceHolder* holder) {
  initAssistantMsg(received, holder);
}

DtAssistantInfoMsg::~DtAssistantInfoMsg() = default;

// Without copyBytes the result is a fresh message with the current sender uuid, not the uuid of
// this one. The cast names the constructor that takes a holder.
DtAssistantMsg* DtAssistantInfoMsg::clone(bool copyBytes) const {
  return copyBytes ? new DtAssistantInfoMsg(netHeader(), nullptr)
                   : new DtAssistantInfoMsg(static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));
}

void DtAssistantInfoMsg::setAssistantUuid(QORRti::DtNetU128 const& uuid) {
  if (length() < minSize()) throw QORRti::DtException("Assistant Info message shorter than its fixed part");
  std::memcpy(bytes() + theUuidAt, &uuid, 16);
}

// Points into the message itself, so the result holds just as long as the buffer stays in place.
// It is null for a message without bytes or shorter than its fixed part.
unsigned char const* DtAssistantInfoMsg::assistantUuid() const {
  if (!bytes() || length() < minSize()) return nullptr;
  return reinterpret_cast<unsigned char const*>(bytes() + theUuidAt);
}

// A period past 16 bits is sent as 65535 seconds, with a warning, rather than as its low bits (issue 35); refused,
// the whole announcement would be lost.
void DtAssistantInfoMsg::setAssistantInfoMemoryPeriod(unsigned int seconds) {
  // For example, 70000 goes out as 65535, where its low 16 bits would have read as 4464.
  if (seconds > 0xFFFF) {
    QORRti::DtWarn << "DtAssistantInfoMsg: memory period of " << seconds
                   << " seconds does not fit its 16-bit field; sent as 65535\n";
    seconds = 0xFFFF;
  }
  setFieldValue(PeriodField, seconds);
}

// Region 0 is the interfaces, 1 to 11 the entry arrays, 12 to 14 the names, host names and owners,
// and 15 the end of them all. With three interfaces and three entries, region 1 starts at 48 + 3 *
// 16 = 96, region 4 at 96 + 3 * 48 = 240 and region 12 at 96 + 3 * 68 = 300. The fields are read
// afresh on each call, so a changed count moves all later regions at once.
unsigned long DtAssistantInfoMsg::regionOffset(int r) const {
  unsigned long at = theInterfacesAt;
  if (r == 0) return at;
  at += 16 * (fieldValue(Ipv4Field) + fieldValue(Ipv6Field));
  unsigned long n = fieldValue(CountField);
  for (int k = 1; k < r && k <= 11; ++k) at += theWidths[k] * n;
  if (r > 12) at += fieldValue(NamesSizeField);
  if (r > 13) at += fieldValue(HostNamesSizeField);
  if (r > 14) at += fieldValue(OwnerSizeField);
  return at;
}

char const* DtAssistantInfoMsg::regionPtr(int r) const {
  // Just the start of the region is checked, not its extent. A start equal to the length passes,
  // so an empty region at the very end still gives a pointer, one that must not be read.
  unsigned long at = regionOffset(r);
  if (!bytes() || length() < minSize() || at > static_cast<unsigned long>(length())) return nullptr;
  return bytes() + at;
}

bool DtAssistantInfoMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantTableMsg::wellFormed(why)) return false;
  // The end of the last list must not reach into the trailer, which length() includes.
  if (regionOffset(15) > static_cast<unsigned long>(length()) - trailerSize()) {
    why = "AssistantInfoMsg: its interfaces, entries and lists run past the end of the message body";
    return false;
  }
  return true;
}

void DtAssistantInfoMsg::requireSound() const {
  QORRti::DtString why;
  if (!wellFormed(why)) throw QORRti::DtException(("Assistant Info message not sound: " + why).c_str());
}

void DtAssistantInfoMsg::setInterfaces(std::set<QORRti::DtInetAddr> const& interfaces) {
  requireSound();
  std::vector<QORRti::DtInetAddr const*> v4, v6;
  bool other = false;
  for (QORRti::DtInetAddr const& a : interfaces) {
    if (a.family() == 4)
      v4.push_back(&a);
    else if (a.family() == 6)
      v6.push_back(&a);
    else
      other = true;
  }
  // Checked before the first byte changes, so a throw leaves the message as it was.
  if (v4.size() > 0xFFFF || v6.size() > 0xFFFF)
    throw QORRti::DtException("More interface addresses than an assistant Info message can count (65535 a family)");
  if (other) QORRti::DtWarn << "Some Assistant Interfaces neither IPv4 nor IPv6\n";
  // The old size has to be read before the two counts are overwritten, or the wrong number of
  // bytes would be moved.
  unsigned long old = 16 * (fieldValue(Ipv4Field) + fieldValue(Ipv6Field));
  resize(*this, theInterfacesAt, old, 16 * (v4.size() + v6.size()));
  setFieldValue(Ipv4Field, v4.size());
  setFieldValue(Ipv6Field, v6.size());
  char* at = bytes() + theInterfacesAt;
  // IPv4 goes first because an interface carries no family of its own: the reader takes the first
  // Ipv4Field addresses as IPv4 and the rest as IPv6.
  for (auto const* list : {&v4, &v6}) {
    for (QORRti::DtInetAddr const* a : *list) {
      put<QORRti::DtNetU128>(at, a->toU128());
      at += 16;
    }
  }
}

// Adds to the set without clearing it.
void DtAssistantInfoMsg::getInterfaces(std::set<QORRti::DtInetAddr>& interfaces) const {
  QORRti::DtString why;
  if (!wellFormed(why)) return;
  char const* at = bytes() + theInterfacesAt;
  unsigned long n4 = fieldValue(Ipv4Field), n6 = fieldValue(Ipv6Field);
  for (unsigned long i = 0; i < n4; ++i, at += 16) interfaces.insert(addressFrom(at, 4));
  for (unsigned long i = 0; i < n6; ++i, at += 16) interfaces.insert(addressFrom(at, 6));
}

void DtAssistantInfoMsg::setDorazadsAndForwarders(DtRtiConnectionAndConfiguration const& record) {
  requireSound();
  if (record.size() > 0xFFFF)
    throw QORRti::DtException("More dorazads and forwarders than an assistant Info message can count (65535)");
  std::string names, hosts, owners;
  // The lists are gathered in the same order as the entries are written further down, since
  // element i of each list belongs to entry i.
  for (auto const& connection : record.connections()) {
    appendElement(names, connection.second.name(false), "connection name");
    appendElement(hosts, connection.first.hostName(), "host name");
    appendElement(owners, connection.second.ownerHost(), "owner host");
  }
  // The size sent includes the closing NUL, so 65534 characters are the most a 16-bit field can
  // describe.
  for (std::string const* list : {&names, &hosts, &owners})
    if (list->size() + 1 > 0xFFFF)
      throw QORRti::DtException("A list of an assistant Info message is longer than 65534 characters");

  unsigned long n = static_cast<unsigned long>(record.size());
  unsigned long entriesAt = regionOffset(1);
  resize(*this, entriesAt, theEntryBytes * fieldValue(CountField), theEntryBytes * n);
  setFieldValue(CountField, n);
  char* region[12];
  // These pointers depend on both the new buffer and the new count, so they are taken after the
  // resize and the count's update.
  for (int r = 1; r <= 11; ++r) region[r] = bytes() + regionOffset(r);
  unsigned long i = 0;
  for (auto const& connection : record.connections()) {
    DtRtiConnectionInfo const& info = connection.first;
    DtRtiAssociatedConnectionData const& data = connection.second;
    DtRtiConfigurationPair configuration;
    // A connection without a mapped configuration is sent with the compliance setting of a default
    // one.
    if (!record.findConfigMapping(info, configuration)) configuration = DtRtiConfigurationPair();
    put<QORRti::DtNetU128>(region[1] + 16 * i, info.tcpAddress().toU128());
    put<QORRti::DtNetU128>(region[2] + 16 * i, info.udpAddress().toU128());
    put<QORRti::DtNetU128>(region[3] + 16 * i, info.udpInterfaceAddr().toU128());
    put<QORRti::DtNetU32>(region[4] + 4 * i, static_cast<unsigned int>(info.tcpAddress().family()));
    put<QORRti::DtNetU16>(region[7] + 2 * i, static_cast<unsigned int>(info.udpPort()));
    put<QORRti::DtNetU16>(region[8] + 2 * i, static_cast<unsigned int>(info.tcpPort()));
    put<QORRti::DtNetU16>(region[9] + 2 * i, static_cast<unsigned int>(info.forwarderPort()));
    region[10][i] = configuration.first.forceFullCompliance() ? 1 : 0;
    // Just components run by this assistant are flagged and given their id; for others the id
    // stays 0 and the clear flag tells the reader to ignore it.
    unsigned int flags = 0;
    int dorazadId = 0, forwarderId = 0;
    if (data.dorazadsAssistant().isThisAssistant()) {
      flags |= theDorazadFlag;
      dorazadId = data.dorazadCompId();
    }
    if (data.forwardersAssistant().isThisAssistant()) {
      flags |= theForwarderFlag;
      forwarderId = data.forwarderCompId();
      if (info.isRoutesFileBased()) flags |= theForwarderUsesRoutesFileFlag;
      if (data.isStateVerified()) flags |= theForwarderHasDorazadFlag;
    }
    put<QORRti::DtNetU32>(region[5] + 4 * i, static_cast<unsigned int>(dorazadId));
    put<QORRti::DtNetU32>(region[6] + 4 * i, static_cast<unsigned int>(forwarderId));
    region[11][i] = static_cast<char>(flags);
    ++i;
  }

  unsigned long textsAt = regionOffset(12);
  unsigned long oldTexts = fieldValue(NamesSizeField) + fieldValue(HostNamesSizeField) + fieldValue(OwnerSizeField);
  // The three lists are replaced as one block, with one closing NUL each. Lists of 5, 3 and 0
  // characters take 11 bytes and set the sizes to 6, 4 and 1.
  resize(*this, textsAt, oldTexts, names.size() + hosts.size() + owners.size() + 3);
  setFieldValue(NamesSizeField, names.size() + 1);
  setFieldValue(HostNamesSizeField, hosts.size() + 1);
  setFieldValue(OwnerSizeField, owners.size() + 1);
  char* at = bytes() + textsAt;
  for (std::string const* list : {&names, &hosts, &owners}) {
    std::memcpy(at, list->c_str(), list->size() + 1);
    at += list->size() + 1;
  }
}

// Adds the entries to record without clearing it. Unless all is set, entries whose TCP address
// family differs from that of interfaceAddr are passed over.
void DtAssistantInfoMsg::getDorazadsAndForwarders(DtRtiConnectionAndConfiguration& record,
                                                  QORRti::DtInetAddr const& interfaceAddr, bool all) const {
  QORRti::DtString why;
  if (!wellFormed(why)) return;
  unsigned long n = fieldValue(CountField);
  char const* region[15];
  for (int r = 1; r <= 14; ++r) region[r] = bytes() + regionOffset(r);
  ListCursor names(region[12], fieldValue(NamesSizeField));
  ListCursor hosts(region[13], fieldValue(HostNamesSizeField));
  ListCursor owners(region[14], fieldValue(OwnerSizeField));
  for (unsigned long i = 0; i < n; ++i) {
    // Every entry moves the three cursors on, taken or not, so that element i stays with entry i.
    QORRti::DtString name = names.next(), host = hosts.next(), owner = owners.next();
    unsigned int family = get<QORRti::DtNetU32>(region[4] + 4 * i);
    if (!all && static_cast<int>(family) != interfaceAddr.family()) continue;
    QORRti::DtInetAddr tcpAddress = addressFrom(region[1] + 16 * i, family);
    // Also the unterminated rest of the list is taken as sent, never looked up: a name lookup of a peer's text
    // would hold the assistant's receive thread for as long as the resolver takes, a hang for every peer.
    DtHostNameAddress hostName(host, tcpAddress, true);
    DtRtiConnectionInfo info(hostName, QORRti::DtInetAddr(), get<QORRti::DtNetU16>(region[8] + 2 * i),
                             addressFrom(region[2] + 16 * i, family), get<QORRti::DtNetU16>(region[7] + 2 * i),
                             addressFrom(region[3] + 16 * i, family), true, get<QORRti::DtNetU16>(region[9] + 2 * i));
    unsigned int flags = static_cast<unsigned char>(region[11][i]);
    DtRtiAssociatedConnectionData data;
    if (!name.isEmpty()) data.setName(name);
    if (!owner.isEmpty()) data.setOwnerHost(owner);
    // Both ids start at -1, meaning none, and are replaced just where the matching flag is set.
    // The id sent for an unflagged component is 0 and must not be mistaken for a real one.
    data.setDorazadCompId(-1);
    data.setForwarderCompId(-1);
    if (flags & theForwarderFlag) {
      data.setForwarderCompId(static_cast<int>(static_cast<unsigned int>(get<QORRti::DtNetU32>(region[6] + 4 * i))));
      // The connection state is set for forwarders alone: verified if the sender had a dorazad
      // behind it, otherwise active.
      data.setConnectionState((flags & theForwarderHasDorazadFlag) ? DtRtiAssociatedConnectionData::DtConnectionVerified
                                                                   : DtRtiAssociatedConnectionData::DtConnectionActive);
      info.setIsRoutesFileBased((flags & theForwarderUsesRoutesFileFlag) != 0);
    }
    if (flags & theDorazadFlag)
      data.setDorazadCompId(static_cast<int>(static_cast<unsigned int>(get<QORRti::DtNetU32>(region[5] + 4 * i))));
    DtRtiConnectionConfigurationInfo configuration(region[10][i] != 0);
    record.addConnection({info, data});
    record.addConfiguration({configuration, DtRtiAssociatedConfigurationData()});
    record.setConnectionConfigMapping(info, configuration);
  }
}

void DtAssistantInfoMsg::printData() const {
  if (unsigned char const* uuid = assistantUuid()) QORRti::DtDumpHexBytes("UUID", uuid, 16);
  QORRti::DtDumpBoolean("Is Removal", isRemoval(), 0);
  QORRti::DtDumpBoolean("Remote Commands Accepted", remoteCmdsAccepted(), 0);
  QORRti::DtDumpInteger("Assistant Info Memory Period", static_cast<long>(assistantInfoMemoryPeriod()));
  QORRti::DtInfo << "Local Interfaces\n";
  std::set<QORRti::DtInetAddr> interfaces;
  getInterfaces(interfaces);
  for (QORRti::DtInetAddr const& a : interfaces) QORRti::DtInfo << "\t" << a.toDtString(false).c_str() << "\n";
  QORRti::DtInfo << "Connections:\n";
  DtRtiConnectionAndConfiguration record;
  // With all set, the default interface address filters nothing. If the message is not sound, both
  // headings are printed with nothing under them.
  getDorazadsAndForwarders(record, QORRti::DtInetAddr(), true);
  for (auto const& connection : record.connections()) {
    QORRti::DtInfo << "{\n";
    connection.first.print(QORRti::DtInfo);
    QORRti::DtInfo << "}\n";
  }
}
