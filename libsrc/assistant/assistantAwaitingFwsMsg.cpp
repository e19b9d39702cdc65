#include <QOR/assistant/assistantAwaitingFwsMsg.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <cstring>

namespace {
constexpr int theFamily = 0;
constexpr int theNamesSize = 1;
constexpr int theCount = 2;
constexpr int theWaiting = 3;
constexpr long theFixed = 28;
constexpr long thePerForwarder = 19;  // address, port and flag
// A message's length is an int; no list makes one near that.
constexpr unsigned long long theMaxLength = 0x7FFF0000ull;
}  // namespace

DtNetAssistantAwaitingForwardersMsg* DtAssistantAwaitingForwardersMsg::netAssistantAwaitingForwardersMsg() {
  return reinterpret_cast<DtNetAssistantAwaitingForwardersMsg*>(bytes());
}

DtNetAssistantAwaitingForwardersMsg const* DtAssistantAwaitingForwardersMsg::netAssistantAwaitingForwardersMsg() const {
  return reinterpret_cast<DtNetAssistantAwaitingForwardersMsg const*>(bytes());
}

unsigned int DtAssistantAwaitingForwardersMsg::numForwarders() const {
  return static_cast<unsigned int>(fieldValue(theCount));
}

unsigned int DtAssistantAwaitingForwardersMsg::forwarderNamesSize() const {
  return static_cast<unsigned int>(fieldValue(theNamesSize));
}

void DtAssistantAwaitingForwardersMsg::setForwarderNamesSize(unsigned int size) { setFieldValue(theNamesSize, size); }

bool DtAssistantAwaitingForwardersMsg::isWaitingForForwarders() const { return fieldValue(theWaiting) != 0; }

void DtAssistantAwaitingForwardersMsg::setIsWaitingForForwarders(bool waiting) {
  setFieldValue(theWaiting, waiting ? 1 : 0);
}

unsigned char const* DtAssistantAwaitingForwardersMsg::forwarderAddrsPtr() const {
  return bytes() ? reinterpret_cast<unsigned char const*>(bytes()) + theFixed : nullptr;
}

unsigned char* DtAssistantAwaitingForwardersMsg::forwarderAddrsPtr() {
  return bytes() ? reinterpret_cast<unsigned char*>(bytes()) + theFixed : nullptr;
}

unsigned char const* DtAssistantAwaitingForwardersMsg::forwarderPortsPtr() const {
  return bytes() ? forwarderAddrsPtr() + 16 * numForwarders() : nullptr;
}

unsigned char* DtAssistantAwaitingForwardersMsg::forwarderPortsPtr() {
  return bytes() ? forwarderAddrsPtr() + 16 * numForwarders() : nullptr;
}

char const* DtAssistantAwaitingForwardersMsg::forwarderNamesPtr() const {
  return bytes() ? reinterpret_cast<char const*>(forwarderPortsPtr() + 2 * numForwarders()) : nullptr;
}

char* DtAssistantAwaitingForwardersMsg::forwarderNamesPtr() {
  return bytes() ? reinterpret_cast<char*>(forwarderPortsPtr() + 2 * numForwarders()) : nullptr;
}

unsigned char const* DtAssistantAwaitingForwardersMsg::forwarderConnectedPtr() const {
  return bytes() ? reinterpret_cast<unsigned char const*>(forwarderNamesPtr()) + forwarderNamesSize() : nullptr;
}

unsigned char* DtAssistantAwaitingForwardersMsg::forwarderConnectedPtr() {
  return bytes() ? reinterpret_cast<unsigned char*>(forwarderNamesPtr()) + forwarderNamesSize() : nullptr;
}

long DtAssistantAwaitingForwardersMsg::variableEnd() const {
  return theFixed + thePerForwarder * static_cast<long>(numForwarders()) + static_cast<long>(forwarderNamesSize());
}

bool DtAssistantAwaitingForwardersMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantTableMsg::wellFormed(why)) return false;
  long body = length() - static_cast<long>(trailerSize());
  if (variableEnd() > body) {
    why = QORRti::DtString(kindToString(msgKind())) + ": " + QORRti::DtString(static_cast<long>(numForwarders())) +
          " forwarders with " + QORRti::DtString(static_cast<unsigned long>(forwarderNamesSize())) +
          " name bytes run past the end of the body";
    return false;
  }
  char const* names = forwarderNamesPtr();
  unsigned int nuls = 0;
  for (unsigned int i = 0; i < forwarderNamesSize() && nuls < numForwarders(); ++i)
    if (names[i] == '\0') ++nuls;
  if (nuls < numForwarders()) {
    why = QORRti::DtString(kindToString(msgKind())) + ": the names hold fewer than " +
          QORRti::DtString(static_cast<long>(numForwarders())) + " NUL-terminated names";
    return false;
  }
  return true;
}

