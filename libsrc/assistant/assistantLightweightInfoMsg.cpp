#include <QOR/assistant/assistantLightweightInfoMsg.h>
#include <QOR/qzutil/qzPrint.h>

#include <string>

#include "assistantAnnouncementLists.h"

using namespace DtAssistantAnnouncement;

namespace {

constexpr int theElementsAt = 24;
constexpr int theElementBytes = 22;
enum { PeriodField, CountField, NamesSizeField, OwnerSizeField };

void resize(QORRti::DtBaseMsg& m, unsigned long at, unsigned long oldBytes, unsigned long newBytes) {
  if (newBytes > oldBytes) m.insertBytes(static_cast<int>(at + oldBytes), static_cast<int>(newBytes - oldBytes));
  if (newBytes < oldBytes) m.deleteBytes(static_cast<int>(at + newBytes), static_cast<int>(oldBytes - newBytes));
}

}  // namespace

void DtAssistantLightweightInfoMsg::setLightweightMemoryPeriod(unsigned int seconds) {
  // Saturated rather than cut to its low 16 bits: a cut period (70000 s sent as 4464 s) would have peers
  // forget this assistant far sooner than it asked.
  if (seconds > 0xFFFF) {
    QORRti::DtWarn("Lightweight memory period %u s does not fit its 16-bit field; 65535 s is sent\n", seconds);
    seconds = 0xFFFF;
  }
  setFieldValue(PeriodField, seconds);
}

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
  if (!bytes() || length() < minSize() || at > static_cast<unsigned long>(length())) return nullptr;
  return bytes() + at;
}

bool DtAssistantLightweightInfoMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantTableMsg::wellFormed(why)) return false;
  if (regionOffset(5) > static_cast<unsigned long>(length()) - trailerSize()) {
    why = "AssistantLightweightInfoMsg: its connections and lists run past the end of the message body";
    return false;
  }
  return true;
}

void DtAssistantLightweightInfoMsg::setLightweightConns(std::vector<Conn> const& conns) {
  QORRti::DtString why;
  if (!wellFormed(why)) throw QORRti::DtException(("Assistant LightweightInfo message not sound: " + why).c_str());
  if (conns.size() > 0xFFFF)
    throw QORRti::DtException("More lightweight connections than an assistant message can count (65535)");
  std::string names, owners;
  for (Conn const& c : conns) {
    appendElement(names, c.name, "connection name");
    appendElement(owners, c.ownerHost, "owner host");
  }
  if (names.size() + 1 > 0xFFFF || owners.size() + 1 > 0xFFFF)
    throw QORRti::DtException("A list of an assistant LightweightInfo message is longer than 65534 characters");

  unsigned long n = conns.size();
  resize(*this, theElementsAt, theElementBytes * fieldValue(CountField), theElementBytes * n);
  setFieldValue(CountField, n);
  char* addrs = bytes() + regionOffset(0);
  char* families = bytes() + regionOffset(1);
  char* ports = bytes() + regionOffset(2);
  for (unsigned long i = 0; i < n; ++i) {
    put<QORRti::DtNetU128>(addrs + 16 * i, conns[i].udpAddress.toU128());
    put<QORRti::DtNetU32>(families + 4 * i, static_cast<unsigned int>(conns[i].udpAddress.family()));
    put<QORRti::DtNetU16>(ports + 2 * i, conns[i].udpPort);
  }
  // Without connections the lists go too, so that no stale names stay behind an empty count.
  unsigned long textsAt = regionOffset(3);
  unsigned long oldTexts = fieldValue(NamesSizeField) + fieldValue(OwnerSizeField);
  unsigned long newTexts = n == 0 ? 0 : names.size() + owners.size() + 2;
  resize(*this, textsAt, oldTexts, newTexts);
  setFieldValue(NamesSizeField, n == 0 ? 0 : names.size() + 1);
  setFieldValue(OwnerSizeField, n == 0 ? 0 : owners.size() + 1);
  if (n == 0) return;
  char* at = bytes() + textsAt;
  std::memcpy(at, names.c_str(), names.size() + 1);
  std::memcpy(at + names.size() + 1, owners.c_str(), owners.size() + 1);
}

void DtAssistantLightweightInfoMsg::getLightweightConns(std::vector<Conn>& conns,
                                                        QORRti::DtInetAddr const& interfaceAddr) const {
  QORRti::DtString why;
  if (!wellFormed(why)) return;
  unsigned long n = fieldValue(CountField);
  char const* addrs = bytes() + regionOffset(0);
  char const* families = bytes() + regionOffset(1);
  char const* ports = bytes() + regionOffset(2);
  ListCursor names(bytes() + regionOffset(3), fieldValue(NamesSizeField));
  ListCursor owners(bytes() + regionOffset(4), fieldValue(OwnerSizeField));
  for (unsigned long i = 0; i < n; ++i) {
    Conn c;
    unsigned int family = get<QORRti::DtNetU32>(families + 4 * i);
    c.udpAddress =
        QORRti::DtInetAddr(static_cast<QORRti::DtU128>(get<QORRti::DtNetU128>(addrs + 16 * i)),
                           family == 4 ? QORRti::DtInetUtils::DtInetAddrIPv4 : QORRti::DtInetUtils::DtInetAddrIPv6, 0);
    c.udpPort = get<QORRti::DtNetU16>(ports + 2 * i);
    c.udpInterfaceAddress = interfaceAddr;
    c.name = names.next();
    c.ownerHost = owners.next();
    conns.push_back(c);
  }
}
