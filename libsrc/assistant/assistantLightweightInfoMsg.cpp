/*
 * Builds and reads the short announcement of lightweight connections, each given by UDP address,
 * family and port, with a name and an owner host. The elements lie in three parallel arrays from
 * byte 24, followed by the two text lists. As offsets are worked out from the count and size
 * fields, the writer resizes a region, updates its fields and then takes its pointers, in that
 * order. The reader fills in the parts of a connection that are not sent, taking the interface
 * address from its caller.
 */
#include <QOR/assistant/assistantLightweightInfoMsg.h>
#include <QOR/qzutil/qzPrint.h>

#include <string>

#include "assistantAnnouncementLists.h"

using namespace DtAssistantAnnouncement;

namespace {

constexpr int theElementsAt = 24;
// One address of 16 bytes, one family of 4 and one port of 2.
constexpr int theElementBytes = 22;
enum { PeriodField, CountField, NamesSizeField, OwnerSizeField };

// Adds or removes bytes at the tail of a region, so its leading bytes stay and later regions
// shift. The fields that describe the region are not touched.
void resize(QORRti::DtBaseMsg& m, unsigned long at, unsigned long oldBytes, unsigned long newBytes) {
  if (newBytes > oldBytes) m.insertBytes(static_cast<int>(at + oldBytes), static_cast<int>(newBytes - oldBytes));
  if (newBytes < oldBytes) m.deleteBytes(static_cast<int>(at + newBytes), static_cast<int>(oldBytes - newBytes));
}

}  // namespace

// A period past 16 bits is sent as 65535 seconds, with a warning, rather than as its low bits (issue 35); refused,
// the whole announcement would be lost.
void DtAssistantLightweightInfoMsg::setLightweightMemoryPeriod(unsigned int seconds) {
  // The limit itself passes unchanged; 65536 would otherwise go out as 0.
  if (seconds > 0xFFFF) {
    QORRti::DtWarn << "DtAssistantLightweightInfoMsg: memory period of " << seconds
                   << " seconds does not fit its 16-bit field; sent as 65535\n";
    seconds = 0xFFFF;
  }
  setFieldValue(PeriodField, seconds);
}

// Regions 0 to 2 are the addresses, families and ports, 3 the names, 4 the owners and 5 the end.
// With three connections they start at 24, 72 and 84, and the names at 90.
unsigned long DtAssistantLightweightInfoMsg::regionOffset(int r) const {
  unsigned long n = fieldValue(CountField);
  static constexpr unsigned long widths[3] = {16, 4, 2};
  unsigned long at = theElementsAt;
  for (int k = 0; k < r && k < 3; ++k) at += widths[k] * n;
  if (r > 3) at += fieldValue(NamesSizeField);
  if (r > 4) at += fieldValue(OwnerSizeField);
  return at;
}

char const* DtAssistantLightweightInfoMsg::regionPtr(int r) const {
  unsigned long at = regionOffset(r);
  // A start equal to the length is accepted, so the pointer may stand just past the last byte.
  if (!bytes() || length() < minSize() || at > static_cast<unsigned long>(length())) return nullptr;
  return bytes() + at;
}

bool DtAssistantLightweightInfoMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantTableMsg::wellFormed(why)) return false;
  // Region 5 is where the owners end; it may touch the trailer but not overlap it.
  if (regionOffset(5) > static_cast<unsigned long>(length()) - trailerSize()) {
    why = "AssistantLightweightInfoMsg: its connections and lists run past the end of the message body";
    return false;
  }
  return true;
}

