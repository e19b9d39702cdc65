/*
 * Keeps a host as a name and an address, with a lower-case name for comparing and a flag that
 * tells whether the address belongs to this machine. Text goes through setHostFromString, which
 * tries it as a dotted IPv4 address first and as a name to resolve after that. That step sets the
 * names itself but only returns the address, so the caller decides whether to store it. setStatus
 * has to follow a change of address, since the flag is worked out from it.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/hostNameAddress.h>

#include <string>

using QORRti::DtInetAddr;
using QORRti::DtString;

namespace {

DtString lowerCopy(DtString const& text) {
  DtString copy(text);
  copy.toLower();
  return copy;
}

}  // namespace

// myAddress gets its family before the body runs, because setHostFromString reads that family
// before its result is assigned.
DtHostNameAddress::DtHostNameAddress(DtString const& hostText) : myAddress(QORRti::DtInetUtils::DtInetAddrIPv4) {
  myAddress = setHostFromString(hostText);
  setStatus();
}

DtHostNameAddress::DtHostNameAddress(DtString const& name, DtInetAddr const& address, bool noLookup)
    : myHostName(name), myAddress(address) {
  if (!name.isEmpty() && !noLookup) {
    DtInetAddr found = setHostFromString(name);
    // A specific address from the caller wins over the one found; the lookup then serves only to
    // set the names.
    if (address.isAnyAddr()) myAddress = found;
  } else if (address.isLoopback()) {
    myHostName = DtGetLocalHostName();
  }
  setStatus();
}

DtHostNameAddress::DtHostNameAddress(DtHostNameAddress const& other)
    : myHostName(other.myHostName),
      myCompareName(other.myCompareName),
      myAddress(other.myAddress),
      myLocal(other.myLocal) {}

DtHostNameAddress::~DtHostNameAddress() = default;

DtHostNameAddress& DtHostNameAddress::operator=(DtHostNameAddress const& other) {
  if (this != &other) {
    myHostName = other.myHostName;
    myCompareName = other.myCompareName;
    myAddress = other.myAddress;
    myLocal = other.myLocal;
  }
  return *this;
}

bool DtHostNameAddress::operator==(DtHostNameAddress const& other) const {
  // Two known addresses settle it without the names, so one address under two names is equal. One
  // unknown address is enough to fall back to the lower-case names.
  if (!myAddress.isAnyAddr() && !other.myAddress.isAnyAddr()) return myAddress == other.myAddress;
  return myCompareName == other.myCompareName;
}

bool DtHostNameAddress::operator!=(DtHostNameAddress const& other) const { return !(*this == other); }

bool DtHostNameAddress::operator<(DtHostNameAddress const& other) const {
  bool mineKnown = !myAddress.isAnyAddr();
  bool otherKnown = !other.myAddress.isAnyAddr();
  if (mineKnown && otherKnown) return myAddress < other.myAddress;
  // With just one address known, names decide if both sides have one; otherwise the addresses are
  // compared, the unknown one included.
  if ((!mineKnown && !otherKnown) || (!myCompareName.isEmpty() && !other.myCompareName.isEmpty())) {
    return myCompareName < other.myCompareName;
  }
  return myAddress < other.myAddress;
}

DtInetAddr const& DtHostNameAddress::ip() const { return myAddress; }

void DtHostNameAddress::setIp(DtInetAddr const& address) {
  myAddress = address;
  setStatus();
}

DtString const& DtHostNameAddress::hostName() const { return myHostName; }

void DtHostNameAddress::setHostName(DtString const& name, bool noLookup) {
  if (noLookup) {
    myHostName = name;
    myCompareName = lowerCopy(name);
  } else {
    DtInetAddr found = setHostFromString(name);
    if (myAddress.isAnyAddr()) myAddress = found;
  }
  setStatus();
}

DtString const& DtHostNameAddress::compareHostName() const { return myCompareName; }

bool DtHostNameAddress::isAnyAddress() const { return myAddress.isAnyAddr(); }

bool DtHostNameAddress::isLocal() const { return myLocal; }

void DtHostNameAddress::setStatus() { myLocal = DtIsIpOfLocalInterface(myAddress, false); }

// Empty text leaves myHostName as it is and returns the initial IPv4 address.
DtInetAddr DtHostNameAddress::setHostFromString(DtString const& text) {
  DtInetAddr result(QORRti::DtInetUtils::DtInetAddrIPv4);
  if (!text.isEmpty()) {
    result = dottedStringToAddress(text, static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(myAddress.family()));
    if (!result.isAnyAddr()) {
      // Dotted text is not kept as a name: the host name becomes the local one or empty.
      myHostName = DtIsIpOfLocalInterface(result, false) ? DtGetLocalHostName() : DtString();
    } else {
      try {
        result = DtInetAddr(text, DtString());
      } catch (QORRti::DtException const&) {
        // The address layer refuses names it cannot resolve; here such a host is known by its name alone.
        result = DtInetAddr(QORRti::DtInetUtils::DtInetAddrIPv4);
      }
      myHostName = result.isLoopback() ? DtGetLocalHostName() : text;
    }
  }
  myCompareName = lowerCopy(myHostName);
  return result;
}

DtInetAddr DtHostNameAddress::dottedStringToAddress(DtString const& text,
                                                    QORRti::DtInetUtils::DtInetAddrFamily family) {
  DtInetAddr any(QORRti::DtInetUtils::DtInetAddrIPv4);
  std::string s = text.c_str();
  if (s.size() < 7 || s.size() > 15) return any;
  int dots = 0;
  for (char c : s) dots += c == '.' ? 1 : 0;
  if (dots != 3) return any;
  // The parts between the dots, from the right; each must read as a number of at most 255.
  int parts = 0;
  std::size_t end = s.size();
  for (;;) {
    // For ".10.20.30" end reaches 0 after the leading dot. Without the test, end - 1 would wrap
    // round and rfind would search the whole string again; with it, the empty first part is
    // rejected below.
    std::size_t dot = end == 0 ? std::string::npos : s.rfind('.', end - 1);
    std::size_t start = dot == std::string::npos ? 0 : dot + 1;
    DtString part(s.substr(start, end - start).c_str());
    bool ok = false;
    unsigned int value = part.toUInt(&ok);
    if (part.isEmpty() || !ok || value > 255) return any;
    ++parts;
    if (dot == std::string::npos) break;
    end = dot;
  }
  if (parts != 4) return any;
  try {
    return DtInetAddr(text, DtString(static_cast<int>(family)));
  } catch (QORRti::DtException const&) {
    return DtInetAddr(family == QORRti::DtInetUtils::DtInetAddrIPv6 ? QORRti::DtInetUtils::DtInetAddrIPv6
                                                                    : QORRti::DtInetUtils::DtInetAddrIPv4);
  }
}
