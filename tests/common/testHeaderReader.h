/*
 * Reads and writes the fixed frame used by the tests and builds sample messages in it, so that
 * code working through DtMsgHeaderReader can run on messages with known contents. The reader holds
 * no state and finds the body and trailer from the length the caller passes, not from the size
 * field. makeTestMessage writes the same offsets that the reader reads, so the two must change
 * together.
 */
#pragma once

// A 24-byte framing for the message-socket tests and benchmarks: u32 size (network order) at 0, flag byte at 4
// (0x1 bundled, 0x2 compressed), u32 trailer length at 20 (0: no trailer).

#include <QOR/rtisupport/msgBundler.h>
#include <arpa/inet.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class DtTestHeaderReader : public DtMsgHeaderReader {
 public:
  static constexpr unsigned long theHeader = 24;

  bool isBundled(char const* msg, unsigned long length) const override {
    return length >= theHeader && (msg[4] & 0x1) != 0;
  }
  void setBundled(char* msg, unsigned long length, bool flag) const override { setFlag(msg, length, 0x1, flag); }
  bool isCompressed(char const* msg, unsigned long length) const override {
    return length >= theHeader && (msg[4] & 0x2) != 0;
  }
  void setCompressed(char* msg, unsigned long length, bool flag) const override { setFlag(msg, length, 0x2, flag); }
  bool hasMetadata(char const* msg, unsigned long length) const override { return trailer(msg, length) != 0; }
  bool getMessageHeader(char* msg, unsigned long length, char** header, unsigned long& n) const override {
    if (length < theHeader) return false;
    *header = msg;
    n = theHeader;
    return true;
  }
  // An empty body counts as no body: with 100 bytes and a trailer of 10 the body is 66 bytes at
  // offset 24, but with 34 bytes the call returns false. The pointer returned leads into msg;
  // nothing is copied.
  bool getMessageBody(char* msg, unsigned long length, char** body, unsigned long& n) const override {
    unsigned long t = trailer(msg, length);
    if (length <= theHeader + t) return false;
    *body = msg + theHeader;
    n = length - theHeader - t;
    return true;
  }
  bool getMessageTrailer(char* msg, unsigned long length, char** out, unsigned long& n) const override {
    unsigned long t = trailer(msg, length);
    if (t == 0 || length < theHeader + t) return false;
    *out = msg + length - t;
    n = t;
    return true;
  }
  // Returns what the size field claims, which may exceed length, so a caller holding only the
  // first 4 bytes can learn how long the whole message is.
  unsigned long messageSize(char const* msg, unsigned long length) const override {
    if (length < 4) return 0;
    std::uint32_t v;
    std::memcpy(&v, msg, 4);
    return ntohl(v);
  }
  void setMessageSize(char* msg, unsigned long length, unsigned long size) const override {
    if (length < 4) return;
    std::uint32_t v = htonl(static_cast<std::uint32_t>(size));
    std::memcpy(msg, &v, 4);
  }
  unsigned long bytesForSize() const override { return 4; }

 private:
  static void setFlag(char* msg, unsigned long length, char bit, bool on) {
    if (length < theHeader) return;
    msg[4] = on ? static_cast<char>(msg[4] | bit) : static_cast<char>(msg[4] & ~bit);
  }
  static unsigned long trailer(char const* msg, unsigned long length) {
    if (length < theHeader) return 0;
    std::uint32_t v;
    std::memcpy(&v, msg + 20, 4);
    return ntohl(v);
  }
};

// A framed message of the given total length: body bytes from the seed, an optional trailer of 't' bytes.
inline std::vector<char> makeTestMessage(unsigned long total, unsigned char seed, unsigned long trailer = 0,
                                         bool compressible = true) {
  std::vector<char> m(total, 0);
  std::uint32_t size = htonl(static_cast<std::uint32_t>(total));
  std::memcpy(m.data(), &size, 4);
  std::uint32_t t = htonl(static_cast<std::uint32_t>(trailer));
  if (total >= 24) std::memcpy(m.data() + 20, &t, 4);
  std::uint32_t state = seed * 2654435761u + 1u;
  for (unsigned long i = 24; i + trailer < total; ++i) {
    if (compressible) {
      // Gives runs of seven equal letters, which compress well: with seed 1, bytes 24 to 27 are
      // 'e' and bytes 28 to 34 are 'a'.
      m[i] = static_cast<char>('a' + (i / 7 + seed) % 5);
    } else {
      state = state * 1664525u + 1013904223u;
      // The top byte is taken because the low bits of such a generator repeat after short periods
      // and would compress.
      m[i] = static_cast<char>(state >> 24);
    }
  }
  for (unsigned long i = total - trailer; i < total; ++i) m[i] = 't';
  return m;
}

inline std::shared_ptr<DtMsgHeaderReader> testReader() { return std::make_shared<DtTestHeaderReader>(); }
