/*
 * Converts between IPv4 prefix lengths, host-order netmasks and their text forms, and trims
 * address text in place. The text converters accept a bare value or "address/value"; a dot in the
 * value selects dotted parsing, otherwise it is read as an integer. They return 0 for bad input as
 * well as for a real zero, so a caller cannot tell the two apart.
 */
#include <QOR/qzutil/qzInetUtils.h>
#include <arpa/inet.h>

#include <cstring>
#include <string>

namespace QORRti {

namespace {

// Everything after the first '/', or the whole text.
std::string afterSlash(DtString const& text) {
  std::string s(text.c_str());
  std::string::size_type slash = s.find('/');
  return slash == std::string::npos ? s : s.substr(slash + 1);
}

bool dottedToHost(std::string const& text, unsigned int& value) {
  in_addr a;
  if (inet_pton(AF_INET, text.c_str(), &a) != 1) return false;
  value = ntohl(a.s_addr);
  return true;
}

}  // namespace

unsigned int DtInetUtils::prefixLenToIpv4Netmask(unsigned int prefixLen) {
  if (prefixLen == 0 || prefixLen > 32) return 0;
  return static_cast<unsigned int>(0xFFFFFFFFull << (32 - prefixLen));
}

unsigned int DtInetUtils::netmaskToPrefixLen(unsigned int netmask) {
  unsigned int n = 0;
  while (n < 32 && (netmask & (0x80000000u >> n)) != 0) ++n;
  return n;
}

unsigned int DtInetUtils::convertStringToPrefixLen(DtString text) {
  std::string s = afterSlash(text);
  if (s.find('.') == std::string::npos) {
    bool ok = false;
    int v = DtString(s.c_str()).toInt(&ok);
    return (ok && v >= 0 && v <= 128) ? static_cast<unsigned int>(v) : 0u;
  }
  unsigned int mask = 0;
  return dottedToHost(s, mask) ? netmaskToPrefixLen(mask) : 0u;
}

unsigned int DtInetUtils::convertStringToNetmask(DtString text) {
  std::string s = afterSlash(text);
  if (s.find('.') == std::string::npos) {
    bool ok = false;
    int v = DtString(s.c_str()).toInt(&ok);
    return (ok && v >= 0 && v <= 32) ? prefixLenToIpv4Netmask(static_cast<unsigned int>(v)) : 0u;
  }
  unsigned int mask = 0;
  return dottedToHost(s, mask) ? mask : 0u;
}

// Edits the caller's buffer: "[fe80::1%eth0]" is cut at the '%' and the result points past the
// '[', at "fe80::1". The returned pointer may therefore not be the start of the buffer.
char* DtInetUtils::removeZoneIndex(char* text) {
  if (text == nullptr) return nullptr;
  if (char* pct = std::strchr(text, '%')) *pct = '\0';
  if (char* close = std::strchr(text, ']')) *close = '\0';
  if (char* open = std::strchr(text, '[')) return open + 1;
  return text;
}

}  // namespace QORRti
