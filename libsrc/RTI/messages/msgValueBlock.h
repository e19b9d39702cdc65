#pragma once

#include <QOR/qzutil/qzString.h>

#include <cstddef>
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

class DtMsgValueBlock {
 public:
  explicit DtMsgValueBlock(bool bigForm) : myBig(bigForm) {}

  bool bigForm() const { return myBig; }
  unsigned long alignment() const { return myBig ? 4 : 2; }
  unsigned long countWidth() const { return myBig ? 4 : 2; }
  unsigned long maxValueLength() const { return myBig ? 0xFFFFFFFFul : 0xFFFFul; }

  // Bytes one entry takes when it starts at the offset (padding to its boundary included).
  unsigned long entrySize(unsigned long offset, unsigned long length) const;
  // Bytes the whole block takes at the offset.
  unsigned long blockSize(unsigned long offset, DtMsgValueRef const* values, std::size_t count) const;
  // Refuses, before anything is written, a value or handle the form cannot carry. handleMax is the largest
  // handle the wire field keeps (0xFFFF for parameters, whose 32-bit handle word holds 16 bits).
  void checkValues(DtMsgValueRef const* values, std::size_t count, unsigned long handleMax, char const* what) const;
  // Writes the block at the offset of the message; the bytes from there on are zero and large enough.
  void write(char* message, unsigned long offset, DtMsgValueRef const* values, std::size_t count) const;

  // Reads the entries of a block at the offset of a message of the given length. Stops, and reports
  // false, at the first entry that does not lie wholly inside the message.
  class Reader {
   public:
    Reader(DtMsgValueBlock const& block, char const* message, unsigned long length, unsigned long offset);
    unsigned long count() const { return myCount; }
    bool next(DtMsgValueRef& value);
    bool sound() const { return mySound; }

   private:
    bool myBig;
    char const* myMessage;
    unsigned long myLength;
    unsigned long myPos;
    unsigned long myCount;
    unsigned long myIndex;
    bool mySound;
  };
  // Whether the block at the offset lies inside the message; the text says what is wrong.
  bool check(char const* message, unsigned long length, unsigned long offset, QORRti::DtString& why) const;

  // "NumValues:" and one "(handle, length) " per value, with a hex dump of each at the debug level.
  static void print(std::vector<DtMsgValueRef> const& values);

 private:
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

// The value references of any set with size(), getHandle(i), getValueLength(i) and getValuePointer(i).
template <class Set>
std::vector<DtMsgValueRef> DtMsgValueRefs(Set const& set) {
  std::vector<DtMsgValueRef> refs;
  refs.reserve(set.size());
  for (unsigned int i = 0; i < set.size(); ++i)
    refs.push_back({static_cast<unsigned long>(set.getHandle(i)), reinterpret_cast<char const*>(set.getValuePointer(i)),
                    static_cast<unsigned long>(set.getValueLength(i))});
  return refs;
}
