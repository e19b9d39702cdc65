#pragma once

// Byte texts of MOM values: the bytes as lowercase hexadecimal, and values made from such texts.

#include <QOR/qzutil/qzNetTypes.h>

#include <cctype>
#include <string>
#include <vector>

#include "momNetParam.h"

namespace momtest {

inline std::string hexOf(char const* bytes, int length) {
  static char const digits[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < length; ++i) {
    unsigned char const b = static_cast<unsigned char>(bytes[i]);
    text += digits[b >> 4];
    text += digits[b & 0x0f];
  }
  return text;
}

inline std::string hexOf(DtMomNetParameter const& value) { return hexOf(value.bytes(), value.length()); }

// The text without its blanks, which only group the bytes for the reader.
inline std::string compact(std::string const& text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

inline std::vector<char> bytesOf(std::string const& text) {
  std::string const hex = compact(text);
  std::vector<char> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// A received value of the bytes the text gives, held in its own copy.
inline DtMomNetParameter received(std::string const& text) {
  std::vector<char> const bytes = bytesOf(text);
  return DtMomNetParameter(bytes.data(), static_cast<int>(bytes.size()), nullptr);
}

inline DtMomNetHandleParameter receivedHandle(std::string const& text) {
  std::vector<char> const bytes = bytesOf(text);
  return DtMomNetHandleParameter(bytes.data(), static_cast<int>(bytes.size()), nullptr);
}

// Switches the process to host byte order for its lifetime.
class HostByteOrder {
 public:
  HostByteOrder() : mySaved(QORRti::DtNetworkByteOrdering()) {
    QORRti::DtSetNetworkByteOrdering(QORRti::DtByteOrderHost);
  }
  ~HostByteOrder() { QORRti::DtSetNetworkByteOrdering(mySaved); }
  HostByteOrder(HostByteOrder const&) = delete;
  HostByteOrder& operator=(HostByteOrder const&) = delete;

 private:
  QORRti::DtNetworkByteOrderType mySaved;
};

}  // namespace momtest