bool DtAssistantAwaitingForwardersMsg::setForwarders(Forwarders const& forwarders) {
  unsigned long old = static_cast<unsigned long>(thePerForwarder) * numForwarders() + forwarderNamesSize();
  unsigned long long names = 0;
  int family = 0;
  bool first = true;
  for (auto const& f : forwarders) {
    if (first) family = f.first.first.family(), first = false;
    if (f.first.first.family() != family) return false;  // one family serves every address of the message
    names += static_cast<unsigned long long>(f.second.name.length()) + 1;
    // A port cut to 16 bits would name a forwarder nobody awaits: refused instead (issue 35).
    if (f.first.second < 0 || f.first.second > 0xFFFF) {
      QORRti::DtWarn << "Awaiting forwarders: port " << f.first.second << " out of range; the list is not sent\n";
      return false;
    }
  }
  unsigned long long fresh = thePerForwarder * static_cast<unsigned long long>(forwarders.size()) + names;
  // Mends corrupted data: a count cut to its u16 (or a length past an int) would leave the names and flags where
  // no reader looks for them, so a list too long for one message is not written.
  if (forwarders.size() > 0xFFFF || theFixed + fresh > theMaxLength) {
    QORRti::DtWarn << "Awaiting forwarders: " << forwarders.size() << " forwarders do not fit one message; the list "
                   << "is not sent\n";
    return false;
  }
  if (fresh > old) insertBytes(static_cast<int>(theFixed + old), static_cast<int>(fresh - old));
  if (fresh < old) deleteBytes(static_cast<int>(theFixed + fresh), static_cast<int>(old - fresh));
  setFieldValue(theNamesSize, static_cast<unsigned long>(names));
  setFieldValue(theCount, forwarders.size());
  setFieldValue(theFamily, static_cast<unsigned long>(family));
  unsigned char* addr = forwarderAddrsPtr();
  unsigned char* port = forwarderPortsPtr();
  char* name = forwarderNamesPtr();
  unsigned char* connected = forwarderConnectedPtr();
  for (auto const& f : forwarders) {
    QORRti::DtNetU128 a;
    a = f.first.first.toU128();
    std::memcpy(addr, &a, 16);
    addr += 16;
    QORRti::DtNetU16 p;
    p = static_cast<unsigned short>(f.first.second);
    std::memcpy(port, &p, 2);
    port += 2;
    std::size_t n = static_cast<std::size_t>(f.second.name.length()) + 1;
    std::memcpy(name, f.second.name.c_str(), n);
    name += n;
    *connected++ = f.second.connected ? 1 : 0;
  }
  return true;
}

void DtAssistantAwaitingForwardersMsg::getForwarders(Forwarders& forwarders) const {
  forwarders.clear();
  if (!bytes()) return;
  long body = length() - static_cast<long>(trailerSize());
  if (variableEnd() > body) return;  // never sound enough to read
  unsigned int family = static_cast<unsigned int>(fieldValue(theFamily));
  unsigned char const* addr = forwarderAddrsPtr();
  unsigned char const* port = forwarderPortsPtr();
  char const* name = forwarderNamesPtr();
  char const* namesEnd = name + forwarderNamesSize();
  unsigned char const* connected = forwarderConnectedPtr();
  for (unsigned int i = 0; i < numForwarders(); ++i) {
    auto const* nul = static_cast<char const*>(std::memchr(name, '\0', static_cast<std::size_t>(namesEnd - name)));
    if (!nul) return;
    QORRti::DtNetU128 a;
    std::memcpy(&a, addr + 16 * i, 16);
    QORRti::DtNetU16 p;
    std::memcpy(&p, port + 2 * i, 2);
    QORRti::DtInetAddr address(static_cast<QORRti::DtU128>(a),
                               family == 4 ? QORRti::DtInetUtils::DtInetAddrIPv4 : QORRti::DtInetUtils::DtInetAddrIPv6,
                               0);
    DtNameAndConnStatus status;
    status.name = QORRti::DtString(name);
    status.connected = connected[i] != 0;
    forwarders.insert({{address, static_cast<unsigned short>(p)}, status});
    name = nul + 1;
  }
}

void DtAssistantAwaitingForwardersMsg::printData() const {
  QORRti::DtDumpInteger("Number Forwarder Connections:", numForwarders());
  QORRti::DtDumpBoolean("Is Waiting for Connections:", isWaitingForForwarders(), 0);
}
