#include <QOR/qzutil/qzInetUtils.h>
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <string>
#include <vector>

namespace QORRti {

namespace {

using Str = std::string;
constexpr Str::size_type npos = Str::npos;

Str rtrim(Str s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

Str after(Str const& s, Str::size_type pos) { return pos == npos ? Str() : s.substr(pos + 1); }

// The address part keeps only what follows its last space.
Str afterLastSpace(Str const& s) {
  Str::size_type sp = s.find_last_of(' ');
  return sp == npos ? s : s.substr(sp + 1);
}

bool isIpv4Text(Str const& s, in_addr* out = nullptr) {
  in_addr a;
  // inet_pton() takes a full dotted address only and does no name lookup.
  bool ok = inet_pton(AF_INET, s.c_str(), &a) == 1;
  if (ok && out) *out = a;
  return ok;
}

bool isIpv6Text(Str const& s, in6_addr* out = nullptr) {
  // Cuts off a zone, so fe80::1%eth0 is tested as fe80::1. Without a percent sign rfind() gives
  // npos and the whole text is kept.
  Str bare = s.substr(0, s.rfind('%'));
  in6_addr a;
  bool ok = inet_pton(AF_INET6, bare.c_str(), &a) == 1;
  if (ok && out) *out = a;
  return ok;
}

bool intInRange(Str const& s, int lo, int hi) {
  bool ok = false;
  int v = DtString(s.c_str()).toInt(&ok);
  return ok && v >= lo && v <= hi;
}

// On failure addr is untouched, but suffix and kind have already been written.
bool parseV4(Str const& text, Str& addr, Str& suffix, int& kind) {
  kind = DtInetUtils::DtNoSuffix;
  suffix = text;
  Str::size_type dot = text.find('.');
  Str::size_type colon = text.find(':');
  Str::size_type slash = text.find('/');
  if (dot == npos) return false;
  if (colon != npos && colon < dot) return false;
  // A port and a prefix or mask cannot be combined.
  if (colon != npos && slash != npos) return false;
  Str part;
  if (colon != npos) {
    suffix = rtrim(after(text, colon));
    kind = DtInetUtils::DtPortSuffix;
    part = text.substr(0, text.rfind(':'));
  } else if (slash != npos) {
    Str trimmed = rtrim(text);
    suffix = after(trimmed, trimmed.find('/'));
    if (suffix.find('.') == npos) {
      kind = DtInetUtils::DtPrefixSuffix;
    } else if (isIpv4Text(suffix)) {
      kind = DtInetUtils::DtNetmaskSuffix;
    }
    part = text.substr(0, text.rfind('/'));
  } else {
    suffix.clear();
    part = text;
  }
  part = afterLastSpace(part);
  if (!isIpv4Text(part)) return false;
  addr = part;
  return true;
}

bool parseV6(Str const& text, Str& addr, Str& suffix, int& kind) {
  kind = DtInetUtils::DtNoSuffix;
  suffix = text;
  if (text.find(':') == npos) return false;
  Str::size_type close = text.find(']');
  bool bracketed = close != npos;
  // A port is recognised only after a closing bracket, since bare colons belong to the address.
  // "[fe80::1]:80" leaves ":80" here, which gives the suffix "80".
  Str rest = bracketed ? text.substr(close + 1) : Str();
  bool restPort = bracketed && rest.find(':') != npos;
  bool hasSlash = text.find('/') != npos;
  if (restPort && hasSlash) return false;
  if (restPort) {
    suffix = rtrim(after(rest, rest.find(':')));
    if (!suffix.empty()) kind = DtInetUtils::DtPortSuffix;
  } else if (hasSlash) {
    // With brackets the prefix is looked for after them: "[fe80::1]/64" gives "64".
    Str const& base = bracketed ? rest : text;
    suffix = after(base, base.find('/'));
    kind = DtInetUtils::DtPrefixSuffix;
  } else {
    suffix.clear();
  }
  // Without a slash rfind() gives npos, so the whole text goes on to the bracket trimming.
  Str part = text.substr(0, text.rfind('/'));
  Str::size_type open = part.find('[');
  if (open != npos) part = part.substr(open + 1);
  Str::size_type lastClose = part.rfind(']');
  if (lastClose != npos) part = part.substr(0, lastClose);
  part = afterLastSpace(part);
  if (!isIpv6Text(part)) return false;
  addr = part;
  return true;
}

void assign(DtString& out, Str const& s) { out = s.c_str(); }

}  // namespace

// suffix and kind are written even on failure; addr changes only on success.
bool DtInetUtils::parseIpv4NetResLoc(DtString const& text, DtString& addr, DtString& suffix, int& kind) {
  Str a, s;
  bool ok = parseV4(text.c_str(), a, s, kind);
  assign(suffix, s);
  if (ok) assign(addr, a);
  return ok;
}

bool DtInetUtils::parseIpv6NetResLoc(DtString const& text, DtString& addr, DtString& suffix, int& kind) {
  Str a, s;
  bool ok = parseV6(text.c_str(), a, s, kind);
  assign(suffix, s);
  if (ok) assign(addr, a);
  return ok;
}

int DtInetUtils::parseNetResLoc(DtString const& text, DtString& addr, DtString& suffix, int& kind) {
  if (parseIpv4NetResLoc(text, addr, suffix, kind)) return DtInetAddrIPv4;
  if (parseIpv6NetResLoc(text, addr, suffix, kind)) return DtInetAddrIPv6;
  Str t(text.c_str());
  kind = DtNoSuffix;
  Str::size_type colon = t.find(':');
  // What neither parser accepts is treated as a host name: "myhost:80" gives "myhost", suffix "80"
  // and a return of 0. A leading colon has no name before it, so it does not split the text.
  if (colon != npos && colon > 0) {
    assign(suffix, rtrim(after(t, colon)));
    kind = DtPortSuffix;
    assign(addr, t.substr(0, t.rfind(':')));
  } else {
    assign(addr, t);
  }
  return 0;
}

int DtInetUtils::addrStringFamily(DtString const& text) {
  // removeZoneIndex() takes a writable buffer, so it gets a terminated copy.
  std::vector<char> copy(text.c_str(), text.c_str() + std::strlen(text.c_str()) + 1);
  Str bare(removeZoneIndex(copy.data()));
  Str a, s;
  int kind = 0;
  if (parseV4(bare, a, s, kind)) {
    if (kind == DtPortSuffix && !intInRange(s, 1, 65535)) return 0;
    if (kind == DtPrefixSuffix && !intInRange(s, 0, 32)) return 0;
    if (kind == DtNetmaskSuffix && !isIpv4Text(s)) return 0;
    return isIpv4Text(a) ? DtInetAddrIPv4 : 0;
  }
  if (parseV6(bare, a, s, kind)) {
    if (kind == DtPortSuffix && !intInRange(s, 1, 65535)) return 0;
    if (kind == DtPrefixSuffix && !intInRange(s, 0, 128)) return 0;
    return isIpv6Text(a) ? DtInetAddrIPv6 : 0;
  }
  return 0;
}

bool DtInetUtils::isIpv4AddrString(DtString const& text) { return addrStringFamily(text) == DtInetAddrIPv4; }
bool DtInetUtils::isIpv6AddrString(DtString const& text) { return addrStringFamily(text) == DtInetAddrIPv6; }

bool DtInetUtils::isLoopbackAddrString(DtString const& text) {
  Str a, s;
  int kind = 0;
  in_addr v4;
  in6_addr v6;
  if (parseV4(text.c_str(), a, s, kind)) return isIpv4Text(a, &v4) && ntohl(v4.s_addr) == 0x7F000001u;
  if (parseV6(text.c_str(), a, s, kind)) return isIpv6Text(a, &v6) && IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

bool DtInetUtils::isLocalhostAddrString(DtString const&) { return false; }

bool DtInetUtils::isLinkLocalAddrString(DtString const& text) {
  Str a, s;
  int kind = 0;
  in6_addr v6;
  if (parseV4(text.c_str(), a, s, kind)) {
    // The address part is numeric here, so the lookup never leaves the host.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* res = nullptr;
    if (getaddrinfo(a.c_str(), nullptr, &hints, &res) != 0 || res == nullptr) return false;
    // The value is copied out before the result list is freed.
    unsigned int v = ntohl(reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(res);
    return (v & 0xFFFF0000u) == 0xA9FE0000u;
  }
  if (parseV6(text.c_str(), a, s, kind)) return isIpv6Text(a, &v6) && IN6_IS_ADDR_LINKLOCAL(&v6);
  return false;
}

bool DtInetUtils::isMulticastAddrString(DtString const& text) {
  Str a, s;
  int kind = 0;
  in_addr v4;
  in6_addr v6;
  if (parseV4(text.c_str(), a, s, kind)) return isIpv4Text(a, &v4) && (ntohl(v4.s_addr) & 0xF0000000u) == 0xE0000000u;
  if (parseV6(text.c_str(), a, s, kind)) return isIpv6Text(a, &v6) && v6.s6_addr[0] == 0xFF;
  return false;
}

}  // namespace QORRti
