#pragma once

#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzString.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The handle/value block of update and interaction messages, in its 16-bit and 32-bit form.
//
// 16-bit form: u16 count, then per entry (each on a 2-byte boundary) u16 handle, u16 length L, the value at
// the next 4-byte boundary when L is 4..7, at the next 8-byte boundary when L >= 8, else right behind.
// 32-bit form: u32 count, then per entry (each on a 4-byte boundary) u32 handle, u32 length L, the value at
// the next 8-byte boundary when L >= 8, else right behind. Boundaries count from the message start.

struct DtMsgValueRef {
  unsigned long handle;
  char const* data;
  unsigned long length;
};

// Stores of 16- and 32-bit wire fields with the process-wide byte order read once (the fields' own stores
// read it at each one).
struct DtMsgWireStores {
  DtMsgWireStores() : net(QORRti::DtNetworkByteOrdering() == QORRti::DtByteOrderNetwork) {}
  void u16(char* p, unsigned long value) const {
    std::uint16_t raw = static_cast<std::uint16_t>(value);
    if (net) raw = __builtin_bswap16(raw);
    std::memcpy(p, &raw, 2);
  }
  void u32(char* p, unsigned long value) const {
    std::uint32_t raw = static_cast<std::uint32_t>(value);
    if (net) raw = __builtin_bswap32(raw);
    std::memcpy(p, &raw, 4);
  }
  bool const net;
};

// Loads of 16- and 32-bit wire fields with the process-wide byte order read once, as the stores above.
struct DtMsgWireLoads {
  DtMsgWireLoads() : net(QORRti::DtNetworkByteOrdering() == QORRti::DtByteOrderNetwork) {}
  unsigned long u16(char const* p) const {
    std::uint16_t raw;
    std::memcpy(&raw, p, 2);
    return net ? __builtin_bswap16(raw) : raw;
  }
  unsigned long u32(char const* p) const {
    std::uint32_t raw;
    std::memcpy(&raw, p, 4);
    return net ? __builtin_bswap32(raw) : raw;
  }
  bool const net;
};

class DtMsgValueBlock {
 public:
  explicit DtMsgValueBlock(bool bigForm) : myBig(bigForm) {}

  bool bigForm() const { return myBig; }
  unsigned long alignment() const { return myBig ? 4 : 2; }
  unsigned long countWidth() const { return myBig ? 4 : 2; }
  unsigned long maxValueLength() const { return myBig ? 0xFFFFFFFFul : 0xFFFFul; }

  // Bytes one entry takes when it starts at the offset (padding to its boundary included).
  unsigned long entrySize(unsigned long offset, unsigned long length) const {
    unsigned long head = offset + padTo(offset, alignment()) + (myBig ? 8 : 4);
    return valueStart(myBig, head, length) + length - offset;
  }
  // Bytes the whole block takes at the offset.
  __attribute__((always_inline)) unsigned long blockSize(unsigned long offset, DtMsgValueRef const* values,
                                                         std::size_t count) const {
    unsigned long size = countWidth();
    for (std::size_t i = 0; i < count; ++i) {
      if (values[i].length > maxValueLength()) continue;
      size += entrySize(offset + size, values[i].length);
    }
    return size;
  }
  // Refuses, before anything is written, a value or handle the form cannot carry. handleMax is the largest
  // handle the wire field keeps (0xFFFF for parameters, whose 32-bit handle word holds 16 bits).
  // Refused at the call rather than left out of the message: a value left out was lost while the call succeeded.
  void checkValues(DtMsgValueRef const* values, std::size_t count, unsigned long handleMax, char const* what) const {
    unsigned long const wireHandleMax = myBig ? handleMax : (handleMax < 0xFFFFul ? handleMax : 0xFFFFul);
    bool sound = count <= (myBig ? 0xFFFFFFFFul : 0xFFFFul);
    for (std::size_t i = 0; sound && i < count; ++i)
      sound = values[i].length <= maxValueLength() && values[i].handle <= wireHandleMax;
    if (!sound) refuseValues(values, count, handleMax, what);
  }
  // Writes the block at the offset of the message, padding included (blockSize bytes): whatever the bytes
  // held before, none of it stays.
  __attribute__((always_inline)) void write(char* message, unsigned long offset, DtMsgValueRef const* values,
                                            std::size_t count) const {
    writeWith(DtMsgWireStores(), message, offset, values, count);
  }
  template <class Stores>
  __attribute__((always_inline)) void writeWith(Stores const& put, char* message, unsigned long offset,
                                                DtMsgValueRef const* values, std::size_t count) const {
    unsigned long pos = offset + countWidth();
    unsigned long written = 0;
    for (std::size_t i = 0; i < count; ++i) {
      DtMsgValueRef const& v = values[i];
      if (v.length > maxValueLength()) continue;  // refused by checkValues before any message is built
      for (unsigned long const head = pos + padTo(pos, alignment()); pos < head;) message[pos++] = 0;
      if (myBig) {
        put.u32(message + pos, v.handle);
        put.u32(message + pos + 4, v.length);
        pos += 8;
      } else {
        put.u16(message + pos, v.handle);
        put.u16(message + pos + 2, v.length);
        pos += 4;
      }
      for (unsigned long const start = valueStart(myBig, pos, v.length); pos < start;) message[pos++] = 0;
      if (v.length) std::memcpy(message + pos, v.data, v.length);
      pos += v.length;
      ++written;
    }
    if (myBig)
      put.u32(message + offset, written);
    else
      put.u16(message + offset, written);
  }

