#pragma once

// The stores and copies of the value messages' one-call fills, with the value form, the channel setting and the
// byte order fixed at compile time: inline in every fill, so that the send path's build is one piece of code.

#include <cstdint>
#include <cstring>

#include "msgValueBlock.h"

namespace DtValueWire {

// Stores of wire fields in a byte order fixed at compile time.
template <bool Net>
struct FixedStores {
  static constexpr bool net = Net;
  static void u16(char* p, unsigned long value) {
    std::uint16_t raw = static_cast<std::uint16_t>(value);
    if (Net) raw = __builtin_bswap16(raw);
    std::memcpy(p, &raw, 2);
  }
  static void u32(char* p, unsigned long value) {
    std::uint32_t raw = static_cast<std::uint32_t>(value);
    if (Net) raw = __builtin_bswap32(raw);
    std::memcpy(p, &raw, 4);
  }
};

// Copies n bytes, sizeof(Word) <= n <= 2 * sizeof(Word), as two possibly overlapping words.
template <class Word>
__attribute__((always_inline)) inline void copyEnds(char* to, char const* from, unsigned long n) {
  Word head, tail;
  std::memcpy(&head, from, sizeof(Word));
  std::memcpy(&tail, from + n - sizeof(Word), sizeof(Word));
  std::memcpy(to, &head, sizeof(Word));
  std::memcpy(to + n - sizeof(Word), &tail, sizeof(Word));
}

// Copies n bytes, n < 4, as the first, middle and last (some the same).
__attribute__((always_inline)) inline void copyFew(char* to, char const* from, unsigned long n) {
  if (n) {
    char const first = from[0], middle = from[n / 2], last = from[n - 1];
    to[0] = first;
    to[n / 2] = middle;
    to[n - 1] = last;
  }
}

// Copies a value into the message. The values of the main road are short: copied inline in fixed,
// possibly overlapping pieces, which costs less than the library call; those over 256 bytes go to memcpy.
// The lengths most values have (8 to 16 bytes, then 4 to 7) are tested first and take no jump.
__attribute__((always_inline)) inline void copyValue(char* to, char const* from, unsigned long n) {
  if (__builtin_expect(n - 8 <= 8, 1)) return copyEnds<std::uint64_t>(to, from, n);
  if (__builtin_expect(n - 4 < 4, 1)) return copyEnds<std::uint32_t>(to, from, n);
  if (n > 16) {
    if (n > 256) {
      std::memcpy(to, from, n);
      return;
    }
    // 17 to 256 bytes in 16-byte pieces from the front and the back (overlapping in the middle): no loop up
    // to 128 bytes.
    typedef char Piece __attribute__((vector_size(16), aligned(1), may_alias));
    auto const piece = [to, from](unsigned long at) {
      *reinterpret_cast<Piece*>(to + at) = *reinterpret_cast<Piece const*>(from + at);
    };
    if (n > 64) {
      unsigned long at = 0;
      do {
        piece(at);
        piece(at + 16);
        piece(at + 32);
        piece(at + 48);
        at += 64;
      } while (at < n - 64);
      piece(n - 64);
      piece(n - 48);
    } else if (n > 32) {
      piece(0);
      piece(16);
    }
    piece(n > 32 ? n - 32 : 0);
    piece(n - 16);
    return;
  }
  copyFew(to, from, n);
}

// Copies a name or a tag: short as a rule, copied inline; a long one goes to memcpy, so that the fills do not
// carry the long inline copy of the values at every field.
__attribute__((always_inline)) inline void copyField(char* to, char const* from, unsigned long n) {
  if (__builtin_expect(n > 16, 0)) {
    std::memcpy(to, from, n);
    return;
  }
  if (n >= 8) return copyEnds<std::uint64_t>(to, from, n);
  if (n >= 4) return copyEnds<std::uint32_t>(to, from, n);
  copyFew(to, from, n);
}

// The value block of one form with its layout known at compile time (DtMsgValueBlock says the layout):
// the fill of the main road measures and checks every value in one pass and writes them in a second.
template <bool Big>
struct FixedForm {
  static constexpr unsigned long align = Big ? 4 : 2;
  static constexpr unsigned long countWidth = Big ? 4 : 2;
  static constexpr unsigned long headWidth = Big ? 8 : 4;
  static constexpr unsigned long maxLength = Big ? 0xFFFFFFFFul : 0xFFFFul;
  static constexpr unsigned long maxCount = Big ? 0xFFFFFFFFul : 0xFFFFul;

