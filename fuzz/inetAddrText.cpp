// Address, endpoint and device text as it comes in RID settings and from peers. Names are never resolved
// here (the fuzz guard answers numeric text only), so every parse stays on this host.
//   byte 0: what to parse (see the switch); byte 1: family and protocol bits; the rest is the text,
//   split at the first NUL into address and mask where a mask is taken

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzInetUtils.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzzInput.h"

using namespace QORRti;

namespace {

DtInetUtils::DtInetAddrFamily familyOf(std::uint8_t bits) {
  switch (bits & 3) {
    case 1:
      return DtInetUtils::DtInetAddrIPv4;
    case 2:
      return DtInetUtils::DtInetAddrIPv6;
    default:
      return DtInetUtils::DtInetAddrFamily(0);
  }
}

void useAddr(DtInetAddr const& a) {
  (void)a.toDtString(true);
  volatile bool b = a.isMulticast() || a.isBroadcast() || a.isLoopback() || a.isAnyAddr() || a.isIPv6();
  (void)b;
  (void)a.netmask();
  (void)a.prefix();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  unsigned int const what = in.choose(8);
  std::uint8_t const bits = in.byte();
  std::vector<std::string> parts = qorfuzz::splitAtNul(data + (size < 2 ? size : 2), size < 2 ? 0 : size - 2, 2);
  DtString text(parts[0].c_str());
  DtString mask(parts.size() > 1 ? parts[1].c_str() : "");
  try {
    switch (what) {
      case 0: {
        DtInetAddr a(text, mask);
        useAddr(a);
        break;
      }
      case 1: {
        DtInetAddr a(text.c_str(), parts.size() > 1 ? mask.c_str() : nullptr);
        useAddr(a);
        DtInetAddr copy(a);
        volatile bool same = copy == a && !(copy < a);
        (void)same;
        break;
      }
      case 2: {
        DtString editable(text);
        DtInetEndpoint e(editable, static_cast<unsigned short>(bits << 4),
                         (bits & 4) ? DtInetProtocolTCP : DtInetProtocolUDP, familyOf(bits));
        (void)e.toDtString(true);
        useAddr(e.address());
        break;
      }
      case 3: {
        DtString addr, suffix;
        int kind = 0;
        DtInetUtils::parseNetResLoc(text, addr, suffix, kind);
        DtInetUtils::parseIpv4NetResLoc(text, addr, suffix, kind);
        DtInetUtils::parseIpv6NetResLoc(text, addr, suffix, kind);
        break;
      }
      case 4: {
        volatile int family = DtInetUtils::addrStringFamily(text);
        volatile bool b = DtInetUtils::isLoopbackAddrString(text) || DtInetUtils::isLinkLocalAddrString(text) ||
                          DtInetUtils::isMulticastAddrString(text);
        (void)family;
        (void)b;
        break;
      }
      case 5: {
        volatile unsigned n = DtInetUtils::convertStringToPrefixLen(text) + DtInetUtils::convertStringToNetmask(text);
        (void)n;
        std::vector<char> copy(text.c_str(), text.c_str() + text.length() + 1);
        (void)DtInetUtils::removeZoneIndex(copy.data());
        break;
      }
      case 6: {
        DtInetDevice device(text, familyOf(bits) == 0 ? DtInetUtils::DtInetAddrIPv4 : familyOf(bits));
        (void)device.deviceName();
        break;
      }
      default: {
        volatile bool b = DtInetUtils::isBroadcastAddrString(text, mask);
        (void)b;
        break;
      }
    }
  } catch (DtException const&) {
    // Refused text: a clear error.
  }
  return 0;
}