  // The entry count a block at the offset of a message of the given length announces; 0 when the count does not
  // lie inside the message (a message that ends where its block would start carries no values).
  unsigned long count(char const* message, unsigned long length, unsigned long offset) const {
    if (!message || offset >= length || countWidth() > length - offset) return 0;
    return myBig ? static_cast<unsigned int>(*reinterpret_cast<QORRti::DtNetU32 const*>(message + offset))
                 : static_cast<unsigned short>(*reinterpret_cast<QORRti::DtNetU16 const*>(message + offset));
  }
  // Hands each entry of the block at the offset of a message of the given length to each, in order: stops, and
  // answers false, at the first entry that does not lie wholly inside the message. The walk of the check and of the
  // reading of every received value message, in registers (issue 110).
  template <class Each>
  __attribute__((always_inline)) bool walk(char const* message, unsigned long length, unsigned long offset,
                                           Each each) const {
    bool const net = QORRti::DtNetworkByteOrdering() == QORRti::DtByteOrderNetwork;
    if (myBig)
      return net ? walkAs<true, true>(message, length, offset, each)
                 : walkAs<true, false>(message, length, offset, each);
    return net ? walkAs<false, true>(message, length, offset, each)
               : walkAs<false, false>(message, length, offset, each);
  }
  // The walk for one form and byte order, its widths and alignments constants.
  template <bool Big, bool Net, class Each>
  __attribute__((always_inline)) static bool walkAs(char const* message, unsigned long length, unsigned long offset,
                                                    Each& each) {
    constexpr unsigned long width = Big ? 4 : 2;
    constexpr unsigned long headWidth = Big ? 8 : 4;
    // A message that ends where its block would start carries no values.
    if (message && offset == length) return true;
    if (!message || offset > length || width > length - offset) return false;
    unsigned long const count = Big ? load32<Net>(message + offset) : load16<Net>(message + offset);
    unsigned long pos = offset + width;
    // Every position below stays within a few bytes of the length checked before it (lengths are at most 32
    // bits), so each range is checked as one sum, which cannot wrap.
    for (unsigned long i = 0; i < count; ++i) {
      unsigned long const head = pos + padTo(pos, width);
      if (head + headWidth > length) return false;
      DtMsgValueRef v;
      char const* p = message + head;
      if (Big) {
        v.handle = load32<Net>(p);
        v.length = load32<Net>(p + 4);
      } else {
        v.handle = load16<Net>(p);
        v.length = load16<Net>(p + 2);
      }
      unsigned long const start = valueStart(Big, head + headWidth, v.length);
      if (start + v.length > length) return false;
      v.data = message + start;
      each(v);
      pos = start + v.length;
    }
    return true;
  }
  template <bool Net>
  static unsigned long load16(char const* p) {
    std::uint16_t raw;
    std::memcpy(&raw, p, 2);
    return Net ? __builtin_bswap16(raw) : raw;
  }
  template <bool Net>
  static unsigned long load32(char const* p) {
    std::uint32_t raw;
    std::memcpy(&raw, p, 4);
    return Net ? __builtin_bswap32(raw) : raw;
  }
  // Whether the block at the offset lies inside the message; the text says what is wrong.
  bool check(char const* message, unsigned long length, unsigned long offset, QORRti::DtString& why) const {
    if (walk(message, length, offset, [](DtMsgValueRef const&) {})) return true;
    refuseBlock(why);
    return false;
  }

