#pragma once

// One RTI message of a fuzz input's record list, as a message socket would hand it over: a length byte, then the
// message from its byte 4 on (marker, kind, ...), padded with zeros to the 24-byte header when short; the size
// field (bytes 0-3) is set to the message's size.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzzInput.h"

namespace qorfuzz {

inline std::vector<char> rtiMsgRecord(FuzzInput& in) {
  std::vector<std::uint8_t> rest = in.shortBytes();
  std::vector<char> msg(std::max<std::size_t>(24, 4 + rest.size()), 0);
  for (std::size_t i = 0; i < rest.size(); ++i) msg[4 + i] = static_cast<char>(rest[i]);
  std::uint32_t total = static_cast<std::uint32_t>(msg.size());
  msg[0] = static_cast<char>(total >> 24);
  msg[1] = static_cast<char>(total >> 16);
  msg[2] = static_cast<char>(total >> 8);
  msg[3] = static_cast<char>(total);
  return msg;
}

}  // namespace qorfuzz