void DtAssistantLightweightInfoMsg::setLightweightConns(DtRtiConnectionAndConfiguration const& record) {
  QORRti::DtString why;
  if (!wellFormed(why)) throw QORRti::DtException(("Assistant LightweightInfo message not sound: " + why).c_str());
  if (record.size() > 0xFFFF)
    throw QORRti::DtException("More lightweight connections than an assistant message can count (65535)");
  std::string names, owners;
  // Both lists follow the order of the element loop below, which is what ties a text to its
  // connection. They are built and measured before the message is changed, so a list that is too
  // long leaves it whole.
  for (auto const& connection : record.connections()) {
    appendElement(names, connection.second.name(false), "connection name");
    appendElement(owners, connection.second.ownerHost(), "owner host");
  }
  if (names.size() + 1 > 0xFFFF || owners.size() + 1 > 0xFFFF)
    throw QORRti::DtException("A list of an assistant LightweightInfo message is longer than 65534 characters");

  unsigned long n = static_cast<unsigned long>(record.size());
  // Uses the old count for the old size, so it has to come before the count is set.
  resize(*this, theElementsAt, theElementBytes * fieldValue(CountField), theElementBytes * n);
  setFieldValue(CountField, n);
  if (n == 0) return;
  char* addrs = bytes() + regionOffset(0);
  char* families = bytes() + regionOffset(1);
  char* ports = bytes() + regionOffset(2);
  unsigned long i = 0;
  for (auto const& connection : record.connections()) {
    DtRtiConnectionInfo const& info = connection.first;
    put<QORRti::DtNetU128>(addrs + 16 * i, info.udpAddress().toU128());
    // The family sent is that of the UDP address, and the reader needs it to rebuild the address
    // from its 16 bytes.
    put<QORRti::DtNetU32>(families + 4 * i, static_cast<unsigned int>(info.udpAddress().family()));
    put<QORRti::DtNetU16>(ports + 2 * i, static_cast<unsigned int>(info.udpPort()));
    ++i;
  }
  // Worked out with the new count, so it points at the old lists where the resize has moved them.
  unsigned long textsAt = regionOffset(3);
  unsigned long oldTexts = fieldValue(NamesSizeField) + fieldValue(OwnerSizeField);
  resize(*this, textsAt, oldTexts, names.size() + owners.size() + 2);
  setFieldValue(NamesSizeField, names.size() + 1);
  setFieldValue(OwnerSizeField, owners.size() + 1);
  char* at = bytes() + textsAt;
  // Copying size() + 1 bytes takes the closing NUL along, which the size fields count too.
  std::memcpy(at, names.c_str(), names.size() + 1);
  std::memcpy(at + names.size() + 1, owners.c_str(), owners.size() + 1);
}

// Adds to record without clearing it, and adds nothing if the message is not sound.
void DtAssistantLightweightInfoMsg::getLightweightConns(DtRtiConnectionAndConfiguration& record,
                                                        QORRti::DtInetAddr const& interfaceAddr) const {
  QORRti::DtString why;
  if (!wellFormed(why)) return;
  unsigned long n = fieldValue(CountField);
  char const* addrs = bytes() + regionOffset(0);
  char const* families = bytes() + regionOffset(1);
  char const* ports = bytes() + regionOffset(2);
  ListCursor names(bytes() + regionOffset(3), fieldValue(NamesSizeField));
  ListCursor owners(bytes() + regionOffset(4), fieldValue(OwnerSizeField));
  QORRti::DtInetAddr const anyV4(QORRti::DtInetUtils::DtInetAddrIPv4);
  // The message carries no compliance setting, so all connections read from it share this one
  // configuration.
  DtRtiConnectionConfigurationInfo const configuration(false);
  for (unsigned long i = 0; i < n; ++i) {
    unsigned int family = get<QORRti::DtNetU32>(families + 4 * i);
    QORRti::DtInetAddr udpAddress(
        static_cast<QORRti::DtU128>(get<QORRti::DtNetU128>(addrs + 16 * i)),
        family == 4 ? QORRti::DtInetUtils::DtInetAddrIPv4 : QORRti::DtInetUtils::DtInetAddrIPv6, 0);
    DtRtiConnectionInfo info(anyV4, udpAddress, get<QORRti::DtNetU16>(ports + 2 * i), interfaceAddr);
    info.setTcpAddress(anyV4);
    DtRtiAssociatedConnectionData data;
    // The cursors advance once per element, even when a text is empty, or later names would land
    // on the wrong connection.
    QORRti::DtString name = names.next(), owner = owners.next();
    if (!name.isEmpty()) data.setName(name);
    if (!owner.isEmpty()) data.setOwnerHost(owner);
    record.addConnection({info, data});
    record.addConfiguration({configuration, DtRtiAssociatedConfigurationData()});
    record.setConnectionConfigMapping(info, configuration);
  }
}