 private:
  // Alignments are powers of two.
  static unsigned long padTo(unsigned long offset, unsigned long alignment) { return (0 - offset) & (alignment - 1); }
  // Offset of a value whose entry head ends at the offset.
  static unsigned long valueStart(bool big, unsigned long offset, unsigned long length) {
    if (length >= 8) return offset + padTo(offset, 8);
    if (!big && length >= 4) return offset + padTo(offset, 4);
    return offset;
  }
  // Throws for the first value, handle or count checkValues found the form cannot carry.
  [[noreturn]] void refuseValues(DtMsgValueRef const* values, std::size_t count, unsigned long handleMax,
                                 char const* what) const;
  // The text of a block that runs past its message.
  static void refuseBlock(QORRti::DtString& why);

  bool myBig;
};

// A plain value set for code that has no attribute or parameter set at hand (tests, tools): the values
// stay the caller's.
class DtMsgValueList {
 public:
  void add(unsigned long handle, void const* data, unsigned long length) {
    myValues.push_back({handle, static_cast<char const*>(data), length});
  }
  void addPointer(unsigned long handle, void const* data, unsigned long length) { add(handle, data, length); }
  std::size_t size() const { return myValues.size(); }
  unsigned long getHandle(unsigned int i) const { return myValues[i].handle; }
  unsigned long getValueLength(unsigned int i) const { return myValues[i].length; }
  char const* getValuePointer(unsigned int i) const { return myValues[i].data; }
  unsigned long channel() const { return myChannel; }
  void setChannel(unsigned long channel) { myChannel = channel; }
  void clear() { myValues.clear(); }
  std::vector<DtMsgValueRef> const& values() const { return myValues; }

 private:
  std::vector<DtMsgValueRef> myValues;
  unsigned long myChannel = 0;
};

// The value references of a set, gathered once for the writer: in the object (on the caller's stack) for
// the few values an update or interaction usually has, on the heap beyond.
class DtMsgValueRefArray {
 public:
  // Any set with size(), getHandle(i), getValueLength(i) and getValuePointer(i).
  template <class Set>
  explicit DtMsgValueRefArray(Set const& set) {
    std::size_t const n = set.size();
    DtMsgValueRef* out = myInline;
    if (n > theInline) {
      myMore.resize(n);
      out = myMore.data();
    }
    for (std::size_t i = 0; i < n; ++i) {
      unsigned const k = static_cast<unsigned>(i);
      out[i] = {static_cast<unsigned long>(set.getHandle(k)), reinterpret_cast<char const*>(set.getValuePointer(k)),
                static_cast<unsigned long>(set.getValueLength(k))};
    }
    myData = out;
    mySize = n;
  }
  explicit DtMsgValueRefArray(DtMsgValueList const& list) : myData(list.values().data()), mySize(list.size()) {}
  // count references, each filled by fill(i, ref): for sets that yield pointer and length in one call.
  template <class Fill>
  DtMsgValueRefArray(std::size_t count, Fill fill) {
    DtMsgValueRef* out = myInline;
    if (count > theInline) {
      myMore.resize(count);
      out = myMore.data();
    }
    for (std::size_t i = 0; i < count; ++i) fill(i, out[i]);
    myData = out;
    mySize = count;
  }
  DtMsgValueRefArray(DtMsgValueRefArray const&) = delete;
  DtMsgValueRefArray& operator=(DtMsgValueRefArray const&) = delete;
  DtMsgValueRef const* data() const { return myData; }
  std::size_t size() const { return mySize; }

 private:
  static constexpr std::size_t theInline = 16;
  DtMsgValueRef myInline[theInline];
  std::vector<DtMsgValueRef> myMore;
  DtMsgValueRef const* myData;
  std::size_t mySize;
};