  static unsigned long up(unsigned long pos, unsigned long to) { return (pos + to - 1) & ~(to - 1); }
  static unsigned long valueAt(unsigned long pos, unsigned long length) {
    if (length >= 8) return up(pos, 8);
    if (!Big && length >= 4) return up(pos, 4);
    return pos;
  }
  // The block's bytes at the offset; false when the form cannot carry a value, handle or the count (the
  // refusal is the caller's, before anything is written).
  __attribute__((always_inline)) static bool measure(unsigned long offset, DtMsgValueRef const* values,
                                                     std::size_t count, unsigned long handleMax, unsigned long& size) {
    unsigned long const wireHandleMax = Big ? handleMax : (handleMax < 0xFFFFul ? handleMax : 0xFFFFul);
    bool sound = count <= maxCount;
    unsigned long pos = offset + countWidth;
    for (std::size_t i = 0; i < count; ++i) {
      unsigned long const length = values[i].length;
      sound &= (length <= maxLength) & (values[i].handle <= wireHandleMax);
      pos = valueAt(up(pos, align) + headWidth, length) + length;
    }
    size = pos - offset;
    return sound;
  }
  // Zeroes the pad from the offset to the next boundary of the form, which starts the block (its count is
  // written after this).
  static void padTo(char* b, unsigned long offset) {
    static std::uint64_t const zeros = 0;
    std::memcpy(b + offset, &zeros, align);
  }
  // Writes the measured block, pads included. A pad is shorter than what follows it (the next head, or a
  // value at least as long as its alignment), so one store of zeros at the pad's start covers it and the
  // field behind overwrites the rest: no byte loops.
  template <bool Net>
  __attribute__((always_inline)) static void write(char* b, unsigned long offset, DtMsgValueRef const* values,
                                                   std::size_t count) {
    using Put = FixedStores<Net>;
    static std::uint64_t const zeros = 0;
    unsigned long pos = offset + countWidth;
    for (std::size_t i = 0; i < count; ++i) {
      DtMsgValueRef const& v = values[i];
      std::memcpy(b + pos, &zeros, align);
      pos = up(pos, align);
      if (Big) {
        Put::u32(b + pos, v.handle);
        Put::u32(b + pos + 4, v.length);
      } else {
        Put::u16(b + pos, v.handle);
        Put::u16(b + pos + 2, v.length);
      }
      pos += headWidth;
      if (v.length >= 8)
        std::memcpy(b + pos, &zeros, 8);
      else if (!Big && v.length >= 4)
        std::memcpy(b + pos, &zeros, 4);
      pos = valueAt(pos, v.length);
      copyValue(b + pos, v.data, v.length);
      pos += v.length;
    }
    if (Big)
      Put::u32(b + offset, count);
    else
      Put::u16(b + offset, count);
  }
};

// The fill of each value form, channel setting and byte order, chosen once per message.
#define DT_VALUE_FILL_DISPATCH(big, channel, fn, args)                               \
  switch ((big ? 4 : 0) | (channel ? 2 : 0) |                                        \
          (QORRti::DtNetworkByteOrdering() == QORRti::DtByteOrderNetwork ? 1 : 0)) { \
    case 0:                                                                          \
      return fn<false, false, false> args;                                           \
    case 1:                                                                          \
      return fn<false, false, true> args;                                            \
    case 2:                                                                          \
      return fn<false, true, false> args;                                            \
    case 3:                                                                          \
      return fn<false, true, true> args;                                             \
    case 4:                                                                          \
      return fn<true, false, false> args;                                            \
    case 5:                                                                          \
      return fn<true, false, true> args;                                             \
    case 6:                                                                          \
      return fn<true, true, false> args;                                             \
    default:                                                                         \
      return fn<true, true, true> args;                                              \
  }

}  // namespace DtValueWire
